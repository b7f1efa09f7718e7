/*
 * Checks rounding to the nearest int, with ties going to the even neighbour and values that do not
 * fit handled.
 */
#include "common/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Rounding, NearestWithHalvesToEven)
{
    // 2.5 goes down to 2 but 3.5 goes up to 4; 2.4999 is no tie.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},   {-0.5f, 0},  {-1.5f, -2},
        {-2.5f, -2}, {0.49f, 0},  {0.51f, 1},  {2.4999f, 2}, {-2.51f, -3}, {6.0f, 6},
        {-3.2f, -3}, {0.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::roundHalfEven(c.value), c.expected) << "value " << c.value;
    }
}

TEST(Rounding, OutOfRangeSaturatesAndNaNGivesZero)
{
    // Converting such a float directly is undefined behaviour, so the limits must apply first.
    EXPECT_EQ(common::roundHalfEven(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(common::roundHalfEven(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(common::roundHalfEven(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(common::roundHalfEven(std::nanf("")), 0);
}
