// Every level with a map is played by the autopilot with the pilot it is meant for, and must
// clear with at least the first medal.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "autopilot/autopilot_play.hpp"

namespace {

constexpr int LEVEL_COUNT = 30;

// Pilots open as levels 5, 10, 15 and 20 open: a level is meant for the newest pilot then.
int intendedPilot(int level) { return std::min(5, 1 + level / 5); }

std::vector<int> levelsWithMaps()
{
    std::vector<int> out;
    for (int n = 0; n < LEVEL_COUNT; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "piskelLevelsPNG/Level%02d.png", n);
        if (std::filesystem::exists(std::filesystem::path(SKYVALE_ASSETS_DIR) / name)) out.push_back(n);
    }
    return out;
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, ClearsWithTheFirstMedalAtLeast)
{
    const int level = GetParam();
    AutopilotPlay run(level, intendedPilot(level));
    const Outcome o = run.play(LONGEST_PLAY);
    std::printf("level %d pilot %d: cleared %d medals %d score %.0f time left %d (humans %d animals %d gold %d "
                "zombies %d+%d hits %d landings %d) in %.1f s\n",
                level, intendedPilot(level), o.cleared, o.medals, o.score, o.extraTime, o.humans, o.animals, o.gold,
                o.zcatch, o.zsprotch, o.hits, o.landings, o.seconds);
    EXPECT_TRUE(o.ended);
    EXPECT_TRUE(o.cleared);
    EXPECT_GE(o.medals, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::ValuesIn(levelsWithMaps()),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// Two runs with other pilots that a drifting rock once pinned against a side, which ends the
// level at once.
TEST(OtherPilots, AreNotPinnedByTheDriftingRocks)
{
    struct Case {
        int level, pilot;
    };
    for (const Case c : {Case{18, 5}, Case{25, 4}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " pilot " + std::to_string(c.pilot));
        AutopilotPlay run(c.level, c.pilot);
        const Outcome o = run.play(LONGEST_PLAY);
        EXPECT_NE(o.extraTime, -1) << "pinned";
        EXPECT_TRUE(o.cleared);
    }
}

} // namespace
