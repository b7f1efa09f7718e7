#pragma once
#include "host/core/world.hpp"

namespace scenes {

inline constexpr const char* MENU_SCENE = "Skyvale_Menu_2.0";

// The menu: start screen, arch panel and level grid over a scrolling background, the pilot
// dialog, the please-wait and quit panels, and the intro video's object.
void buildMenuScene(host::World& w);

} // namespace scenes
