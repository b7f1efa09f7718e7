// Every scene of the game, in every language and at two screen sizes, drawn and read for texts
// that overflow, overlap or cannot be read. SKYVALE_SHOTS=DIR keeps each picture checked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/scene_names.hpp"
#include "host/core/time.hpp"
#include "host/ui/text.hpp"
#include "data/keys.hpp"
#include "debrief/gauge_float.hpp"
#include "debrief/debrief_controller.hpp"
#include "level/pause_overlay.hpp"
#include "level/level_controller.hpp"
#include "menu/menu_texts.hpp"
#include "menu/menu_fixture.hpp"
#include "population/character.hpp"
#include "population/coin.hpp"
#include "population/points_popup.hpp"
#include "screens/text_check.hpp"
#include "ui/text_typer.hpp"

namespace {

// Plays one game per language and screen size through its scenes, reading the texts of each
// picture on the way. A Screen is the parameter that sets both. The stages run in a fixed order
// and share one game and one store of prefs: several start from the page or scene the stage before
// left open, so moving a call can break the next one. Each stage steps the game to a moment worth
// reading and calls look(), which gathers what it finds in faults, and the test reports them all
// at the end.
struct Screen {
    const char* language;
    int width, height;
};

// Gives "en_540x960", for instance. It names both the test and its saved pictures, so it keeps to
// letters, digits and underscores, as gtest asks of parameter names.
std::string nameOf(const Screen& s) { return std::string(s.language) + "_" + std::to_string(s.width) + "x" + std::to_string(s.height); }
void PrintTo(const Screen& s, std::ostream* os) { *os << nameOf(s); }

constexpr int LEVEL_IN_PLAY = 3;   // zombies, a hook and a barn
constexpr int NIGHT_LEVEL = 19;    // moonlight over the forest
constexpr int DEBRIEF_LEVEL = 4;
constexpr double PULSE_STEP = 0.25; // the start screen's pulse is read at four points of a second
constexpr int PULSE_SAMPLES = 4;

class Screens : public ::testing::TestWithParam<Screen> {
protected:
    MenuGame g{true, GetParam().width, GetParam().height};
    std::vector<std::string> faults;
    // Holds the game's own render hook while the runtime's is empty; look() puts it back for a
    // single frame.
    std::function<void()> drawHook;

    void SetUp() override
    {
        host::Input::state().language = GetParam().language;
        host::Input::state().screenWidth = GetParam().width;
        host::Input::state().screenHeight = GetParam().height;
        // These are static and outlive a test, so a value left by an earlier one would carry over
        // into this one.
        GaugeFloat::moderationMoveY = GaugeFloat::moderationMovePercentY = 0;
        drawHook = g.runtime.hooks().render;
        g.runtime.hooks().render = nullptr; // frames run undrawn until a picture is read
        openSomeLevels();
    }
    // Runs even when a stage has failed. Both values belong to the process, not to g, so the next
    // language would otherwise start with them as the last scene left them.
    void TearDown() override
    {
        Character::humanAloneInLevelCount = 0;
        host::Time::setTimeScale(1);
    }

    static void openSomeLevels()
    {
        auto& p = host::prefs();
        for (int b = 1; b <= 6; ++b) p.setInt(data::keys::levelUnlockKey(b), 1);
        // Medals thin out by level: three for levels 1 and 2, two for level 3, one for level 4.
        // Levels 5 and 6 are unlocked with none, so the grid shows several states at once.
        for (int b = 1; b <= 4; ++b)
            for (int k = 1; k <= 5 - b && k <= 3; ++k) p.setInt(data::keys::levelMedalKey(b, k), 1);
    }

    // Draws a frame and reads it; `what` names the screen in the faults.
    void look(const std::string& what)
    {
        // The hook must be back before the frame runs, and the capture must come after it, or the
        // picture read would be an older one.
        g.runtime.hooks().render = drawHook;
        g.frames(1);
        g.runtime.hooks().render = nullptr;
        const host::Texture frame = g.display->target().capture();
        for (const std::string& f : textFaults(g.world(), frame)) faults.push_back(what + ": " + f);
        if (const char* dir = std::getenv("SKYVALE_SHOTS")) {
            std::filesystem::create_directories(dir);
            // "pilot 1" becomes "en_540x960_pilot_1.png". Two looks with the same name in one test
            // would overwrite each other's picture.
            std::string file = nameOf(GetParam()) + "_" + what + ".png";
            std::replace(file.begin(), file.end(), ' ', '_');
            host::savePng(frame, std::filesystem::path(dir) / file);
        }
    }

    MenuController& menu() { return g.menu(); }
    // Needs a level scene loaded, since the found component is dereferenced at once. It is looked
    // up on each call because every load brings a new scene.
    LevelController& level() { return *g.world().findComponent<LevelController>(); }

    // The splash once its loading label has typed itself out whole and faded fully in.
    void splash()
    {
        g.load(common::SPLASH_SCENE);
        g.frames(1);
        auto* typer = g.world().findComponent<TextTyper>();
        ASSERT_TRUE(typer && typer->textComp);
        const host::Text& loading = *typer->textComp;
        const std::string whole(menu::PLEASE_WAIT.in(menu::deviceLanguage()));
        const auto shownWhole = [&] { return loading.text == whole && loading.color.a >= 0.95f; };
        while (g.runtime.scenes().activeName() == common::SPLASH_SCENE && !shownWhole()) g.frames(1);
        // The loop also ends when the splash gives way to another scene. The scene name is tested
        // first there, so the label is not read after that, and this check then fails the stage
        // instead of reading the wrong screen.
        ASSERT_EQ(g.runtime.scenes().activeName(), common::SPLASH_SCENE);
        look("splash");
    }

    void startScreen()
    {
        g.load(common::MENU_SCENE);
        g.seconds(2.2);
        for (int i = 0; i < PULSE_SAMPLES; ++i) {
            look("start screen " + std::to_string(i));
            g.seconds(PULSE_STEP);
        }
    }

    // Opened from the start screen (and from the pause), closed again.
    void assistPanel(const std::string& where)
    {
        ASSERT_TRUE(g.tap("btAssist")) << where;
        g.frames(2);
        look("assist panel " + where);
        ASSERT_TRUE(g.tap("btAssistClose")) << where;
        g.frames(2);
    }

    // Over a store with some figures in it (one level's medals and best won with assist), at
    // its top and scrolled to its foot.
    void recordsPage()
    {
        // Levels 0 to 3 get rising figures, with scores of 120, 217, 314 and 411, so widths vary
        // from row to row. Nothing here removes them, so later stages run over the same store.
        auto& p = host::prefs();
        for (int level = 0; level < 4; ++level) {
            p.setInt(data::keys::scoreTotal(level), 120 + 97 * level);
            p.setInt(data::keys::mostSecondsLeft(level), 35 + 20 * level);
            p.setInt(data::keys::timesPlayed(level), 3 + level);
            p.setInt(data::keys::timesCleared(level), 2 + level);
        }
        p.setInt(data::keys::assistedScoreTotal(4), 180);
        p.setInt(data::keys::assistedMedal(5, 1), 1);
        p.setInt(data::keys::timesPlayed(4), 12);
        p.setInt(data::keys::timesCleared(4), 1);
        ASSERT_TRUE(g.tap("btRecords"));
        g.frames(2);
        look("records page");
        ASSERT_TRUE(g.tap("btRecordsDown"));
        ASSERT_TRUE(g.tap("btRecordsDown"));
        ASSERT_TRUE(g.tap("btRecordsDown"));
        ASSERT_TRUE(g.tap("btRecordsDown"));
        g.frames(2);
        look("records page at its foot");
        ASSERT_TRUE(g.tap("btRecordsClose"));
        g.frames(2);
    }

    void levelGrid()
    {
        // Starts from the start screen and leaves the grid open for archPage().
        menu().downButton();
        g.seconds(1.6);
        look("level grid");
    }

    void archPage()
    {
        // Comes from the level grid, so it takes two steps up to reach the arch page, then one
        // down for pilotDialog(). Each wait lets a move finish before the next button.
        menu().upButton();
        g.seconds(1.2);
        menu().upButton();
        g.seconds(1.6);
        look("arch page");
        menu().downButton();
        g.seconds(1.2);
    }

    void pilotDialog()
    {
        menu().selectLevelButton(1);
        g.seconds(1.5);
        PilotDialog* d = g.dialog();
        ASSERT_TRUE(d);
        for (int pilot = 1; pilot <= menu::PILOT_COUNT; ++pilot) {
            d->selectShipButton(pilot);
            // Waits for the pilot's chatter to end so that its whole text is read. The 900 frames
            // are a cap: chatter that never ends cannot hang the test, and the picture is taken
            // anyway.
            for (int i = 0; i < 900 && d->chatter; ++i) g.frames(1);
            g.seconds(0.6);
            look("pilot " + std::to_string(pilot));
        }
        for (int skill = 0; skill < menu::SKILL_COUNT; ++skill) {
            d->selectSkillNoInfoButton(skill);
            g.frames(2);
            look("skill " + std::to_string(skill) + " described");
        }
        d->selectSkillInfoButton(0);
    }

    void intoLevel(int number)
    {
        // The level to play is passed through the store, so it is written before the scene loads.
        host::prefs().setInt(data::keys::currentLevel, number);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        g.load(common::LEVEL_SCENE);
        g.frames(1);
    }

    // The start card with the mission while "Ready!" counts in, then the counts in play.
    void levelInPlay()
    {
        intoLevel(LEVEL_IN_PLAY);
        // The card is read about 1.9 seconds in and play at about 3, which is also how long the
        // night and tutorial stages wait.
        g.seconds(1.9);
        look("start card");
        g.seconds(1.1);
        look("level in play");
    }

    void pausePanels()
    {
        // Needs the level that levelInPlay() left running. The restart question is cancelled to
        // get back to the pause, while the menu question stays open because the next stage loads a
        // new level.
        g.backKey();
        g.seconds(0.8);
        look("pause");
        assistPanel("in the pause");
        level().replayButton();
        g.seconds(0.8);
        look("restart confirmation");
        level().replayCancelledButton();
        g.seconds(0.8);
        level().mainMenuButton();
        g.seconds(0.8);
        look("menu confirmation");
    }

    // A point pop-up over the darkest of the levels.
    void nightPopUp()
    {
        intoLevel(NIGHT_LEVEL);
        g.seconds(3);
        LevelController& e = level();
        // The pop-up is built from the template of a coin in the level, so the chosen level must
        // hold at least one coin.
        auto* c = g.world().findComponent<Coin>();
        ASSERT_TRUE(e.pl && c && c->valueFeedbackTemplate);
        PointsPopup::create(*c->valueFeedbackTemplate, e.pl->transform().position() + host::Vec3{0, 60, 0},
                                     LevelController::SCORE_GOLDCOIN);
        g.seconds(0.6); // grown to its full size
        look("night pop-up");
    }

    void tutorial()
    {
        intoLevel(0);
        g.seconds(3);
        look("tutorial");
    }

    void debrief()
    {
        using data::keys::Tally;
        auto& p = host::prefs();
        p.setInt(data::keys::currentLevel, DEBRIEF_LEVEL);
        const std::pair<Tally, int> tallies[] = {{Tally::Human, 12}, {Tally::Animal, 3}, {Tally::ZSprotch, 4},
                                                 {Tally::ZCatch, 2},  {Tally::GoldCoin, 9}, {Tally::ExtraTime, 75},
                                                 {Tally::NoDamage, 0}, {Tally::NoLanding, 0}};
        // Tallies are stored under the level's number before the scene loads. They mix zeros,
        // single digits and two-digit values.
        for (const auto& [tally, v] : tallies) p.setInt(data::keys::tally(tally, DEBRIEF_LEVEL), v);
        g.load(common::DEBRIEF_SCENE);
        g.seconds(4.5);
        look("debrief mid-tally");
        // Steps until the replay button is there and active, which marks the end of the count, for
        // at most 2400 frames. The button may not exist yet, hence the null test.
        for (int i = 0; i < 40 * 60; ++i) {
            auto* o = g.world().find("gotoRePlayFromDebrief");
            if (o && o->activeInHierarchy()) break;
            g.frames(1);
        }
        g.seconds(1);
        look("debrief end");
        // The same level run out of time: its headline under the level's name.
        p.setInt(data::keys::STAGE_CLEAR(DEBRIEF_LEVEL), 0);
        // The tallies stay in the store, so this second load differs from the first by the cleared
        // flag alone.
        g.load(common::DEBRIEF_SCENE);
        g.seconds(2);
        look("debrief timed out");
    }
};

// A failed ASSERT leaves only its own stage, and the stages after it still run.
TEST_P(Screens, EveryTextFitsItsLinesAndBoxOverlapsNothingAndCanBeRead)
{
    splash();
    startScreen();
    assistPanel("from the start screen");
    recordsPage();
    levelGrid();
    archPage();
    pilotDialog();
    levelInPlay();
    pausePanels();
    nightPopUp();
    tutorial();
    debrief();
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

const Screen SCREENS[] = {
    {"en", 540, 960}, {"fr", 540, 960}, {"de", 540, 960}, {"es", 540, 960}, {"pt", 540, 960},
    {"en", 1080, 1920}, {"fr", 1080, 1920}, {"de", 1080, 1920}, {"es", 1080, 1920}, {"pt", 1080, 1920},
};
// Names must be unique, so a language and size pair can be listed only once.
INSTANTIATE_TEST_SUITE_P(AllLanguagesBothSizes, Screens, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
