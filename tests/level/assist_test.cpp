// Assist in the level: a slower game, a longer clock, and the mark an assisted play leaves.

#include <gtest/gtest.h>

#include "data/assist.hpp"
#include "host/render/display.hpp"
#include "host/ui/interface.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"

namespace {

// Plays a small level frame by frame and compares what the assist settings do to frame counts, the
// level clock and the stored records. WithAssist sets the run's settings and undoes them at the
// end of its scope, so it is built before the scene that plays with them. intoPlay then steps that
// scene until the controller reports Playing. The human count, time scale and input are shared by
// the whole process, so what a test changes must be put back before the next one. The last test
// leaves assist alone and checks the play and clear counts.
const std::vector<std::string> SMALL_MAP{
    ".........",
    "###......",
    ".........",
    "....S....",
    "ggggggggg",
};

// The level plays with these settings, as a run of its own would; the store is left alone.
struct WithAssist {
    explicit WithAssist(data::Assist a) { data::Assist::forRun() = a; }
    ~WithAssist()
    {
        data::Assist::forRun().reset();
        host::Time::setTimeScale(1);
        Character::humanAloneInLevelCount = 0;
    }
};

// Into play, a human still waiting so that the level does not clear.
void intoPlay(LevelScene& scene)
{
    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    // The bound turns a level that never starts into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 600 && LevelController::gameState != GameState::Playing; ++i) scene.frames(1);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
}

struct Measured {
    int clockFrames;  // for the clock to lose three seconds
    int flightFrames; // for the ship, thrusting straight up, to rise 60 units
};

Measured measure(int speedPercent)
{
    // Declared before the scene, so the setting is in place while the level is built and is undone
    // only after the scene is gone.
    WithAssist assist({.speedPercent = speedPercent});
    LevelScene scene(SMALL_MAP);
    auto display = host::Display::headless();
    display->install(scene.runtime);
    host::showInterface(*display, scene.runtime);
    intoPlay(scene);
    Measured m{};
    LevelController& e = scene.controller();
    const float clock = e.scoreTimeInSec;
    while (clock - e.scoreTimeInSec < 3 && m.clockFrames < 2000) {
        scene.frames(1);
        ++m.clockFrames;
    }
    // Read after the clock loop, during which nothing is pressed, so the rise is counted from
    // where the ship is when the thrust begins.
    const float ground = e.pl->transform().position().y;
    auto& input = host::Input::state();
    while (e.pl->transform().position().y < ground + 60 && m.flightFrames < 2000) {
        // The press is given anew before each frame, at the middle of the screen, so that the
        // thrust has no sideways part.
        input.press({static_cast<float>(input.screenWidth) / 2, static_cast<float>(input.screenHeight) / 2});
        scene.frames(1);
        ++m.flightFrames;
    }
    // The input state outlives this scene; a press left down would carry over into the next
    // measurement.
    input.release();
    return m;
}

TEST(AssistSpeed, AtHalfSpeedTheClockAndTheFlightTakeTwiceTheFrames)
{
    const Measured full = measure(100), half = measure(50);
    // More than 10 frames makes the ratio meaningful against the tolerance, and fewer than 2000
    // shows that the height was reached and not the loop's cap.
    ASSERT_GT(full.flightFrames, 10);
    ASSERT_LT(full.flightFrames, 2000);
    // With 180 frames at full speed, half speed may take 358 to 362.
    EXPECT_NEAR(half.clockFrames, 2 * full.clockFrames, 2) << full.clockFrames;
    EXPECT_NEAR(half.flightFrames, 2 * full.flightFrames, 3) << full.flightFrames;
}

TEST(AssistSpeed, ThePauseStillStopsTheGameAndResumingGoesBackToTheChosenSpeed)
{
    WithAssist assist({.speedPercent = 70});
    LevelScene scene(SMALL_MAP);
    intoPlay(scene);
    EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.7f);
    scene.backKey();
    scene.seconds(1);
    ASSERT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_EQ(host::Time::timeScale(), 0);
    data::Assist::change({.speedPercent = 50}); // as the pause panel's speed button does
    scene.backKey();
    scene.seconds(1.5);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    // The speed changed during the pause must win: 0.5, neither the 0.7 from before the pause nor
    // a plain 1.
    EXPECT_FLOAT_EQ(host::Time::timeScale(), 0.5f);
}

TEST(AssistTime, MoreTimeGivesEveryClockHalfAsMuchAgainAndCanBeTurnedOnAndOffInThePause)
{
    float plain = 0;
    {
        // The unassisted clock is read in a scope of its own, so this scene is gone before the
        // assisted one is built.
        LevelScene scene(SMALL_MAP);
        scene.frames(1);
        plain = scene.controller().scoreTimeInSec;
    }
    WithAssist assist({.moreTime = true});
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    LevelController& e = scene.controller();
    EXPECT_FLOAT_EQ(e.scoreTimeInSec, plain * 1.5f);

    intoPlay(scene);
    scene.backKey();
    scene.seconds(1);
    ASSERT_EQ(LevelController::gameState, GameState::Pausing);
    const float paused = e.scoreTimeInSec;
    float resumedWith = 0;
    // Catches the clock at the moment play resumes. Read after the 1.5 seconds below, it would
    // already have lost the time played since.
    LevelController::onStateChange = [&](GameState state) {
        if (state == GameState::Playing) resumedWith = e.scoreTimeInSec;
    };
    data::Assist::change({});
    scene.backKey();
    scene.seconds(1.5);
    // The callback refers to locals of this test, so it is removed before the assertion below can
    // return early.
    LevelController::onStateChange = nullptr;
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    // What is taken back is half of the plain clock, not a share of the time left: with a plain
    // clock of 100 that started at 150 and was paused at 148, play resumes with 98.
    EXPECT_FLOAT_EQ(resumedWith, paused - plain * 0.5f) << "the half taken back";
}

TEST(AssistMark, ALevelPlayedWithAnyAssistIsStoredAsAssisted)
{
    const struct {
        const char* name;
        data::Assist assist;
        bool assisted;
    } cases[] = {{"none", {}, false},
                 {"speed", {.speedPercent = 90}, true},
                 {"time", {.moreTime = true}, true},
                 {"gentle", {.gentle = true}, true}};
    for (const auto& c : cases) {
        WithAssist assist(c.assist);
        LevelScene scene(SMALL_MAP); // nothing to do: clear at once
        scene.frames(1);
        for (int i = 0; i < 3000 && LevelController::gameState != GameState::None; ++i) scene.frames(1);
        ASSERT_EQ(LevelController::gameState, GameState::None) << c.name;
        EXPECT_EQ(host::prefs().getInt(data::keys::assistedRun(LevelScene::LEVEL)), c.assisted ? 1 : 0) << c.name;
        // The unassisted case must have the key too, so its 0 is a value that was written.
        EXPECT_TRUE(host::prefs().hasKey(data::keys::assistedRun(LevelScene::LEVEL))) << c.name;
    }
}

TEST(AssistMark, TurningAssistOnInThePauseMarksThePlayEvenWhenItIsTurnedOffAgain)
{
    WithAssist assist({});
    LevelScene scene(SMALL_MAP);
    intoPlay(scene);
    scene.backKey();
    scene.seconds(1);
    data::Assist::change({.gentle = true});
    scene.backKey();
    scene.seconds(1.5);
    scene.backKey();
    scene.seconds(1);
    data::Assist::change({});
    scene.backKey();
    scene.seconds(1.5);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    // Assist is off again by now, so the flag has to remember the stretch played with it and
    // cannot be worked out from the current settings.
    EXPECT_TRUE(scene.controller().assisted);
}

} // namespace

namespace {

TEST(LevelRecords, EveryPlayThatEndsCountsAndAClearAlsoCountsAsCleared)
{
    auto playTo = [](bool clear) {
        LevelScene scene(SMALL_MAP);
        auto& p = host::prefs();
        // Starting from 4 and 2 shows that the counts are raised by one and not just set: a clear
        // gives 5 and 3, a loss 5 and 2.
        p.setInt(data::keys::timesPlayed(LevelScene::LEVEL), 4);
        p.setInt(data::keys::timesCleared(LevelScene::LEVEL), 2);
        intoPlay(scene);
        // No human waiting ends the play as a clear; otherwise the clock below zero ends it as a
        // loss while one still waits.
        if (clear) Character::humanAloneInLevelCount = 0;
        else scene.controller().scoreTimeInSec = -1;
        for (int i = 0; i < 1000 && LevelController::gameState != GameState::None; ++i) scene.frames(1);
        // After a loss the count is still 1, and no WithAssist is here to reset it.
        Character::humanAloneInLevelCount = 0;
        EXPECT_EQ(p.getInt(data::keys::timesPlayed(LevelScene::LEVEL)), 5) << clear;
        EXPECT_EQ(p.getInt(data::keys::timesCleared(LevelScene::LEVEL)), clear ? 3 : 2) << clear;
    };
    playTo(true);
    playTo(false);
}

} // namespace
