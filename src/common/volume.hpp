#pragma once

namespace common {

inline constexpr float VOLUME_FULL_DB = 0.0f;
inline constexpr float VOLUME_SILENT_DB = -80.0f;

// The loudest a channel may be, from its stored switch: full when it is 1; silent for any other
// value, 2 included.
float switchCeiling(int storedSwitch);

// The level written to a mixer parameter: never louder than the channel's switch ceiling.
float mixerLevel(float ceilingDb, float levelDb);
// A stored switch is not a ceiling: turn it into one first.
float mixerLevel(int storedSwitch, float levelDb) = delete;

} // namespace common
