#pragma once
#include <initializer_list>
#include <string_view>

namespace host {
class Component;
}

namespace common {

// An authored reference a component cannot work without.
struct Required {
    std::string_view name;
    bool present;
};

// Logs, naming each one, every reference the component lacks; true when none is missing. A
// component that lacks one turns itself off rather than reach through it.
bool haveAll(const host::Component& component, std::string_view componentName, std::initializer_list<Required> refs);

} // namespace common
