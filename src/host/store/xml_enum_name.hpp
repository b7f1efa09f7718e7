#pragma once
#include <string_view>

namespace host {

// One member of an enumeration as XML writes it: by name, not number.
template <class E>
struct XmlEnumName {
    E value;
    std::string_view name;
};

} // namespace host
