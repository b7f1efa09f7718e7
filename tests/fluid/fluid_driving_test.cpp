/*
 * Checks the decisions made before the fluid does any work in a frame. The average frame rate
 * gives an interval of 1 to 3, and the interval with the fluid's own frame count and the host's
 * frame number selects which of the velocity, density and drawing passes run. The engine target's
 * rise and fall is tested separately.
 */
#include <gtest/gtest.h>

#include "fluid/fluid_driving.hpp"

namespace {

TEST(FluidDriving, IntervalFollowsTheAverageFrameRate)
{
    // Each limit belongs to the faster side: 24.99 still gives 3 while 25 gives 2.
    const struct {
        float frameRate;
        int interval;
    } cases[] = {{10, 3}, {24, 3}, {24.99f, 3}, {25, 2}, {28, 2}, {29.99f, 2}, {30, 1}, {60, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(fluidInterval(c.frameRate), c.interval) << c.frameRate << " fps";
}

TEST(FluidDriving, AtTwentyFourFramesThePassesTakeTurns)
{
    const int interval = fluidInterval(24);
    const FluidPasses expected[] = {
        {true, false, false}, {false, true, false}, {false, false, true},
        {true, false, false}, {false, true, false}, {false, false, true}};
    for (int count = 0; count < 6; ++count)
        for (int frame : {count, count + 7}) // the host's frame number plays no part
            EXPECT_EQ(fluidPasses(interval, count, frame), expected[count]) << count << " " << frame;
}

TEST(FluidDriving, AtTwentyEightFramesDrawingFollowsOddHostFrames)
{
    const int interval = fluidInterval(28);
    // The last two rows break the step between count and host frame: count 4 with frame 15 pairs
    // the velocity pass with drawing, so drawing cannot be following the count.
    const struct {
        int count, frame;
        FluidPasses passes;
    } cases[] = {
        {0, 10, {true, false, false}}, {1, 11, {false, true, true}},
        {2, 12, {true, false, false}}, {3, 13, {false, true, true}},
        {4, 15, {true, false, true}},  {5, 16, {false, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fluidPasses(interval, c.count, c.frame), c.passes) << c.count << " " << c.frame;
}

TEST(FluidDriving, AtFullRateEveryPassRunsEveryFrame)
{
    for (int count = 0; count < 4; ++count)
        EXPECT_EQ(fluidPasses(fluidInterval(60), count, count), (FluidPasses{true, true, true}));
}

TEST(FluidDriving, EngineTargetIsFullWhileEmittingAndFallsToZeroOtherwise)
{
    EXPECT_EQ(fluidTargetEngineCurve(0.2f, true, 0.016f), 1.0f);
    // 0.5 - 0.1 leaves 0.4; in the next case 0.05 - 0.1 would be negative and stops at exactly 0.
    EXPECT_FLOAT_EQ(fluidTargetEngineCurve(0.5f, false, 0.1f), 0.4f);
    EXPECT_EQ(fluidTargetEngineCurve(0.05f, false, 0.1f), 0.0f);
    EXPECT_EQ(fluidTargetEngineCurve(0.0f, false, 0.1f), 0.0f);
}

} // namespace
