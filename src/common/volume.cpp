#include "common/volume.hpp"

#include <algorithm>

namespace common {

float mixerLevel(int storedSwitch, float levelDb)
{
    const float ceiling = storedSwitch == 1 ? VOLUME_FULL_DB : VOLUME_SILENT_DB;
    return std::min(ceiling, levelDb);
}

} // namespace common
