#pragma once

// The points of each result: the level scores with them and the debrief counts them again,
// so both read this one table.
namespace data::score {

inline constexpr float SCORE_HUMAN = 20;
inline constexpr float SCORE_ANIMAL = 50;
inline constexpr float SCORE_ZOMBIEONBOARD = -20;
inline constexpr float SCORE_ZOMBIE_SQUASH = 5;
inline constexpr float SCORE_GOLDCOIN = 1;
inline constexpr float SCORE_NO_DAMAGE = 20;
inline constexpr float SCORE_NO_LANDING = 20;
inline constexpr float SCORE_ONE_SECOND = 10;

} // namespace data::score
