/*
 * Turns a stored switch into a decibel ceiling and caps levels with it.
 */
#include "common/volume.hpp"

#include <algorithm>

namespace common {

float switchCeiling(int storedSwitch) { return storedSwitch == 1 ? VOLUME_FULL_DB : VOLUME_SILENT_DB; }

float mixerLevel(float ceilingDb, float levelDb) { return std::min(ceilingDb, levelDb); }

} // namespace common
