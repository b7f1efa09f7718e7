/*
 * Checks that the applied level is the lower of the requested level and the switch's ceiling: 0
 * for switch 1, -80 for the other values tried, so -90 passes unchanged.
 */
#include "common/volume.hpp"

#include <gtest/gtest.h>

TEST(Volume, SwitchCeilingCapsTheAppliedLevel)
{
    const struct {
        int storedSwitch;
        float level;
        float expected;
    } cases[] = {
        {1, 0.0f, 0.0f},     {1, -20.0f, -20.0f}, {1, 5.0f, 0.0f},
        {0, 0.0f, -80.0f},   {0, -20.0f, -80.0f}, {2, 0.0f, -80.0f},
        {-1, -10.0f, -80.0f}, {1, -90.0f, -90.0f}, {0, -90.0f, -90.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(common::mixerLevel(common::switchCeiling(c.storedSwitch), c.level), c.expected)
            << "switch " << c.storedSwitch << ", level " << c.level;
    }
}
