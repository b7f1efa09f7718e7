#pragma once
#include "host/core/world.hpp"

namespace scenes {

// Coins, rocks and the point pop-up, by the names the level controller knows them.
// `ValueFeedback` is the pop-up that coins, and characters, show.
struct PopulationTemplates {
    host::Template ValueFeedback, CoinGold, CoinSilver, Rock1, Rock2, Rock3;
};

const PopulationTemplates& populationTemplates();

} // namespace scenes
