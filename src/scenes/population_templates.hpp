#pragma once
#include "host/core/world.hpp"

namespace host::physics {
class PhysicsWorld;
}

namespace scenes {

// Coins, rocks and the point pop-up, by the names the level controller knows them.
// `ValueFeedback` is the pop-up that coins, and characters, show.
struct PopulationTemplates {
    host::Template ValueFeedback, CoinGold, CoinSilver, Rock1, Rock2, Rock3;
};

const PopulationTemplates& populationTemplates();

// Coins lie on a layer of their own, so that only the ship and the hook head take them.
inline constexpr int COIN_LAYER = 18;

// What these templates need of the level's layer matrix: coins meet only the ship and the
// hook head; immobile rocks (on the characters' landing layer) are solid for the ship too.
void setPopulationCollisions(host::physics::PhysicsWorld& physics);

} // namespace scenes
