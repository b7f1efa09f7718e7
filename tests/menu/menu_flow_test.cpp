/*
 * Drives the menu's own state machine: the vertical layout, the sliding arch pages, the quit
 * question, the input type, loading a level, the music level and the videos. The layout has three
 * stops, -1 for the grid, 0 for the start screen and 1 for the arches, and a move takes a second a
 * step. Tests therefore check the target position straight after a press and the panels after
 * enough frames. Those that need stored values before the menu starts make their own MenuGame; the
 * rest share a fixture that has already loaded it.
 */
#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "menu/level_progress.hpp"
#include "menu_fixture.hpp"

namespace {

// The menu is loaded and two frames old when a test body begins, so a key set in the body comes
// too late for the menu's start.
struct MenuFlow : ::testing::Test {
    MenuGame g;
    void SetUp() override
    {
        g.load("Skyvale_Menu_2.0");
        g.frames(2);
    }
    MenuController& m() { return g.menu(); }
    float y(host::CanvasGroup* panel) { return panel->transform().position().y; }
    float pageX(int i) { return m().rectCanvasGroupArchMiddles[static_cast<std::size_t>(i)]->transform().localPosition().x; }
};

TEST_F(MenuFlow, TheFirstFramesPlaceThePanelsAroundTheStartScreen)
{
    // The screen's height: the shown panel is centred at 480, the grid one screen below at -480
    // and the arches one above at 1440.
    const float H = 960;
    EXPECT_EQ(m().fsm, MenuState::SCREEN_START);
    EXPECT_FLOAT_EQ(y(m().canvasGroupStartScreen), 0.5f * H);
    EXPECT_FLOAT_EQ(y(m().canvasGroupSelectLevel), -0.5f * H);
    EXPECT_FLOAT_EQ(y(m().canvasGroupArch), 1.5f * H);
}

TEST_F(MenuFlow, TheArrowsMoveTheLayoutOneSecondAStepAndStopAtTheEnds)
{
    ASSERT_TRUE(g.tap("btDown"));
    EXPECT_EQ(m().startScreenPosition, -1);
    g.seconds(1.1);
    EXPECT_FLOAT_EQ(m().percentUvFromBackground, 0.0f);
    EXPECT_FLOAT_EQ(y(m().canvasGroupSelectLevel), 480);
    EXPECT_FLOAT_EQ(m().backgroundMaterial->getFloat("_ScrollY"), 0);
    g.seconds(0.6); // the down arrow has faded out of use
    EXPECT_FALSE(g.button("btDown").interactable);
    m().downButton(); // at the bottom: a click and nothing else
    EXPECT_EQ(m().startScreenPosition, -1);
    EXPECT_FLOAT_EQ(m().percentUvTargetBackground, 0.0f);

    // Unlike the arch pages, the arrows accept a second press during a move: the target goes from
    // -1 to 1 at once, and the two steps take two seconds.
    m().upButton();
    m().upButton();
    EXPECT_EQ(m().startScreenPosition, 1);
    g.seconds(2.1);
    EXPECT_FLOAT_EQ(y(m().canvasGroupArch), 480);
    // The scroll value is the stop plus one: 0 at the grid, 2 at the arches.
    EXPECT_FLOAT_EQ(m().backgroundMaterial->getFloat("_ScrollY"), 2);
    m().upButton();
    EXPECT_EQ(m().startScreenPosition, 1);
}

TEST_F(MenuFlow, ArchPagesSlideAroundAndRefuseWhileSliding)
{
    ASSERT_EQ(m().rectCanvasGroupArchMiddles.size(), 3u);
    g.seconds(2.1); // the opening fade is over
    m().rightArchButton();
    // The three pages form a ring, so one step to the right takes page 0 from place 0 round to
    // place 2.
    EXPECT_EQ(m().archMiddle0Position, 2);
    EXPECT_TRUE(m().isSelecting);
    m().rightArchButton(); // refused while the slide runs
    m().downButton();      // the arrows too
    EXPECT_EQ(m().archMiddle0Position, 2);
    EXPECT_EQ(m().startScreenPosition, 0);
    g.seconds(1.1);
    EXPECT_FALSE(m().isSelecting);
    // The distance between neighbouring pages in their parent's local units, which is not the 540
    // pixel width of the screen.
    const float W = 1440;
    EXPECT_FLOAT_EQ(pageX(2), 0);
    EXPECT_FLOAT_EQ(pageX(0), -W);
    m().leftArchButton();
    // One step to the left wraps the other way, from 2 back to 0.
    EXPECT_EQ(m().archMiddle0Position, 0);
    g.seconds(1.1);
    EXPECT_FLOAT_EQ(pageX(0), 0);
    EXPECT_FLOAT_EQ(pageX(2), W);
}

TEST_F(MenuFlow, TheBackKeyAsksBeforeQuitting)
{
    g.backKey();
    EXPECT_EQ(m().fsm, MenuState::EXIT_TO_QUIT);
    EXPECT_TRUE(m().canvasGroupQuitYesNo->gameObject().activeInHierarchy());
    ASSERT_TRUE(g.tap("btBackFromQuit"));
    EXPECT_EQ(m().fsm, MenuState::SCREEN_START);
    EXPECT_FALSE(m().canvasGroupQuitYesNo->gameObject().activeInHierarchy());
    EXPECT_FALSE(host::Input::quitRequested());

    g.backKey();
    g.backKey(); // the back key again dismisses it too
    EXPECT_EQ(m().fsm, MenuState::SCREEN_START);
    g.backKey();
    ASSERT_TRUE(g.tap("btQuit"));
    EXPECT_TRUE(host::Input::quitRequested());
}

// The start screen shows no input buttons (the type changes nothing for a player); the
// operations stay, and show the type in a label when one is given.
TEST(MenuInput, InputTypesAreShownClampedAndNotRewritten)
{
    // Stored 0 is shown as 1 and stored 7 as 3, the ends of the range; 2 is shown as it is.
    for (auto [stored, shown] : {std::pair{0, "Input 1"}, {7, "Input 3"}, {2, "Input 2"}}) {
        MenuGame other;
        host::prefs().setInt(data::keys::inputType, stored);
        other.load("Skyvale_Menu_2.0");
        host::Text& label = other.world().create("textInput").addComponent<host::Text>();
        // Attached between the load and the first frame, so that the menu has the label when it
        // first writes the type.
        other.menu().textInput = &label;
        other.frames(1);
        EXPECT_EQ(label.text, shown);
        // Clamping is for display: the store must keep the 0 or the 7 it was given.
        EXPECT_EQ(host::prefs().getInt(data::keys::inputType), stored);
    }
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    EXPECT_EQ(g.object("BtInput3"), nullptr);
    EXPECT_EQ(g.menu().textInput, nullptr);
    g.menu().inputPressed3(); // a missing label is no fault
    EXPECT_EQ(host::prefs().getInt(data::keys::inputType), 3);
    host::Text& label = g.world().create("textInput").addComponent<host::Text>();
    g.menu().textInput = &label;
    g.menu().inputPressed2();
    EXPECT_EQ(host::prefs().getInt(data::keys::inputType), 2);
    EXPECT_EQ(label.text, "Input 2");
}

TEST_F(MenuFlow, QuickPlayLoadsTheStoredLevelOnceWithAPilot)
{
    // 0 stands for no pilot chosen; quick play must replace it with pilot 1.
    host::prefs().setInt(data::keys::currentPERSO, 0);
    ASSERT_TRUE(g.tap("btQuickPlay"));
    m().quickPlayButton(); // a second press while loading does nothing
    EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), 1);
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 0);
    g.seconds(1.5);
    EXPECT_TRUE(m().grPleaseWaitLoading->gameObject().activeInHierarchy());
    EXPECT_FALSE(m().tipOfTheDayText->text.empty());
    // After a second and a half the menu is still active under its waiting panel, so the tip can
    // be read; two more seconds must bring the level.
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale_Menu_2.0");
    g.seconds(2);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale2.0");
}

TEST(MenuMusic, MusicSwitchedOffStaysSilentThroughEveryFade)
{
    MenuGame quiet;
    host::prefs().setInt(data::keys::SF_MUSIC, 0);
    quiet.load("Skyvale_Menu_2.0");
    // The fixture sets this parameter to 0 before the load, so a reading of -80 has to come from
    // the menu.
    auto level = [] { return *host::audio::Mixer::instance().getFloat("volumeMusicParam"); };
    for (int i = 0; i < 30; ++i) {
        quiet.frames(1);
        EXPECT_FLOAT_EQ(level(), -80);
    }
    quiet.menu().quickPlayButton();
    for (int i = 0; i < 200; ++i) {
        quiet.frames(1);
        // Stops before the check, since the level after a change of scene is not the menu's to
        // keep.
        if (quiet.runtime.scenes().activeName() != "Skyvale_Menu_2.0") break;
        EXPECT_FLOAT_EQ(level(), -80);
    }
}

} // namespace

namespace {

TEST(MenuVideos, TheIntroButtonPlaysItAndTheSoundComesBack)
{
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.frames(2);
    MenuController& m = g.menu();
    ASSERT_TRUE(g.tap("btVideoIntro"));
    EXPECT_TRUE(host::video::Screen::instance().playing());
    // The target is back at the normal music level while the current volume starts near silence,
    // so the sound rises gradually instead of jumping.
    EXPECT_FLOAT_EQ(m.audioMixerVolumeTarget, MenuController::MUSIC_LEVEL_DB);
    EXPECT_LT(m.audioMixerVolume, -70); // then it fades back in
    // The limit of 41 * 60 = 2460 frames makes a video that does not end fail the next check
    // rather than hang the test.
    for (int i = 0; i < 41 * 60 && host::video::Screen::instance().playing(); ++i) g.frames(1); // 20 to 40 s
    EXPECT_FALSE(host::video::Screen::instance().playing());
    g.seconds(0.5);
    EXPECT_GT(m.audioMixerVolume, -70);
}

TEST(MenuVideos, AnOpenArchPlaysItsBonusVideo)
{
    MenuGame g;
    // Earns the first kind of medal and neither of the others, written before the load so that the
    // arches are drawn from it.
    menu::unlockLevels(1, 0, 0);
    g.load("Skyvale_Menu_2.0");
    g.frames(2);
    g.menu().upButton();
    g.seconds(1.1);
    EXPECT_FALSE(g.button("btVideoEnd2").interactable); // silver is not earned
    ASSERT_TRUE(g.tap("btVideoEnd1"));
    EXPECT_TRUE(host::video::Screen::instance().playing());
}

} // namespace
