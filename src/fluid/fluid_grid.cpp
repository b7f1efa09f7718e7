#include "fluid/fluid_grid.hpp"

#include <cmath>

int fluidCell(float x, float x0, float x1, int count)
{
    // In float, (x1 - x0)·count / (x1 - x0) can round just above `count` (for example
    // 384 over -6..6.6), which would put x1 one cell past the grid; double holds it exactly.
    const double quotient = (double(x) - x0) * count / (double(x1) - x0);
    return static_cast<int>(std::ceil(quotient));
}

int fluidCentreNudge(int c, int NX)
{
    const int half = NX / 2;
    const int quarter = NX / 4;
    if (c < half)
        return c + 1 < quarter ? c + 2 : c + 1;
    if (c > half)
        return c - 1 > quarter ? c - 2 : c - 1; // quarter on this side too, as authored
    return c;
}
