/*
 * Drives the game's solver and a reference solver with identical input and demands identical bits
 * from both. In the long run one seeded scenario advances once per frame and feeds both cycles,
 * whose fields and colours are then compared. A second test skips the cycles: it copies random
 * fields from one solver to the other and compares them after a single velocity step and density
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "fluid_cycles.hpp"

namespace {

// A fixed seed lets a failing run be repeated with the same input on the same standard library.
constexpr unsigned SEED = 2024;
constexpr int FRAMES = 600;
// Frames 0 to 449 pass true to both cycles and frames 450 to 599 pass false, so both settings are
// compared.
constexpr int PLAY_FRAMES = 450; // then the drawing stops damping, as after the play phase

// Stricter than comparing floats with ==: 0.0 and -0.0 count as different, while NaNs with the
// same bits count as equal. The size test comes first so that memcmp stays inside both arrays.
template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// std::max(m, NaN) returns m, so a NaN is skipped here; that is why the run also calls finite. An
// empty field gives 0.
float largest(const std::vector<float>& field)
{
    float m = 0;
    for (float x : field)
        m = std::max(m, std::abs(x));
    return m;
}

bool finite(const std::vector<float>& field)
{
    return std::all_of(field.begin(), field.end(), [](float x) { return std::isfinite(x); });
}

// The parameter pair is columns, then rows.
class FluidReferenceTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FluidReferenceTest, GameSolverMatchesTheReferenceBitForBit)
{
    const auto [NX, NY] = GetParam();
    GameCycle game(NX, NY);
    ReferenceCycle reference(NX, NY);
    FluidScenario scenario(NX, NY, SEED);
    float stirred = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        // Advances once, before both cycles, so that they read the same scenario state.
        scenario.next();
        game.run(scenario, frame < PLAY_FRAMES);
        reference.run(scenario, frame < PLAY_FRAMES);
        const FluidSolver& g = game.fluid;
        const ReferenceFluid& r = reference.fluid;
        // Asserting stops at the first differing frame, the one worth studying, since later frames
        // build on its fields.
        ASSERT_TRUE(sameBits(g.velocityX, r.velocityX)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.velocityY, r.velocityY)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.forceX, r.forceX)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.forceY, r.forceY)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.density, r.density)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.dens0, r.dens0)) << "frame " << frame;
        // The memcmp below takes its length from the game's colours, so the reference must hold as
        // many.
        ASSERT_EQ(game.colors.size(), r.colors.size());
        ASSERT_EQ(std::memcmp(game.colors.data(), r.colors.data(),
                              game.colors.size() * sizeof(host::Color)), 0) << "frame " << frame;
        // Kept over the whole run, because the velocity may have died down by the last frame.
        stirred = std::max({stirred, largest(g.velocityX), largest(g.velocityY)});
    }
    // The run must have stirred the field and stayed finite, or matching proves little.
    EXPECT_GT(stirred, 0.2f);
    EXPECT_GT(largest(game.fluid.density), 1.0f);
    EXPECT_TRUE(finite(game.fluid.velocityX) && finite(game.fluid.velocityY) && finite(game.fluid.density));
}

// Every grid here is taller than it is wide; other shapes get the single step below.
INSTANTIATE_TEST_SUITE_P(Grids, FluidReferenceTest,
                         testing::Values(std::pair{64, 384}, std::pair{64, 276}, std::pair{24, 150},
                                         std::pair{5, 90}));

// One step from the same random fields, on shapes the seeded run cannot keep stable (wider
// than tall), and on the smallest grids.
TEST(FluidReferenceStep, OneStepMatchesTheReferenceOnAnyShape)
{
    const std::pair<int, int> shapes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {37, 12}, {12, 37},
                                          {128, 64}, {64, 384}};
    // Created outside the loop, so the sequence carries on from shape to shape instead of
    // restarting.
    std::mt19937 random(SEED);
    std::uniform_real_distribution<float> value(-1, 1);
    for (const auto& [NX, NY] : shapes) {
        FluidSolver game(NX, NY);
        ReferenceFluid reference(NX, NY);
        // Member pointers let one loop fill all six arrays, border cells included.
        for (auto field : {&FluidSolver::velocityX, &FluidSolver::velocityY, &FluidSolver::forceX,
                           &FluidSolver::forceY, &FluidSolver::density, &FluidSolver::dens0})
            for (float& x : game.*field)
                x = value(random);
        // The reference gets copies, not fresh draws, and gets them before either solver steps.
        reference.velocityX = game.velocityX;
        reference.velocityY = game.velocityY;
        reference.forceX = game.forceX;
        reference.forceY = game.forceY;
        reference.density = game.density;
        reference.dens0 = game.dens0;
        // The velocity step comes first because the density step is given the velocities it leaves
        // behind.
        game.velStep(game.velocityX, game.velocityY, game.forceX, game.forceY, 0.3f, 0.05f);
        game.densStep(game.density, game.dens0, game.velocityX, game.velocityY, 0.2f, 0.05f);
        reference.velStep(reference.velocityX, reference.velocityY, reference.forceX, reference.forceY, 0.3f, 0.05f);
        reference.densStep(reference.density, reference.dens0, reference.velocityX, reference.velocityY, 0.2f,
                           0.05f);
        // Names the grid in any failure below; the checks do not stop, so one run shows every
        // field that differs.
        SCOPED_TRACE(testing::Message() << NX << "x" << NY);
        EXPECT_TRUE(sameBits(game.velocityX, reference.velocityX));
        EXPECT_TRUE(sameBits(game.velocityY, reference.velocityY));
        EXPECT_TRUE(sameBits(game.forceX, reference.forceX));
        EXPECT_TRUE(sameBits(game.forceY, reference.forceY));
        EXPECT_TRUE(sameBits(game.density, reference.density));
        EXPECT_TRUE(sameBits(game.dens0, reference.dens0));
    }
}

} // namespace
