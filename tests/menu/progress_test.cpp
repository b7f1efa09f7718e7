/*
 * Checks the functions that unlock, reset and query level progress, against a store in memory and
 * without a game or scene. The tests call a function, then read the keys of the 30 levels back.
 * Unlock and medal keys count levels from 1, while currentLevel counts from 0.
 */
#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/core/random.hpp"
#include "host/store/preferences.hpp"
#include "menu/level_progress.hpp"

namespace {

using data::keys::levelUnlockKey;
using data::keys::levelMedalKey;

struct Progress : ::testing::Test {
    // A new empty store for each test, so nothing carries over and no saved progress is touched.
    void SetUp() override { host::usePrefs(host::Preferences::inMemory()); }
};

TEST_F(Progress, AllMedalsQueriesNeedEveryLevelAndCountAnyNonZero)
{
    for (int b = 1; b <= 30; ++b) host::prefs().setInt(levelMedalKey(b, 1), b == 9 ? 2 : 1);
    EXPECT_TRUE(menu::allLevelsHoldMedal(1));
    EXPECT_FALSE(menu::allLevelsHoldMedal(2));
    // A missing key reads as 0, so one level without the medal is enough to turn the answer to
    // false.
    host::prefs().deleteKey(levelMedalKey(30, 1));
    EXPECT_FALSE(menu::allLevelsHoldMedal(1));
}

TEST_F(Progress, UnlockingOpensEveryLevelWithTheGivenMedals)
{
    const int medals[3][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (const auto& m : medals) {
        menu::unlockLevels(m[0], m[1], m[2]);
        for (int b = 1; b <= 30; ++b) {
            EXPECT_EQ(host::prefs().getInt(levelUnlockKey(b)), 1);
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(host::prefs().getInt(levelMedalKey(b, k)), m[k - 1]);
        }
        EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 29);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(menu::allLevelsHoldMedal(k), m[k - 1] == 1);
    }
}

TEST_F(Progress, ResetLeavesOnlyTheFirstLevelOpenAndNoMedal)
{
    // Unlocking first gives the reset something to clear; on an empty store the zeros would prove
    // nothing.
    menu::unlockLevels(1, 1, 1);
    menu::resetLevels();
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 0);
    for (int b = 1; b <= 30; ++b) {
        EXPECT_EQ(host::prefs().getInt(levelUnlockKey(b)), b == 1 ? 1 : 0);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(host::prefs().getInt(levelMedalKey(b, k)), 0);
    }
}

TEST_F(Progress, RandomUnlocksOpenALeadingRunWithConsistentMedals)
{
    // Fixed seeds make a failure repeatable. The store is kept between seeds, so a shorter run
    // must also close levels that a longer one opened.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        host::Random::seed(seed);
        menu::unlockRandomLevels();
        const int current = host::prefs().getInt(data::keys::currentLevel);
        EXPECT_EQ(host::prefs().getInt(levelUnlockKey(1)), 1);
        EXPECT_EQ(host::prefs().getInt(levelMedalKey(1, 1)), 1);
        for (int b = 1; b <= 30; ++b) {
            // A current level of 9 means that buttons 1 to 10 are open and 11 to 30 are closed.
            const bool open = b <= current + 1;
            EXPECT_EQ(host::prefs().getInt(levelUnlockKey(b)), open ? 1 : 0) << seed << " " << b;
            EXPECT_EQ(host::prefs().getInt(levelMedalKey(b, 1)), open ? 1 : 0);
            if (host::prefs().getInt(levelMedalKey(b, 3)) == 1) {
                EXPECT_EQ(host::prefs().getInt(levelMedalKey(b, 2)), 1);
            }
        }
    }
}

} // namespace
