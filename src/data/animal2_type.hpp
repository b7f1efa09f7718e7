#pragma once
#include "host/store/xml_enum_name.hpp"

#include <array>
#include <cstdint>

namespace data {

// The species of an animal character; catalogues and labels use the member names.
enum class Animal2Type : std::int32_t { OursBlanc = 0, Girafe = 1, Cow = 2, Panda = 3, Deer = 4, Kangaroo = 5 };

inline constexpr std::array<host::XmlEnumName<Animal2Type>, 6> ANIMAL2_TYPE_NAMES = {{
    {Animal2Type::OursBlanc, "OursBlanc"},
    {Animal2Type::Girafe, "Girafe"},
    {Animal2Type::Cow, "Cow"},
    {Animal2Type::Panda, "Panda"},
    {Animal2Type::Deer, "Deer"},
    {Animal2Type::Kangaroo, "Kangaroo"},
}};

} // namespace data
