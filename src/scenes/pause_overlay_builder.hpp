#pragma once
#include "host/core/world.hpp"

class LevelController;

namespace scenes {

// The level's pause overlay under `canvas`: the sliding panel with its buttons, the two
// confirmation panels, the companion, the quit background and the loading notice; wired into
// the level controller's fields.
void buildPauseOverlay(host::World& w, host::GameObject& canvas, LevelController& e);

} // namespace scenes
