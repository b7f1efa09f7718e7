/*
 * Checks the solver's stages one at a time, on small grids and fields whose results can be worked
 * out by hand: the border rule, diffusion, advection and projection. Fields are flat arrays
 * holding the interior cells 1..NX by 1..NY plus a ring of border cells, addressed through the
 * solver's index. The stages write into fields passed by the caller, so the tests prepare inputs,
 * call one stage and compare, sometimes applying the border rule to the expected field themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fluid/fluid_solver.hpp"

namespace {

using Field = FluidSolver::Field;

// GoogleTest builds a new fixture for each test, so the solver starts fresh. Unequal sides make a
// mix-up of columns and rows visible.
class FluidSolverTest : public testing::Test {
protected:
    static constexpr int NX = 3;
    static constexpr int NY = 2;
    FluidSolver fluid{NX, NY};

    // Interior cell (i, j) holds 10·i + j; the border holds garbage.
    Field numbered() const
    {
        // The -999 shows up in a comparison if a border cell is left unwritten. Interior values
        // are all different, from 11 at (1,1) to 32 at (3,2), so a copy from the wrong cell shows
        // too.
        Field x(fluid.velocityX.size(), -999.0f);
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j)
                x[fluid.index(i, j)] = 10.0f * i + j;
        return x;
    }
    float at(const Field& x, int i, int j) const { return x[fluid.index(i, j)]; }
};

TEST_F(FluidSolverTest, BoundaryRuleMirrorsTheNormalVelocityPerMode)
{
    // The expected corners equal the mean of the two border cells beside them. At (0,0) the scalar
    // mode gives (11 + 11) / 2 = 11; the other two modes flip one of the pair, giving (11 - 11) /
    // 2 = 0.
    const struct {
        int mode;
        float sideSign, capSign;
        float corners[4]; // (0,0), (0,NY+1), (NX+1,0), (NX+1,NY+1)
    } cases[] = {
        {FluidSolver::SCALAR, 1, 1, {11, 12, 31, 32}},
        {FluidSolver::HORIZONTAL, -1, 1, {0, 0, 0, 0}},
        {FluidSolver::VERTICAL, 1, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Field x = numbered();
        fluid.setBnd(c.mode, x);
        SCOPED_TRACE(c.mode);
        // The loops leave out the corners, which touch both a side and a cap and are checked on
        // their own.
        for (int j = 1; j <= NY; ++j) {
            EXPECT_EQ(at(x, 0, j), c.sideSign * at(x, 1, j));
            EXPECT_EQ(at(x, NX + 1, j), c.sideSign * at(x, NX, j));
        }
        for (int i = 1; i <= NX; ++i) {
            EXPECT_EQ(at(x, i, 0), c.capSign * at(x, i, 1));
            EXPECT_EQ(at(x, i, NY + 1), c.capSign * at(x, i, NY));
        }
        EXPECT_EQ(at(x, 0, 0), c.corners[0]);
        EXPECT_EQ(at(x, 0, NY + 1), c.corners[1]);
        EXPECT_EQ(at(x, NX + 1, 0), c.corners[2]);
        EXPECT_EQ(at(x, NX + 1, NY + 1), c.corners[3]);
        EXPECT_EQ(at(x, 1, 1), 11) << "the interior is untouched";
    }
}

TEST_F(FluidSolverTest, DiffusionAtRateZeroCopiesTheInterior)
{
    for (int mode : {FluidSolver::SCALAR, FluidSolver::HORIZONTAL, FluidSolver::VERTICAL}) {
        const Field source = numbered();
        // The 55 is a marker: at rate zero neither the old content of x nor a neighbour may leave
        // a trace in the result.
        Field x(source.size(), 55.0f);
        fluid.diffuse(mode, x, source, 0, 0.25f);
        Field expected = source;
        // The source still has its garbage border, so the border rule is applied to the copy;
        // equality then also requires diffuse to have set the border of x.
        fluid.setBnd(mode, expected);
        EXPECT_EQ(x, expected) << "mode " << mode;
    }
}

TEST(FluidAdvection, TracingPastTheGridSamplesHalfWayToTheBorder)
{
    constexpr int NX = 6;
    constexpr int NY = 5;
    constexpr float FAR = 1000; // carries material much more than the grid's size
    // The source is i + 100j, which interpolation reproduces exactly. Flow from the left samples
    // at column 0.5, so cell (3,2) receives 0.5 + 200 = 200.5; flow from above samples at row 5.5,
    // so it receives 3 + 550 = 553. A NaN velocity is expected to land on the low side, like a
    // large positive one.
    const struct {
        float u, v;
        float perColumn, perRow, constant; // the value every interior cell receives
    } cases[] = {
        {FAR, 0, 0, 100, 0.5f},   // from the left: between column 0 and 1
        {-FAR, 0, 0, 100, 6.5f},  // from the right: between column NX and NX + 1
        {0, FAR, 1, 0, 50},       // from below: between row 0 and 1
        {0, -FAR, 1, 0, 550},     // from above: between row NY and NY + 1
        {FAR, FAR, 0, 0, 50.5f},  // the lower-left corner
        {-FAR, -FAR, 0, 0, 556.5f},
        {NAN, 0, 0, 100, 0.5f},   // a blown-up field still samples inside the arrays
        {0, NAN, 1, 0, 50},
    };
    for (const auto& c : cases) {
        FluidSolver fluid(NX, NY);
        Field d0(fluid.velocityX.size());
        // The border is filled as well, because each of these samples lies half way between a
        // border cell and an interior one.
        for (int i = 0; i <= NX + 1; ++i)
            for (int j = 0; j <= NY + 1; ++j)
                d0[fluid.index(i, j)] = i + 100.0f * j;
        const Field u(d0.size(), c.u);
        const Field v(d0.size(), c.v);
        Field d(d0.size());
        fluid.advect(FluidSolver::SCALAR, d, d0, u, v, 1.0f);
        for (int i = 1; i <= NX; ++i)
            for (int j = 1; j <= NY; ++j)
                EXPECT_EQ(d[fluid.index(i, j)], c.perColumn * i + c.perRow * j + c.constant)
                    << "u " << c.u << " v " << c.v << " cell " << i << "," << j;
    }
}

TEST(FluidAdvection, StillVelocityKeepsTheField)
{
    FluidSolver fluid(5, 4);
    Field d0(fluid.velocityX.size());
    // A repeating pattern makes neighbours differ, so a sample taken from the wrong cell is
    // noticed.
    for (std::size_t k = 0; k < d0.size(); ++k)
        d0[k] = float(k % 7);
    Field d(d0.size());
    // The velocities of a new solver are passed unchanged; they must be zero for each cell to
    // trace back to itself.
    fluid.advect(FluidSolver::SCALAR, d, d0, fluid.velocityX, fluid.velocityY, 0.5f);
    // Applied after the advection, because the pattern's border does not follow the rule while the
    // border of d is expected to.
    fluid.setBnd(FluidSolver::SCALAR, d0);
    EXPECT_EQ(d, d0);
}

// Sum of squared central-difference divergence over the interior.
double divergence(const FluidSolver& fluid, const Field& u, const Field& v)
{
    // Squaring keeps inflow and outflow from cancelling: differences of 0.2 and -0.2 add 0.04
    // each.
    double total = 0;
    for (int i = 1; i <= fluid.NX; ++i) {
        for (int j = 1; j <= fluid.NY; ++j) {
            const int k = fluid.index(i, j);
            // Columns are adjacent in memory and rows lie Nadd2 apart. Starting at 1 and ending at
            // NX and NY keeps all four neighbours inside the array. The usual factor of one half
            // is left out, which does not matter when two totals are compared as a ratio.
            const double div = u[k + 1] - u[k - 1] + v[k + fluid.Nadd2] - v[k - fluid.Nadd2];
            total += div * div;
        }
    }
    return total;
}

TEST(FluidProjection, LowersTheDivergenceOfAnOutflow)
{
    FluidSolver fluid(32, 48);
    // A blob of fluid pushed outward from a centre: all divergence, no swirl.
    for (int i = 1; i <= fluid.NX; ++i) {
        for (int j = 1; j <= fluid.NY; ++j) {
            const float dx = i - 12.0f;
            const float dy = j - 30.0f;
            // The push fades with distance: at a squared distance of 40 the factor is about 0.37.
            const float fall = std::exp(-(dx * dx + dy * dy) / 40.0f);
            fluid.velocityX[fluid.index(i, j)] = 0.01f * dx * fall;
            fluid.velocityY[fluid.index(i, j)] = 0.01f * dy * fall;
        }
    }
    // Measured first, because project changes the velocity fields in place.
    const double before = divergence(fluid, fluid.velocityX, fluid.velocityY);
    fluid.project(fluid.velocityX, fluid.velocityY, fluid.forceX, fluid.forceY);
    const double after = divergence(fluid, fluid.velocityX, fluid.velocityY);
    // The bound is relative, so it asks for at least a halving whatever the strength of the blob,
    // not for zero divergence.
    EXPECT_LT(after, 0.5 * before) << before << " -> " << after;
}

} // namespace
