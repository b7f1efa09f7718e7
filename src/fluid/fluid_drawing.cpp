/*
 * Supplies the arithmetic behind drawing the fluid: a density's alpha and curve parameter, the
 * band's place in the grid and the world, and the fading of the field.
 */
#include "fluid/fluid_drawing.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DENSITY_DAMPING = 0.96f; // per drawing, while the level is in play
constexpr float ALPHA_THRESHOLD = 0.1f;
constexpr float ALPHA_FULL_DENSITY = 1.1f;
constexpr float ALPHA_STEPS = 10.0f;
constexpr float CURVE_DENSITY_CAP = 4.0f;
constexpr float CURVE_FALL = 8.0f;

} // namespace

float fluidAlpha(float d)
{
    if (d < ALPHA_THRESHOLD)
        return 0.0f;
    // Rounds up to the next tenth: 0.25 gives 1.5 steps, raised to 2, so alpha 0.2.
    return std::ceil((std::min(d, ALPHA_FULL_DENSITY) - ALPHA_THRESHOLD) * ALPHA_STEPS) / ALPHA_STEPS;
}

float fluidCurveParameter(float d)
{
    return d <= 1.0f ? d : 1.0f - std::min(d, CURVE_DENSITY_CAP) / CURVE_FALL;
}

int fluidBandFirstRow(int cameraRow) { return std::max(cameraRow - BAND_ROWS_BELOW_CAMERA, 0); }

void fluidDampDensity(std::vector<float>& dens, int NX, int NY)
{
    // Rows are NX + 2 wide because of the border, which the loops below leave undamped.
    const int w = NX + 2;
    for (int j = 1; j <= NY; ++j) {
        float* cells = dens.data() + 1 + w * j;
        for (int i = 0; i < NX; ++i)
            cells[i] *= DENSITY_DAMPING;
    }
}

host::Rect fluidBandArea(host::Vec2 lowerLeft, host::Vec2 upperRight, int NY, int idLineRef)
{
    const float rowHeight = (upperRight.y - lowerLeft.y) / NY;
    // The whole-number division matches the texture's row count; 100 rows give 33.
    return {lowerLeft.x, lowerLeft.y + idLineRef * rowHeight, upperRight.x - lowerLeft.x,
            (NY / 3) * rowHeight};
}
