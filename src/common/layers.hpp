#pragma once

// The collision layers of the level, as the game's rules test them by number.
namespace layers {
inline constexpr int SHIP = 8;
inline constexpr int GROUND = 9;
inline constexpr int WALLS = 10;
inline constexpr int MOVING_ROCKS = 12;
inline constexpr int CHARACTERS = 14;
inline constexpr int WALKING_SURFACES = 16;
inline constexpr int HOOK_HEAD = 20;
inline constexpr int HAZARDS = 22;
inline constexpr int SHIP_AFTER_END = 24;
} // namespace layers
