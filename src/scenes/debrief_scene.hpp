#pragma once
#include <functional>

#include "host/core/world.hpp"

namespace scenes {

// Fills the ship selection panel: the pilot choice, with a play button whose press calls
// `play` (the debrief's way on to the next level, through the advert gate).
using ShipPanelBuilder = std::function<void(host::World& world, host::GameObject& panel, std::function<void()> play)>;

// The menu's pilot dialog, its play button going on through the debrief's advert gate.
void hostPilotDialog(host::World& world, host::GameObject& panel, std::function<void()> play);

// The debrief: the tally panel with its gauge and medals, the ship selection panel and the
// please-wait panel, run by DebriefController.
void buildDebriefScene(host::World& world, const ShipPanelBuilder& shipPanel = hostPilotDialog);

} // namespace scenes
