#pragma once

namespace common {

inline constexpr float VOLUME_FULL_DB = 0.0f;
inline constexpr float VOLUME_SILENT_DB = -80.0f;

// The level written to a mixer parameter: never louder than the channel's stored switch allows
// (1 = on; any other value, 2 included, = off).
float mixerLevel(int storedSwitch, float levelDb);

} // namespace common
