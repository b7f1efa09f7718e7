/*
 * Checks how a coin drifts on the density of a fluid grid laid over a small square level. The
 * fixture places corner markers and a fluid, hands both to a coin before its first frame, and
 * compares the position after one frame. Densities are written straight into the grid, so the
 * expected step can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "fluid/fluid_solver.hpp"
#include "population_scene.hpp"

namespace {

using host::Vec3;

// A 64 x 64 fluid over the level from (0, 0) to (160, 160): cells of 2.5 units.
constexpr int N = 64;
constexpr Vec3 LEVEL_LOW{0, 0}, LEVEL_TOP{160, 160};
// (46, 46) is in column 19, nudged to 20, and row 19, read one lower: cell (20, 18).
constexpr Vec3 AT{46, 46};
// Rows are N + 2 = 66 entries apart, so this is 20 + 66 * 18 = 1208, and CELL + 1 is the right
// neighbour.
constexpr int CELL = 20 + (N + 2) * 18;
// 0.25 x density x 1500 x 0.02 s, below the random reach of 4 to 6.
constexpr float SLOW = 0.1f, SLOW_STEP = 0.75f;

struct CoinDrift : PopulationScene {
    FluidSolver fluid{N, N};
    host::GameObject& low = marker("low", LEVEL_LOW);
    host::GameObject& top = marker("top", LEVEL_TOP);

    Coin& drifting(Vec3 at, bool ai = true)
    {
        Coin& c = place<Coin>(templates().CoinGold, at);
        c.fluid = &fluid;
        c.tLimitDownLeft = &low.transform();
        c.tLimitUpRight = &top.transform();
        c.isAi = ai;
        return c;
    }
    void fill(float density) { std::fill(fluid.density.begin(), fluid.density.end(), density); }
    Vec3 after(Coin& c)
    {
        frames(1);
        return c.transform().position();
    }
};

TEST_F(CoinDrift, RisesAndMovesTowardsTheDenserRightNeighbour)
{
    Coin& c = drifting(AT);
    // Equal densities also send the coin right; it takes a thinner right neighbour to turn it
    // left.
    fluid.density[CELL] = fluid.density[CELL + 1] = SLOW;
    const Vec3 p = after(c);
    EXPECT_FLOAT_EQ(p.x, AT.x + SLOW_STEP);
    EXPECT_FLOAT_EQ(p.y, AT.y + SLOW_STEP);
}

TEST_F(CoinDrift, MovesLeftWhenTheRightNeighbourIsThinner)
{
    Coin& c = drifting(AT);
    fluid.density[CELL] = SLOW;
    fluid.density[CELL + 1] = SLOW / 2;
    const Vec3 p = after(c);
    // The step keeps its full size although the neighbour is half as dense: its length follows the
    // coin's own cell.
    EXPECT_FLOAT_EQ(p.x, AT.x - SLOW_STEP);
    EXPECT_FLOAT_EQ(p.y, AT.y + SLOW_STEP);
}

TEST_F(CoinDrift, AStrongPushIsCappedAtARandomReachOfFourToSix)
{
    Coin& c = drifting(AT);
    // Uncapped, this would move the coin 0.25 * 1500 * 0.02 = 7.5 units. With a reach of 4 to 6 it
    // moves 1 to 1.5 on each axis, hence a range and not an exact value.
    fluid.density[CELL] = fluid.density[CELL + 1] = 1;
    const Vec3 p = after(c);
    for (float moved : {p.x - AT.x, p.y - AT.y}) {
        EXPECT_GE(moved, 0.25f * Coin::PUSH_CAP_MIN);
        EXPECT_LE(moved, 0.25f * Coin::PUSH_CAP_MAX);
    }
}

TEST_F(CoinDrift, StandsStillWithoutAIOrBelowTheDensityThreshold)
{
    Coin& off = drifting(AT, false);
    fill(1);
    EXPECT_EQ(after(off), AT);

    Coin& thin = drifting(AT);
    fill(0.0249f);
    EXPECT_EQ(after(thin), AT);
    // The threshold itself is enough to move the coin; only densities below it hold it still.
    fill(Coin::MIN_DENSITY);
    EXPECT_NE(after(thin), AT);
}

// Three cells from any edge of the grid, after the nudge and the row offset, nothing moves.
TEST_F(CoinDrift, StandsStillNearTheEdgesOfTheGrid)
{
    fill(1);
    for (Vec3 at : {Vec3{0, 46}, Vec3{46, 7}, Vec3{46, 153}, Vec3{156, 46}}) {
        Coin& c = drifting(at);
        EXPECT_EQ(after(c), at) << at.x << ", " << at.y;
    }
}

TEST_F(CoinDrift, StaysInsideTheLevelAndOnTheLevelsPlane)
{
    fill(1);
    // The coin starts so near the margin that the capped step would cross it, so x lands on the
    // limit whatever the random reach. It still rises, and its z of 5 becomes 0.
    const Vec3 right = after(drifting({147.5f, 80, 5}));
    EXPECT_FLOAT_EQ(right.x, LEVEL_TOP.x - Coin::LEVEL_MARGIN_X);
    EXPECT_GT(right.y, 80);
    EXPECT_EQ(right.z, 0);
    EXPECT_FLOAT_EQ(after(drifting({80, 149.5f})).y, LEVEL_TOP.y - Coin::LEVEL_MARGIN_Y);
}

TEST_F(CoinDrift, StopsOnceTaken)
{
    Coin& c = drifting(AT);
    fill(1);
    ship({AT.x, AT.y});
    frames(1);
    // Read after the frame and not compared with AT, as the coin may have drifted in the frame
    // that took it.
    const Vec3 taken = c.transform().position();
    EXPECT_FALSE(c.isAi);
    EXPECT_EQ(after(c), taken);
}

} // namespace

namespace {

TEST_F(CoinDrift, AFieldWithoutCellsOrAMissingCornerLeavesTheCoinWhereItIs)
{
    FluidSolver empty{0, 0}; // the field of a map without a ship never starts
    Coin& c = drifting(AT);
    c.fluid = &empty;
    EXPECT_EQ(after(c), AT);
    c.fluid = &fluid;
    // With a full field back in place, the missing corner is the only thing left to hold the coin
    // still.
    fill(1);
    c.tLimitUpRight = nullptr;
    EXPECT_EQ(after(c), AT);
}

} // namespace
