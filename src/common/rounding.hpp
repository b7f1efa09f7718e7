#pragma once

namespace common {

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values beyond the int range saturate; NaN gives 0.
int roundHalfEven(float value);

} // namespace common
