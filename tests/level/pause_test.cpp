/*
 * Checks how a level enters and leaves its pause: the overlay, its confirmations, the stored sound
 * switches, the mixer levels and the reload or menu load that may follow. Each case builds a
 * level, steps it frame by frame through helpers that bring it into play or into a shown pause,
 * then presses controller methods and reads back game state, overlay targets and decibels. The
 * game state, the shown flag, the time scale, the preferences, the mixer and the count of waiting
 * humans are reached globally, so they outlast any one object and the order of steps matters. Some
 * cases instead measure the samples the mixer renders, to tell what is audible from what is merely
 * set.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "common/scene_names.hpp"
#include "host/audio/mixer.hpp"
#include "host/core/log.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "level/pause_overlay.hpp"
#include "ui/pilot_portrait_animator.hpp"
#include "level_fixture.hpp"
#include "scenes/level_scene.hpp"
#include "population/character.hpp"

namespace {

const std::vector<std::string> MAP{
    ".........",
    "....S....",
    "ggggggggg",
};

// A parameter the mixer does not know reads as 999, far from the decibel levels expected here, so
// a misspelt name fails an equality or an upper bound.
float mixerParam(const char* name) { return host::audio::Mixer::instance().getFloat(name).value_or(999); }

// In play with a human still waiting, so that the level goes on.
void intoPlay(LevelScene& scene)
{
    // The level runs its first frame before the count is set, so that whatever its start-up writes
    // to this static comes earlier and cannot undo it.
    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    // The ready countdown ends between 1.9 and 2.1 seconds after the start, as the last test here
    // brackets it, so a shorter wait would still find waitStart.
    scene.seconds(2.1);
    // A failed assertion leaves this helper only; the test that called it goes on.
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
}

void intoPause(LevelScene& scene)
{
    intoPlay(scene);
    scene.backKey();
    // The state is Pause while the overlay slides in and becomes Pausing once it is shown; 0.6 s
    // covers the slide.
    scene.seconds(0.6);
    ASSERT_EQ(LevelController::gameState, GameState::Pausing);
}

// Hands the application's pause notice straight to the live components. The tests run one more
// frame before they read the game state.
void appPause(LevelScene& scene)
{
    scene.runtime.world().forEachLive([](host::Component& c) { c.onApplicationPause(true); });
}

struct PauseTest : ::testing::Test {
    // The count is static and would carry over into the next test. A destructor clears it even
    // when an assertion ends the test early.
    ~PauseTest() override { Character::humanAloneInLevelCount = 0; }
};

TEST_F(PauseTest, TheSoundAndMusicSwitchesToggleTheStoredValueAndTheirPicture)
{
    // Anything but a stored 0 counts as on, an absent key included. A stray 2 therefore goes to 0
    // on the first press and to 1 on the second, not back to 2.
    const struct {
        const char* name;
        std::optional<int> stored;
        int afterOnePress, afterTwo;
    } cases[] = {
        {"on", 1, 0, 1},
        {"absent", std::nullopt, 0, 1},
        {"stray 2", 2, 0, 1},
        {"off", 0, 1, 0},
    };
    for (const auto& c : cases) {
        LevelScene scene(MAP);
        scene.frames(1);
        LevelController& e = scene.controller();
        // The values are stored after the level's first frame, so the presses have to go by the
        // store as it stands when they come.
        for (std::string_view key : {data::keys::SF_SOUND, data::keys::SF_MUSIC}) {
            if (c.stored) host::prefs().setInt(key, *c.stored);
            else host::prefs().deleteKey(key);
        }
        e.sounClickedButton();
        e.musicClickedButton();
        EXPECT_EQ(host::prefs().getInt(data::keys::SF_SOUND), c.afterOnePress) << c.name;
        EXPECT_EQ(host::prefs().getInt(data::keys::SF_MUSIC), c.afterOnePress) << c.name;
        EXPECT_EQ(e.soundButtonImage->sprite.texture, (c.afterOnePress == 1 ? e.soundOnSprite : e.soundOffSprite).texture) << c.name;
        EXPECT_FLOAT_EQ(e.audioMixerVolumeFromPauseFX, c.afterOnePress == 1 ? 0 : -80) << c.name;
        EXPECT_FLOAT_EQ(e.audioMixerVolumeFromPauseMUSIC, c.afterOnePress == 1 ? 0 : -80) << c.name;
        e.sounClickedButton();
        EXPECT_EQ(host::prefs().getInt(data::keys::SF_SOUND), c.afterTwo) << c.name;
    }
}

TEST_F(PauseTest, MusicSwitchedOffBeforeTheLevelStaysSilentWhileEffectsFadeIn)
{
    LevelScene scene(MAP);
    host::prefs().setInt(data::keys::SF_MUSIC, 0);
    host::prefs().setInt(data::keys::SF_SOUND, 1);
    scene.runtime.scenes().load("Skyvale2.0"); // the switches are read as the scene starts
    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    scene.seconds(1);
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), -80);
    // Taken while the start fade is still rising, as the reference that the level three seconds
    // later must exceed.
    const float fxEarly = mixerParam("volumeFXParam");
    scene.seconds(3);
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), -80);
    EXPECT_GT(mixerParam("volumeFXParam"), fxEarly);
    EXPECT_GT(mixerParam("volumeFXParam"), -20);
}

TEST_F(PauseTest, PausingSlidesTheOverlayInThenDucksTheMusicAndSilencesTheEffects)
{
    LevelScene scene(MAP);
    intoPlay(scene);
    scene.backKey();
    // Two frames are enough for the key to be acted on but not for the slide to finish, hence
    // Pause and not yet Pausing.
    scene.frames(2);
    LevelController& e = scene.controller();
    EXPECT_EQ(LevelController::gameState, GameState::Pause);
    // World time stands still, yet the overlay is fully shown 0.6 s further on, so its slide
    // cannot depend on scaled time.
    EXPECT_EQ(host::Time::timeScale(), 0);
    EXPECT_TRUE(e.hudPause->activeSelf());
    EXPECT_TRUE(e.pauseGroup->gameObject().activeSelf());
    EXPECT_FALSE(e.confirmReplayGroup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetAll, 1);
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetBKGquit, 0.7f);
    scene.seconds(0.6);
    EXPECT_TRUE(LevelController::isShown);
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    // The pilot flying the level shows beside the title.
    auto* portrait = scene.runtime.world().findComponent<PilotPortraitAnimator>();
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->idPilot, 1);
    EXPECT_EQ(portrait->gameObject().getComponent<host::Image>()->sprite.texture, portrait->sprites1.at(0).texture);
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), -20);
    EXPECT_FLOAT_EQ(mixerParam("volumeFXParam"), -80);

    e.hud->resumePlay(); // the overlay's resume button
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::UnPause);
    // Waits at most 60 frames for the overlay to leave and stops at the first frame out of
    // UnPause, so the volumes below are read just as play returns.
    for (int i = 0; i < 60 && LevelController::gameState == GameState::UnPause; ++i) scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::Playing);
    EXPECT_EQ(host::Time::timeScale(), 1);
    EXPECT_FALSE(e.hudPause->activeSelf());
    // Compared with the levels the controller kept, not with fixed figures, because the start fade
    // was still under way when the pause came.
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), e.oldVolumeMusic); // back where it was
    EXPECT_FLOAT_EQ(mixerParam("volumeFXParam"), e.oldVolumeFX);
}

// What the mixer renders over the next frames, measured as a player would hear it: the loudest
// stretch of `window` seconds, in root mean square.
struct Listening {
    // Held by reference: the level must outlive the listener.
    LevelScene& scene;
    explicit Listening(LevelScene& s) : scene(s)
    {
        // The mixer renders one block per frame through this hook, which is what loudest()
        // collects. It captures nothing, so it may stay installed after the listener is gone.
        scene.runtime.hooks().audio = [](double seconds) { host::audio::Mixer::instance().update(seconds); };
    }
    // Steps the level itself, so listening also moves the game on by that time. The half added
    // before the cast rounds to the nearest frame: 0.7 s gives 42 frames even if the product falls
    // just under 42. A recording shorter than one window returns 0.
    double loudest(double seconds, double window = 0.05)
    {
        std::vector<float> left;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            scene.frames(1);
            const auto block = host::audio::Mixer::instance().lastBlock();
            // Samples are interleaved by channel; stepping by the channel count keeps the first
            // one only.
            for (std::size_t k = 0; k < block.size(); k += host::audio::kOutputChannels) left.push_back(block[k]);
        }
        const auto span = static_cast<std::size_t>(window * host::audio::kOutputSampleRate);
        double best = 0;
        // Windows overlap by half, so a short sound cut by the edge of one window lies better
        // inside the next. The window must hold at least two samples for the step to advance, and
        // a tail too short for a whole window is not measured.
        for (std::size_t from = 0; from + span <= left.size(); from += span / 2) {
            double sum = 0;
            for (std::size_t k = from; k < from + span; ++k) sum += static_cast<double>(left[k]) * left[k];
            best = std::max(best, std::sqrt(sum / static_cast<double>(span)));
        }
        return best;
    }
};

// Linear amplitudes: 0.01 is 40 dB below full scale and 1e-4 is 80 dB below. The wide gap keeps a
// faint remainder from passing as either.
constexpr double HEARD = 0.01, SILENT = 1e-4;

// The level with its music switched off, so that only the sounds under test are heard.
void withoutMusic(LevelScene& scene, int soundSwitch)
{
    host::prefs().setInt(data::keys::SF_MUSIC, 0);
    host::prefs().setInt(data::keys::SF_SOUND, soundSwitch);
    scene.runtime.scenes().load("Skyvale2.0");
}

TEST_F(PauseTest, TheOverlaysClicksAndThePilotsVoiceAreHeardWhileTheWorldIsSilenced)
{
    LevelScene scene(MAP);
    withoutMusic(scene, 1);
    Listening ear(scene);
    intoPlay(scene);
    scene.backKey();
    scene.frames(1);
    const double voice = ear.loudest(0.7); // the pilot's voice, through the overlay's slide
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_GT(voice, HEARD);
    // The voice was heard although this parameter ends at -80, so the overlay's own sounds do not
    // hang on it.
    EXPECT_FLOAT_EQ(mixerParam("volumeFXParam"), -80); // the engine and the characters stay silent
    // Half a second of silence shows that the voice has ended, so what is heard after each press
    // below is that press's own sound.
    EXPECT_LT(ear.loudest(0.5), SILENT);
    LevelController& e = scene.controller();
    // The order counts: each cancel closes the confirmation opened just before it.
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"replay", [&e] { e.replayButton(); }},
        {"cancel", [&e] { e.replayCancelledButton(); }},
        {"main menu", [&e] { e.mainMenuButton(); }},
        {"cancel the menu", [&e] { e.mainMenuCancelledButton(); }},
    };
    for (const auto& [name, press] : presses) {
        press();
        EXPECT_GT(ear.loudest(0.2), HEARD) << name;
        EXPECT_LT(ear.loudest(0.3), SILENT) << name << " ends";
    }
    e.mainMenuConfirmedButton(); // the click, then the companion's hit 0.8 s later
    EXPECT_GT(ear.loudest(0.2), HEARD);
    // Listened to and discarded: 0.2 + 0.5 puts the next stretch at 0.7 to 1.1 s after the press,
    // on both sides of the hit at 0.8 s.
    ear.loudest(0.5);
    EXPECT_GT(ear.loudest(0.4), HEARD) << "the companion's hit";
}

TEST_F(PauseTest, WithTheSoundSwitchedOffThePauseIsSilentToo)
{
    LevelScene scene(MAP);
    withoutMusic(scene, 0);
    Listening ear(scene);
    intoPlay(scene);
    scene.backKey();
    scene.frames(1);
    // One second more than covers the 0.7 s in which the previous test hears the voice, so the
    // silence comes from the switch and not from listening too early.
    EXPECT_LT(ear.loudest(1), SILENT);
    scene.controller().replayButton();
    EXPECT_LT(ear.loudest(0.3), SILENT);
}

// The music is ducked while paused and is back at once, at its own level, when play resumes.
TEST_F(PauseTest, TheMusicComesBackAtItsLevelAsSoonAsPlayResumes)
{
    LevelScene scene(MAP);
    intoPlay(scene);
    scene.seconds(6); // the start fade is a few decibels short of full level
    LevelController& e = scene.controller();
    const float before = e.audioMixerVolume;
    // The level must stand well above the ducked -20, or a return to it could not be told from
    // staying ducked.
    ASSERT_GT(before, -10);
    ASSERT_FLOAT_EQ(mixerParam("volumeMusicParam"), before);
    scene.backKey();
    scene.seconds(0.6);
    ASSERT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), -20);
    e.hud->resumePlay();
    // Stops at the first frame of Playing, so the ten frames checked next are the very first after
    // resuming.
    for (int i = 0; i < 60 && LevelController::gameState != GameState::Playing; ++i) scene.frames(1);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    for (int i = 0; i < 10; ++i) {
        scene.frames(1);
        // and the start fade goes on from there
        EXPECT_GE(mixerParam("volumeMusicParam"), before) << "frame " << i << " after resuming";
        EXPECT_LE(mixerParam("volumeMusicParam"), 0) << "frame " << i << " after resuming";
    }
}

TEST_F(PauseTest, CancellingAConfirmationSetsItsOwnOverlayTargets)
{
    LevelScene scene(MAP);
    intoPause(scene);
    LevelController& e = scene.controller();
    // No frame runs between the presses and the checks in this test: each button has to set its
    // groups and targets itself, at once.
    e.replayButton();
    EXPECT_TRUE(e.confirmReplayGroup->gameObject().activeSelf());
    EXPECT_FALSE(e.pauseGroup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetBKGquit, 1);
    e.replayCancelledButton();
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetAll, 1);
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetBKGquit, 0.7f);
    e.mainMenuButton();
    EXPECT_TRUE(e.confirmMainMenuGroup->gameObject().activeSelf());
    e.mainMenuCancelledButton();
    // Cancelling the menu leaves the whole overlay's target at 0.7, where cancelling the replay
    // sets it to 1.
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetAll, 0.7f);
    EXPECT_FLOAT_EQ(e.hud->percentAlphaTargetBKGquit, 0.7f);
    EXPECT_TRUE(e.pauseGroup->gameObject().activeSelf());
    EXPECT_FALSE(e.confirmMainMenuGroup->gameObject().activeSelf());
}

TEST_F(PauseTest, TheBackKeyOverAConfirmationCancelsItThenAPlayPressResumesInTwoFrames)
{
    LevelScene scene(MAP);
    intoPause(scene);
    LevelController& e = scene.controller();
    e.replayButton();
    scene.backKey();
    scene.frames(1);
    EXPECT_FALSE(e.confirmReplayGroup->gameObject().activeSelf());
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    e.mainMenuButton();
    e.hud->resumePlay();
    scene.frames(1);
    EXPECT_FALSE(e.confirmMainMenuGroup->gameObject().activeSelf()); // the first frame cancels
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::UnPause); // the flag still set: the next resumes
}

TEST_F(PauseTest, ConfirmingReplayFlinchesTheCompanionAndReloadsTheLevelFrozen)
{
    LevelScene scene(MAP);
    intoPause(scene);
    // Good only until the reload replaces the scene; from there on the controller is fetched
    // again.
    LevelController* first = &scene.controller();
    first->scoreTimeInSec = 3; // nearly out of time
    // A marker in the old world: as long as it can be found, the level has not been replaced.
    scene.runtime.world().create("left behind");
    first->replayButton();
    first->replayConfirmedButton();
    first->replayConfirmedButton(); // a second press starts no second load
    scene.frames(1);
    EXPECT_TRUE(first->hud->isRuzuHit);
    // The load falls between this point, 3.9 s after the confirmation, and the one 0.2 s later,
    // where the marker is gone.
    scene.seconds(2 + 1 + 0.9); // two real seconds, then the panels' fade and most of the notice's
    EXPECT_TRUE(scene.runtime.world().find("left behind"));
    EXPECT_EQ(host::Time::timeScale(), 0); // frozen all along
    EXPECT_TRUE(first->grPleaseWaitLoading->gameObject().activeSelf());
    EXPECT_LT(mixerParam("volumeMusicParam"), -60);
    scene.seconds(0.2);
    EXPECT_FALSE(scene.runtime.world().find("left behind")); // a new level scene
    EXPECT_EQ(scene.runtime.scenes().activeName(), "Skyvale2.0");
    EXPECT_EQ(LevelController::gameState, GameState::waitStart); // built again
    EXPECT_GT(scene.controller().scoreTimeInSec, 10);           // on a full timer
    EXPECT_EQ(host::Time::timeScale(), 1);
    // Its first pause waits for its own overlay again: the old one was left shown.
    EXPECT_FALSE(LevelController::isShown);
    Character::humanAloneInLevelCount = 1;
    scene.seconds(2.2);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    scene.controller().pauseButton();
    // A shown flag left true from the old level would let the state run on to Pausing within these
    // few frames.
    scene.frames(3);
    EXPECT_EQ(LevelController::gameState, GameState::Pause);
}

TEST_F(PauseTest, ConfirmingTheMainMenuUnfreezesTimeAndAMissingMenuLeavesTheLevelStanding)
{
    // Declared ahead of the level, so it records from the level's construction on and is destroyed
    // after it.
    host::LogCapture log;
    // Only the level is registered: the menu is missing.
    LevelScene scene(MAP, LevelScene::LEVEL, 1, [](host::Scenes& s) { s.add(common::LEVEL_SCENE, scenes::buildLevelScene); });
    intoPause(scene);
    LevelController& e = scene.controller();
    scene.runtime.world().create("still here");
    e.mainMenuButton();
    e.mainMenuConfirmedButton();
    scene.frames(1);
    // Unlike the confirmed replay, which keeps time at 0 until the new level stands, leaving for
    // the menu sets it running on the next frame.
    EXPECT_EQ(host::Time::timeScale(), 1);
    EXPECT_TRUE(e.hud->isRuzuHit);
    scene.seconds(0.8 + 2);
    EXPECT_TRUE(e.avoidRepeat);
    e.mainMenuConfirmedButton(); // pressed again while leaving: no second load
    scene.seconds(4);
    EXPECT_TRUE(log.containsError("Skyvale_Menu_2.0"));
    // The menu is not there: the level stays, paused, as it was before the confirmation.
    EXPECT_TRUE(scene.runtime.world().find("still here"));
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_EQ(host::Time::timeScale(), 0);
    EXPECT_TRUE(e.avoidRepeat);
    // The check above proves at least one error about the menu; counting the lines shows that the
    // second press added none.
    EXPECT_EQ(std::ranges::count_if(log.lines(), [](const host::LogCapture::Line& l) {
                  return l.error() && l.text.find("Skyvale_Menu_2.0") != std::string::npos;
              }),
              1); // one load was tried
    EXPECT_FALSE(e.grPleaseWaitLoading->gameObject().activeSelf());
    EXPECT_TRUE(e.pauseGroup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(mixerParam("volumeMusicParam"), -20);
}

TEST_F(PauseTest, TheApplicationGoingAwayPausesOnlyDuringPlay)
{
    LevelScene scene(MAP);
    scene.frames(1);
    appPause(scene); // during the ready countdown
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::waitStart);
    intoPause(scene);
    appPause(scene); // while paused
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    // The same button resumes when the overlay is already shown; 0.6 s lets it slide out and play
    // return.
    scene.controller().pauseButton();
    scene.seconds(0.6);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    appPause(scene); // during play
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::Pause);
    // The overlay has to be fully in before the next press, which is meant to resume play.
    scene.seconds(0.6);
    scene.controller().pauseButton();
    scene.seconds(0.6);
    scene.controller().endOfLevel();
    appPause(scene); // once the level has ended
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::waitDebriefStart);
}

TEST_F(PauseTest, ResetStoresTheLowestBestScore)
{
    LevelScene scene(MAP);
    scene.frames(1);
    scene.controller().resetPressed();
    EXPECT_FLOAT_EQ(scene.controller().bestScoreCount, -10000000);
    // The field alone would show only the value in memory; the key shows that it was also written
    // to the store, under this level.
    EXPECT_TRUE(host::prefs().hasKey(data::keys::BESTSCORE(LevelScene::LEVEL)));
}

} // namespace

namespace {

// Steps through the countdown by hand because intoPlay would run past it. The touchdown is counted
// while waiting, and the count is back at 0 once play begins.
TEST(LevelStates, TheShipSettlingOntoItsStartDuringTheCountdownIsNoLandingNorHit)
{
    LevelScene scene({".....", "..S..", "ggggg"});
    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    scene.seconds(1.9);
    ASSERT_EQ(LevelController::gameState, GameState::waitStart);
    EXPECT_GT(scene.controller().landingCount, 0); // it did touch down
    scene.seconds(0.2);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    EXPECT_EQ(scene.controller().landingCount, 0);
    EXPECT_EQ(scene.controller().hitCount, 0);
    // This test has no fixture to clear the static count, so it does so itself.
    Character::humanAloneInLevelCount = 0;
}

} // namespace
