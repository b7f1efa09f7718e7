#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "fluid_cycles.hpp"

namespace {

constexpr unsigned SEED = 2024;
constexpr int FRAMES = 600;
constexpr int PLAY_FRAMES = 450; // then the drawing stops damping, as after the play phase

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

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

class FluidReferenceTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FluidReferenceTest, GameSolverMatchesTheReferenceBitForBit)
{
    const auto [NX, NY] = GetParam();
    GameCycle game(NX, NY);
    ReferenceCycle reference(NX, NY);
    FluidScenario scenario(NX, NY, SEED);
    float stirred = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        scenario.next();
        game.run(scenario, frame < PLAY_FRAMES);
        reference.run(scenario, frame < PLAY_FRAMES);
        const FluidSolver& g = game.fluid;
        const ReferenceFluid& r = reference.fluid;
        ASSERT_TRUE(sameBits(g._u, r._u)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g._v, r._v)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g._u0, r._u0)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g._v0, r._v0)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g._dens, r._dens)) << "frame " << frame;
        ASSERT_TRUE(sameBits(g.dens0, r.dens0)) << "frame " << frame;
        ASSERT_EQ(game.colors.size(), r._colors.size());
        ASSERT_EQ(std::memcmp(game.colors.data(), r._colors.data(),
                              game.colors.size() * sizeof(host::Color)), 0) << "frame " << frame;
        stirred = std::max({stirred, largest(g._u), largest(g._v)});
    }
    // The run must have stirred the field and stayed finite, or matching proves little.
    EXPECT_GT(stirred, 0.2f);
    EXPECT_GT(largest(game.fluid._dens), 1.0f);
    EXPECT_TRUE(finite(game.fluid._u) && finite(game.fluid._v) && finite(game.fluid._dens));
}

INSTANTIATE_TEST_SUITE_P(Grids, FluidReferenceTest,
                         testing::Values(std::pair{64, 384}, std::pair{64, 276}, std::pair{24, 150},
                                         std::pair{5, 90}));

// One step from the same random fields, on shapes the seeded run cannot keep stable (wider
// than tall), and on the smallest grids.
TEST(FluidReferenceStep, OneStepMatchesTheReferenceOnAnyShape)
{
    const std::pair<int, int> shapes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {37, 12}, {12, 37},
                                          {128, 64}, {64, 384}};
    std::mt19937 random(SEED);
    std::uniform_real_distribution<float> value(-1, 1);
    for (const auto& [NX, NY] : shapes) {
        FluidSolver game(NX, NY);
        ReferenceFluid reference(NX, NY);
        for (auto field : {&FluidSolver::_u, &FluidSolver::_v, &FluidSolver::_u0,
                           &FluidSolver::_v0, &FluidSolver::_dens, &FluidSolver::dens0})
            for (float& x : game.*field)
                x = value(random);
        reference._u = game._u;
        reference._v = game._v;
        reference._u0 = game._u0;
        reference._v0 = game._v0;
        reference._dens = game._dens;
        reference.dens0 = game.dens0;
        game.velStep(game._u, game._v, game._u0, game._v0, 0.3f, 0.05f);
        game.densStep(game._dens, game.dens0, game._u, game._v, 0.2f, 0.05f);
        reference.velStep(reference._u, reference._v, reference._u0, reference._v0, 0.3f, 0.05f);
        reference.densStep(reference._dens, reference.dens0, reference._u, reference._v, 0.2f,
                           0.05f);
        SCOPED_TRACE(testing::Message() << NX << "x" << NY);
        EXPECT_TRUE(sameBits(game._u, reference._u));
        EXPECT_TRUE(sameBits(game._v, reference._v));
        EXPECT_TRUE(sameBits(game._u0, reference._u0));
        EXPECT_TRUE(sameBits(game._v0, reference._v0));
        EXPECT_TRUE(sameBits(game._dens, reference._dens));
        EXPECT_TRUE(sameBits(game.dens0, reference.dens0));
    }
}

} // namespace
