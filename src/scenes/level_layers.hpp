#pragma once

namespace host::physics {
class PhysicsWorld;
}

namespace scenes {

// Layers of the level's own objects, beside those the game's rules test by number.
inline constexpr int COIN_LAYER = 18;       // only the ship and the hook head take coins
inline constexpr int LYING_HOOK_LAYER = 19; // the lying hook's pick-up trigger
inline constexpr int HOOK_FOOT_LAYER = 21;  // what keeps the lying hook on the ground
inline constexpr int CHAIN_LAYER = 23;

// The level's whole collision matrix, from one table.
void setLevelCollisions(host::physics::PhysicsWorld& physics);

} // namespace scenes
