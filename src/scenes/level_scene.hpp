#pragma once
#include "host/core/world.hpp"

namespace scenes {

// The level: camera, backgrounds, limits, walls, timer, interface and the level controller
// with its templates. The level itself is built from the map by the controller.
void buildLevelScene(host::World& world);

} // namespace scenes
