#pragma once
#include "host/core/world.hpp"

class LevelController;

namespace scenes {

// The level's fluid field over the level's limits, its picture behind the ground and the
// flickering emitters of the levels that have them. Off until the level places the ship.
void buildFluidField(host::World& world, LevelController& e);

} // namespace scenes
