/*
 * Checks how the fluid's density becomes colour: the alpha and curve parameter for one density,
 * the choice of the rows to draw, the fading, and the painting of a band of texels. The grid has a
 * border of one cell on each side, while the band has none and holds a third of the grid's rows.
 * So a texel and its cell are offset by one in both directions, which the painting tests pin down.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_solver.hpp"

namespace {

// Up to 1 the parameter is the density itself. Just above 1 it drops to 0.875, then falls by an
// eighth per unit of density: 1.1 gives 0.875 - 0.0125 = 0.8625. It reaches 0.5 at 4 and stays
// there, as 9 shows.
TEST(FluidDrawing, AlphaAndCurveParameterPerDensity)
{
    const struct {
        float density, alpha, parameter;
    } cases[] = {
        {0.05f, 0.0f, 0.05f},
        {0.55f, 0.5f, 0.55f},
        {1.0f, 0.9f, 1.0f},
        {1.1f, 1.0f, 0.8625f},
        {1.0001f, 1.0f, 0.875f}, // just above 1
        {4.0f, 1.0f, 0.5f},
        {9.0f, 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(fluidAlpha(c.density), c.alpha) << "density " << c.density;
        // The tolerance covers the 1.0001 case, which lies slightly under 0.875.
        EXPECT_NEAR(fluidCurveParameter(c.density), c.parameter, 1e-4f) << "density " << c.density;
    }
}

TEST(FluidDrawing, AlphaMovesInTenthsFromTheThreshold)
{
    EXPECT_EQ(fluidAlpha(0.0999f), 0.0f);
    EXPECT_FLOAT_EQ(fluidAlpha(0.1f), 0.0f);
    // 0.15 is only half a tenth above the threshold of 0.1 and already gets the full tenth.
    EXPECT_FLOAT_EQ(fluidAlpha(0.15f), 0.1f);
    EXPECT_FLOAT_EQ(fluidAlpha(0.65f), 0.6f);
}

TEST(FluidDrawing, BandStartsSixtyFourRowsBelowTheCamera)
{
    // Up to row 64 the subtraction would give zero or less, so the first row is held at 0.
    EXPECT_EQ(fluidBandFirstRow(10), 0);
    EXPECT_EQ(fluidBandFirstRow(64), 0);
    EXPECT_EQ(fluidBandFirstRow(65), 1);
    EXPECT_EQ(fluidBandFirstRow(200), 136);
}

class FluidBandTest : public testing::Test {
protected:
    static constexpr int NX = 4;
    static constexpr int NY = 9;
    FluidSolver fluid{NX, NY};
    // 4 columns by 9 / 3 rows make 12 texels.
    std::vector<host::Color> colors = std::vector<host::Color>(NX * NY / 3, FLUID_CLEAR);

    // Fills the border cells too, which the damping test needs to see that they are left alone.
    void setDensity(float d)
    {
        for (int i = 0; i <= NX + 1; ++i)
            for (int j = 0; j <= NY + 1; ++j)
                fluid.density[fluid.index(i, j)] = d;
    }
    void paint(int idLineRef)
    {
        // Red shows the parameter itself, so each texel tells which cell it came from.
        using Curve = float (*)(float);
        // Lambdas without captures turn into plain function pointers, so all three curves have the
        // one type Curve. Green is always 0 and blue always 1, so swapped channels would show.
        const Curve identity = [](float t) { return t; };
        const Curve zero = [](float) { return 0.0f; };
        const Curve one = [](float) { return 1.0f; };
        fluidPaintBand(fluid.density, NX, NY, idLineRef, identity, zero, one, colors);
    }
};

TEST_F(FluidBandTest, DampingReachesEveryInteriorCellAndNoBorder)
{
    setDensity(1);
    fluidDampDensity(fluid.density, NX, NY);
    for (int i = 0; i <= NX + 1; ++i) {
        for (int j = 0; j <= NY + 1; ++j) {
            const bool interior = i >= 1 && i <= NX && j >= 1 && j <= NY;
            EXPECT_EQ(fluid.density[fluid.index(i, j)], interior ? 0.96f : 1.0f) << i << "," << j;
        }
    }
}

TEST_F(FluidBandTest, TexelShowsTheCellAboveAndRightOfIt)
{
    for (int i = 1; i <= NX; ++i)
        for (int j = 1; j <= NY; ++j)
            fluid.density[fluid.index(i, j)] = 0.01f * i + 0.1f * j;
    paint(2);
    for (int c = 0; c < NX; ++c) {
        for (int row = 0; row < NY / 3; ++row) {
            // With the band starting at row 2, texel (0, 0) shows cell (1, 3), whose density is
            // 0.31.
            const float d = fluid.density[fluid.index(c + 1, 2 + row + 1)];
            const host::Color expected{d, 0, 1, fluidAlpha(d)};
            EXPECT_EQ(colors[c + NX * row], expected) << c << "," << row;
        }
    }
}

TEST_F(FluidBandTest, RowsAboveTheGridKeepTheirColour)
{
    const host::Color old{0.25f, 0.25f, 0.25f, 0.25f};
    // A colour the painting would not produce, so a row that was skipped can be told from one
    // painted anew.
    std::fill(colors.begin(), colors.end(), old);
    setDensity(0.5f);
    // Starting at row 8, texel row 0 shows grid row 9, the last one; the next two would be rows 10
    // and 11.
    paint(NY - 1); // only the band's first row is inside the grid
    for (int c = 0; c < NX; ++c) {
        EXPECT_EQ(colors[c], (host::Color{0.5f, 0, 1, fluidAlpha(0.5f)}));
        EXPECT_EQ(colors[c + NX], old);
        EXPECT_EQ(colors[c + 2 * NX], old);
    }
}

} // namespace

// One curve for the three channels: the same colours as painting each channel with it.
TEST_F(FluidBandTest, OneCurveForAllChannelsPaintsWhatThreeCopiesPaint)
{
    const auto curve = [](float t) { return 0.25f + 0.5f * t * t; };
    // The densities run from -1 to nearly 12, so they cover no density, the range up to 1, the
    // fall above it and the flat end.
    for (int j = 0; j <= NY + 1; ++j)
        for (int i = 0; i <= NX + 1; ++i) fluid.density[fluid.index(i, j)] = 0.37f * static_cast<float>(i + 3 * j) - 1;
    // The last start, 7, leaves the third texel row outside the grid; both buffers must keep
    // FLUID_CLEAR there.
    for (int idLineRef : {0, 4, 7}) {
        std::vector<host::Color> three(colors.size(), FLUID_CLEAR), grey(colors.size(), FLUID_CLEAR);
        fluidPaintBand(fluid.density, NX, NY, idLineRef, curve, curve, curve, three);
        fluidPaintBandGrey(fluid.density, NX, NY, idLineRef, curve, grey);
        for (std::size_t k = 0; k < three.size(); ++k) {
            // Compared byte by byte, so even a difference in the last bit or in the sign of a zero
            // fails.
            EXPECT_EQ(std::memcmp(&three[k], &grey[k], sizeof(host::Color)), 0) << idLineRef << ": texel " << k;
        }
    }
}
