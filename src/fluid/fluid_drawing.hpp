#pragma once
#include <algorithm>
#include <vector>

#include "host/core/math.hpp"
#include "host/render/rect.hpp"

// Painting the fluid's density into the pixel buffer of its NX × (NY / 3) texture.

// What the texture holds before any cell is painted.
inline constexpr host::Color FLUID_CLEAR{0, 0, 0, 0};

// Rows of the drawn band that lie below the camera's row.
constexpr int BAND_ROWS_BELOW_CAMERA = 64;

// Alpha of a cell: 0 below density 0.1, then steps of 0.1 up to 1 from density 1.1.
float fluidAlpha(float d);
// Parameter of the colour curves: the density up to 1, then 0.875 falling to 0.5 at 4.
float fluidCurveParameter(float d);
// First row r (grid row r + 1) of the drawn band for the camera in grid row cameraRow.
int fluidBandFirstRow(int cameraRow);
// The drawing's fading: every interior cell, drawn or not.
void fluidDampDensity(std::vector<float>& dens, int NX, int NY);
// The world rectangle the texture shows, for a grid over lowerLeft..upperRight: the grid's
// width, and the NY / 3 rows of the band from row idLineRef + 1 up.
host::Rect fluidBandArea(host::Vec2 lowerLeft, host::Vec2 upperRight, int NY, int idLineRef);

// Texel (c, r - idLineRef) shows grid cell (c + 1, r + 1) for the NY / 3 rows from
// idLineRef, as `texel` colours the cell's density; rows past NY are not painted and keep
// their last colour.
template <class Texel>
void fluidPaintTexels(const std::vector<float>& dens, int NX, int NY, int idLineRef, const Texel& texel,
                      std::vector<host::Color>& colors)
{
    const int w = NX + 2;
    const int rowEnd = std::min(idLineRef + NY / 3, NY);
    for (int r = idLineRef; r < rowEnd; ++r) {
        const float* cells = dens.data() + 1 + w * (r + 1);
        host::Color* texels = colors.data() + NX * (r - idLineRef);
        for (int c = 0; c < NX; ++c)
            texels[c] = texel(cells[c]);
    }
}

// The band, each curve mapping the parameter to one colour channel.
template <class Curve>
void fluidPaintBand(const std::vector<float>& dens, int NX, int NY, int idLineRef,
                    const Curve& animR, const Curve& animG, const Curve& animB,
                    std::vector<host::Color>& colors)
{
    fluidPaintTexels(dens, NX, NY, idLineRef, [&](float d) {
        const float t = fluidCurveParameter(d);
        return host::Color{animR(t), animG(t), animB(t), fluidAlpha(d)};
    }, colors);
}

// The band when the three channels have one curve (the level's grey): the same colours,
// the curve evaluated once a texel.
template <class Curve>
void fluidPaintBandGrey(const std::vector<float>& dens, int NX, int NY, int idLineRef, const Curve& anim,
                        std::vector<host::Color>& colors)
{
    fluidPaintTexels(dens, NX, NY, idLineRef, [&](float d) {
        const float v = anim(fluidCurveParameter(d));
        return host::Color{v, v, v, fluidAlpha(d)};
    }, colors);
}
