#pragma once
#include "host/core/scene.hpp"

namespace scenes {

// Every scene of the game, by the name the game loads it with.
void registerScenes(host::Scenes& scenes);

} // namespace scenes
