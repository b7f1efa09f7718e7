/*
 * Steps an Input::State by hand, with beginFrame between frames, to show what takeNewTouches
 * hides. A press made in the current frame disappears together with its later release, while one
 * from an earlier frame stays held and still gets its release.
 */
#include <gtest/gtest.h>

#include "host/input/input.hpp"

using host::Input;

namespace {

TEST(TakenTouches, ANewPressIsHiddenAndItsReleaseNeverArrives)
{
    Input::State s;
    s.press({10, 20});
    s.takeNewTouches();
    EXPECT_FALSE(s.down);
    EXPECT_FALSE(s.held);
    s.beginFrame();
    s.release();
    EXPECT_FALSE(s.up);
}

TEST(TakenTouches, APressFromAnEarlierFrameIsLeftToTheGame)
{
    Input::State s;
    s.press({10, 20});
    s.beginFrame();
    s.takeNewTouches();
    EXPECT_TRUE(s.held);
    s.release();
    EXPECT_TRUE(s.up);
}

TEST(TakenTouches, TheBackKeyIsTaken)
{
    Input::State s;
    s.pressBack();
    s.takeNewTouches();
    EXPECT_FALSE(s.back);
}

TEST(TakenTouches, TheNextPressIsTheGamesAgain)
{
    Input::State s;
    s.press({10, 20});
    s.takeNewTouches();
    s.beginFrame();
    s.release();
    s.beginFrame();
    s.press({30, 40});
    EXPECT_TRUE(s.down);
    EXPECT_TRUE(s.held);
}

} // namespace
