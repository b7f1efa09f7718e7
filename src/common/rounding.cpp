/*
 * Rounds by taking the floor and stepping up according to the fraction left over.
 */
#include "common/rounding.hpp"

#include <cmath>
#include <limits>

namespace common {

int roundHalfEven(float value)
{
    if (std::isnan(value)) return 0;
    const double x = value;
    const double below = std::floor(x);
    const double fraction = x - below;
    double rounded = below;
    // -2.5 has floor -3 and fraction 0.5; -3 is odd, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Limits come before the cast, which is undefined outside the int range.
    if (rounded <= lowest) return std::numeric_limits<int>::min();
    if (rounded >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

} // namespace common
