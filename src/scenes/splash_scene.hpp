#pragma once
#include "host/core/world.hpp"

namespace scenes {

// Where a plain start begins: the game's picture fades in and out, then the menu loads.
void buildSplashScene(host::World& w);

} // namespace scenes
