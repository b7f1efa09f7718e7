#pragma once
#include "host/core/world.hpp"

namespace scenes {

// The fifteen ground pieces of a level, by the names the level controller knows them.
struct GroundTemplates {
    host::Template Ending1Up, Ending2Up, Ending3Up, Ending1UL, Ending1UR, Ending1DL, Ending1DR;
    host::Template Full1, Full2, Full3, Middle1, Middle2, Middle3, Left, Right;
};

const GroundTemplates& groundTemplates();

} // namespace scenes
