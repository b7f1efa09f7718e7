/*
 * Checks a curve through time and value keys: it eases between neighbouring keys with smoothstep,
 * holds the end values outside them and sorts the keys it is given.
 */
#include "common/keyed_curve.hpp"

#include <gtest/gtest.h>

using common::KeyedCurve;

TEST(KeyedCurve, SmoothstepBetweenKeysAndHeldOutside)
{
    // At time 3.5, u = (3.5 - 2) / 2 = 0.75, which eases to 0.84375 and gives 3 - 4 * 0.84375 =
    // -0.375.
    const KeyedCurve curve{{0.0f, 1.0f}, {2.0f, 3.0f}, {4.0f, -1.0f}};
    const struct {
        float time;
        float expected;
    } cases[] = {
        {-5.0f, 1.0f},
        {0.0f, 1.0f},
        {0.5f, 1.0f + 2.0f * 0.15625f}, // u = 0.25: 3u^2 - 2u^3 = 0.15625
        {1.0f, 2.0f},
        {2.0f, 3.0f},
        {3.0f, 1.0f},
        {3.5f, 3.0f - 4.0f * 0.84375f}, // u = 0.75
        {4.0f, -1.0f},
        {100.0f, -1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-6f) << "t = " << c.time;
    }
}

TEST(KeyedCurve, SlopeIsZeroAtEveryKey)
{
    const KeyedCurve curve{{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 4.0f}};
    const float h = 1e-3f;
    for (float t : {0.0f, 1.0f, 3.0f}) {
        const float slopeBefore = (curve.evaluate(t) - curve.evaluate(t - h)) / h;
        const float slopeAfter = (curve.evaluate(t + h) - curve.evaluate(t)) / h;
        // The tolerance covers the error of the difference: just before time 1 it is about 3 * 10
        // * h = 0.03.
        EXPECT_NEAR(slopeBefore, 0.0f, 0.05f) << "t = " << t;
        EXPECT_NEAR(slopeAfter, 0.0f, 0.05f) << "t = " << t;
    }
}

TEST(KeyedCurve, KeysGivenOutOfOrderAreSortedByTime)
{
    const KeyedCurve curve{{1.0f, 5.0f}, {0.0f, 1.0f}};
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 1.0f);
    // Halfway the easing is 0.5, so the value is the mean of 1 and 5.
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 5.0f);
}

TEST(KeyedCurve, SingleKeyIsConstantAndNoKeysReadZero)
{
    EXPECT_FLOAT_EQ(KeyedCurve({{2.0f, 7.0f}}).evaluate(-1.0f), 7.0f);
    EXPECT_FLOAT_EQ(KeyedCurve({{2.0f, 7.0f}}).evaluate(9.0f), 7.0f);
    EXPECT_FLOAT_EQ(KeyedCurve().evaluate(1.0f), 0.0f);
}
