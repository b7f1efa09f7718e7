#pragma once
#include "host/core/world.hpp"

namespace scenes {

// The menu: start screen, arch panel and level grid over a scrolling background, the pilot
// dialog, the please-wait and quit panels, and the intro video's object.
void buildMenuScene(host::World& w);

} // namespace scenes
