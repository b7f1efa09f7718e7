#pragma once
#include "host/input/input.hpp"

namespace autopilot {

// The four things a player's fingers can do to the ship.
enum class Touch { None, Left, Right, Level };

// Puts the touch on the device as a player's fingers would: a finger held on the left or right
// half of the screen, two fingers, or none.
void apply(Touch t, host::Input::State& device);

} // namespace autopilot
