/*
 * Runs the front of the game through real frames: the splash, the intro video over the menu, the
 * sound flags read at launch, and the touches that lead to a level. The video tests pass false to
 * MenuGame to clear the process-wide played flag; the others keep its default of true, so no video
 * covers the buttons they tap. Progress is checked through the active scene, the shared video
 * screen, the captured log and the store.
 */
#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/audio/sound_source.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/ui/text.hpp"
#include "menu/launch_sound_flags.hpp"
#include "menu_fixture.hpp"

namespace {

TEST(IntroVideo, PlaysOnTheFirstVisitOnlyAndOneTaggedObjectStays)
{
    host::LogCapture log;
    MenuGame g(false);
    g.load("Skyvale_Menu_2.0");
    g.frames(2);
    auto& screen = host::video::Screen::instance();
    EXPECT_TRUE(screen.playing());
    EXPECT_FALSE(g.menu().audioLevelMusic->isPlaying());
    // The clip lasts 20 to 40 s: played to its end.
    for (int i = 0; i < 41 * 60 && screen.playing(); ++i) g.frames(1);
    EXPECT_FALSE(screen.playing());
    EXPECT_TRUE(log.contains("Video playback completed."));
    EXPECT_TRUE(g.menu().audioLevelMusic->isPlaying());
    EXPECT_TRUE(IntroVideo::introVideoPlayed);

    // Emptied so that the last check of this test sees messages of the second visit alone.
    log.clear();
    g.load("Skyvale_Menu_2.0"); // back from the debrief, say
    g.frames(1);
    EXPECT_FALSE(screen.playing());
    EXPECT_TRUE(g.menu().audioLevelMusic->isPlaying());
    g.frames(1);
    EXPECT_EQ(g.world().findAllWithTag(IntroVideo::TAG).size(), 1u);
    g.seconds(4);
    EXPECT_FALSE(log.contains("Video playback completed."));
}

TEST(IntroVideo, ATouchSkipsIt)
{
    host::LogCapture log;
    MenuGame g(false);
    g.load("Skyvale_Menu_2.0");
    g.frames(10);
    // The centre of the 540 x 960 screen. The press and its release take one frame each.
    g.pressAt({270, 480});
    g.frames(2);
    EXPECT_FALSE(host::video::Screen::instance().playing());
    EXPECT_TRUE(log.contains("Video playback completed."));
    EXPECT_EQ(g.menu().startScreenPosition, 0); // the touch reached nothing under the video
}

TEST(FirstTime, TheSoundFlagsAreReadWhenTheGameStarts)
{
    // A stored value of -1 means the key is left unset, which must read as off. Both 1 and 2 count
    // as on, so the flag is not a comparison with 1.
    for (auto [stored, on] : {std::pair{-1, false}, {0, false}, {2, true}, {1, true}}) {
        MenuGame g;
        if (stored >= 0) host::prefs().setInt(data::keys::TOGGLESOUND, stored);
        g.load(g.runtime.scenes().names().front());
        g.frames(1);
        EXPECT_EQ(LaunchSoundFlags::isSoundOn, on) << stored;
        EXPECT_FALSE(LaunchSoundFlags::isMusicOn);
    }
}

TEST(FrontOfTheGame, TheSplashShowsTheTitleAndChimesAtOnce)
{
    MenuGame g;
    g.load("Skyvale_Splash");
    g.frames(1);
    host::GameObject* title = g.object("txtTitle");
    ASSERT_TRUE(title && title->activeInHierarchy());
    EXPECT_EQ(title->getComponent<host::Text>()->text, "SKYVALE");
    EXPECT_GT(title->getComponent<host::Text>()->color.a, 0.99f); // shown from the first frame
    host::GameObject* chime = g.object("audioSplash");
    ASSERT_TRUE(chime);
    const host::audio::Source& s = chime->getComponent<host::audio::SoundSource>()->source;
    EXPECT_TRUE(s.isPlaying());
    ASSERT_TRUE(s.clip());
    EXPECT_LT(s.clip()->duration(), 2.0); // a short sound
}

// A plain start: splash, menu, level 1, a pilot, play.
TEST(FrontOfTheGame, FromTheSplashToTheLevelByTouches)
{
    MenuGame g;
    ASSERT_EQ(g.runtime.scenes().names().front(), "Skyvale_Splash");
    g.load(g.runtime.scenes().names().front());
    // 234 frames, then 12 more below: the change of scene must fall between them, about four
    // seconds after the load.
    g.seconds(3.9);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale_Splash");
    g.seconds(0.2);
    ASSERT_EQ(g.runtime.scenes().activeName(), "Skyvale_Menu_2.0");
    g.frames(1);
    EXPECT_FALSE(g.tap("btLevel1")); // below the screen until the layout moves down
    ASSERT_TRUE(g.tap("btDown"));
    // The layout takes one second to move a step, so the grid is at rest when its button is
    // tapped.
    g.seconds(1.1);
    ASSERT_TRUE(g.tap("btLevel1"));
    ASSERT_NE(g.dialog(), nullptr);
    ASSERT_TRUE(g.tap("btSelectShip1"));
    ASSERT_TRUE(g.tap("btPlay"));
    g.seconds(1.2);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale2.0");
    // Levels are stored from 0, so "btLevel1" gives 0; pilots are stored from 1.
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 0);
    EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), 1);
}

} // namespace
