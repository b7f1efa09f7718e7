#pragma once
#include "host/core/world.hpp"

namespace scenes {

// A placeholder for the debrief until it is built: it shows the tallies the level stored and
// goes back to the level on a touch.
void buildDebriefPlaceholder(host::World& world);

} // namespace scenes
