#pragma once
#include "host/core/math.hpp"
#include "host/core/world.hpp"

class Ship;

namespace scenes {

// The hook lying in the level, waiting for the ship.
const host::Template& hookInLevelTemplate();

// The ship's own hook, hidden until the ship collects the lying one: a limit piece hinged at
// `hullBottom` (in the ship's space), a chain of links and the head.
void buildShipHook(host::GameObject& ship, Ship& controller, host::Vec2 hullBottom);

} // namespace scenes
