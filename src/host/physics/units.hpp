#pragma once
#include "host/core/math.hpp"

namespace host::physics {

// Game units are large: a map cell is 12 x 12.75 units and the ship flies at up to 800
// units/s. Box2D is tuned for bodies of 0.1 to 10 m that move less than 2 m a step, so it
// works in metres of 10 units: the ship's cap is 1.6 m a step, and Box2D's own limit of
// 2 m a step (1000 units/s) clips nothing the game does. The game sees game units only.
inline constexpr float unitsPerMetre = 10.0f;

// Units/s². The game's tuning (ship power, mass and gravity scale, the characters' fall
// limits) was made for a host whose gravity is 9.81 of its units per second squared.
inline constexpr Vec2 gravity{0.0f, -9.81f};

} // namespace host::physics
