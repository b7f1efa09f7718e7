/*
 * Drives the debrief screen through the Game fixture and checks what it shows and stores after a
 * level. A test builds a Game, calls debrief with a level and its tallies, then steps time with
 * frames, seconds or untilResults while the lines count up to the total. From there it taps
 * buttons by name and follows DebriefController::state, the stored preferences, the log and the
 * active scene. Tests that leave the screen wait for the results first, because the first medal
 * decides which ways out are open. Small helpers bring up the ship selection panel, pick the
 * advert lines out of the log and count arrivals in the level scene.
 */
#include "debrief_fixture.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include "common/scene_names.hpp"
#include "debrief/medal.hpp"
#include "host/audio/source.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "ui/button_flicker.hpp"

namespace {

using FSM = DebriefController::DebriefState;
using MedalState = Medal::MedalState;

// Level 1's medals stand at 40, 185 and 310.
constexpr int LEVEL = 1;

// False covers both an object that is not found and one hidden by itself or by a parent, so a
// misspelt name passes an EXPECT_FALSE unnoticed. Where absence matters, look the object up and
// assert on the pointer.
bool active(Game& g, const char* name)
{
    auto* o = g.runtime.world().find(name);
    return o && o->activeInHierarchy();
}

// Follows one total from the tallies to each place it ends up: the score field, the stored best,
// the coloured text, the medal flags and keys, the unlock key, the buttons and the medal figures.
// A fresh Game for each case keeps a stored best or medal from leaking into the next one.
TEST(DebriefTally, StoredTalliesGiveExactTotalsMedalsAndKeys)
{
    // A human is worth 20 and a squashed zombie 5, so ten humans and five zombies give 200 + 25 =
    // 225. In the last case the zombie on board takes 20 off, fifteen seconds of extra time add
    // 150 and the two bonuses add 20 each. Fields left out keep their defaults, which earn no
    // bonus: one human alone stays at 20.
    const struct {
        const char* name;
        Tallies tallies;
        int total;
        bool medals[3];
    } cases[] = {
        {"no medal", {.human = 1}, 20, {false, false, false}},
        {"exactly the first", {.human = 2}, 40, {true, false, false}},
        {"exactly the second", {.human = 10, .zombieSquash = 5}, 225, {true, true, false}},
        {"exactly the third", {.human = 18, .zombieSquash = 6}, 390, {true, true, true}},
        {"above the third",
         {.human = 8, .animal = 2, .zombieSquash = 2, .zCatch = 1, .goldCoin = 3, .extraTime = 15, .hits = 0, .landings = 0},
         443,
         {true, true, true}},
    };
    for (const auto& c : cases) {
        Game g;
        // Empties the vibration left by an earlier case, as this state belongs to Input and not to
        // the Game. Without it a medal from the case before could be felt in this one.
        host::Input::takeVibration();
        DebriefController& d = g.debrief(LEVEL, c.tallies);
        g.untilResults();
        ASSERT_TRUE(g.resultsShown()) << c.name;
        EXPECT_EQ(host::Input::takeVibration() > 0, c.medals[0]) << c.name << ": a medal is felt in the hand";
        EXPECT_FLOAT_EQ(d.scoreTotal, static_cast<float>(c.total)) << c.name;
        // No best score is stored beforehand, so the total must be written as it is, whatever its
        // size.
        EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), c.total) << c.name;
        EXPECT_EQ(d.scoreTotalText->text, "<color=#FE0072><size=150>" + std::to_string(c.total) + "</size> <size=60>pts</size></color>")
            << c.name;
        const bool earned[3] = {d.isMedal1, d.isMedal2, d.isMedal3};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(earned[k], c.medals[k]) << c.name << " medal " << k + 1;
            // Medal keys go by button number, which is one above the level: level 1 keeps its
            // medals under button 2.
            EXPECT_EQ(g.stored(data::keys::levelMedalKey(2, k + 1)), c.medals[k] ? 1 : 0) << c.name << " medal " << k + 1;
        }
        EXPECT_EQ(g.stored(data::keys::levelUnlockKey(2)), c.medals[0] ? 1 : 0) << c.name;
        EXPECT_EQ(active(g, "btSelectShip"), c.medals[0]) << c.name;
        EXPECT_TRUE(active(g, "gotoMainMenuFromDebrief")) << c.name;
        // medal 1 is entry 0, medal 2 entry 2, medal 3 entry 1
        g.seconds(3);
        const std::size_t entry[3] = {0, 2, 1};
        // Three seconds after the results an earned medal has left WAIT_SPIN, whichever later
        // state it is in by then. One that was not earned must still be waiting.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d.medalsDebrief[entry[k]]->fsm != MedalState::WAIT_SPIN, c.medals[k]) << c.name << " medal " << k + 1;
    }
}

// The timeline behind the waits: about one second of fade, the humans from 1 to 2 s, the no-hit
// bonus from 2 to 3 s and the extra time from 3 to 5 s. The checks fall at 0.95, 1.05, 2.05, 3.1,
// 4.6 and 5.2 s, just to one side of each change. A new wait shifts all the later ones.
TEST(DebriefTally, TheLinesCountInTheirOrderAndLengths)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 2, .extraTime = 75, .hits = 0});
    g.seconds(0.95);
    EXPECT_EQ(DebriefController::state, FSM::PLAYING);
    EXPECT_FALSE(d.leftLineTexts[2]->gameObject().activeSelf()) << "still fading in";
    g.seconds(0.1);
    ASSERT_TRUE(d.leftLineTexts[2]->gameObject().activeSelf());
    // The two opening tags take 15 + 9 = 24 characters, so the 25th is the first digit of the
    // count. The rest is left out because the number is still rising.
    EXPECT_EQ(d.leftLineTexts[2]->text.substr(0, 25), "<color=#FFFF00><size=60>1") << "the first human at once";
    g.seconds(1);
    // The line has finished its second, so the full text can be compared: two humans at 20 points.
    EXPECT_EQ(d.rightLineTexts[2]->text, "<color=#FE0072><size=60>40</size></color>");
    EXPECT_TRUE(d.leftLineTexts[6]->gameObject().activeSelf()) << "no hit";
    EXPECT_FALSE(d.leftLineTexts[5]->gameObject().activeSelf()) << "a landing: no bonus";
    g.seconds(1.05);
    EXPECT_EQ(d.rightLineTexts[6]->text, "<color=#FE0072><size=60>20</size></color>");
    EXPECT_TRUE(d.leftLineTexts[7]->gameObject().activeSelf());
    g.seconds(1.5);
    EXPECT_FALSE(g.resultsShown()) << "the extra time counts for two seconds";
    g.seconds(0.6);
    EXPECT_TRUE(g.resultsShown());
    // 40 for the humans, 20 for no hit and 75 x 10 = 750 for the extra time.
    EXPECT_FLOAT_EQ(d.scoreTotal, 810);
    // The left side writes the 75 seconds as minutes and seconds, while the right side carries the
    // points.
    EXPECT_EQ(d.leftLineTexts[7]->text, "<color=#00F8FF><size=60>EXTRA TIME  </size></color><color=#FFFFFF><size=70>01:15</size></color>");
    EXPECT_EQ(d.rightLineTexts[7]->text, "<color=#FE0072><size=60>750</size></color>");
}

// Flying well earns the no-landing and no-hit bonuses; sitting still until the clock runs out
// does not, and the debrief says at once that the time ran out.
TEST(DebriefTally, TheNoLandingAndNoHitBonusesCountOnlyForAClearedStage)
{
    // Both cases bring the same human and the same zero hits and landings, so only the cleared
    // flag differs. Cleared gives 20 + 20 + 20 = 60 and passes the first medal at 40; timed out
    // leaves the human's 20.
    const struct {
        const char* name;
        bool cleared;
        int total;
        bool bonusLines;
    } cases[] = {{"cleared", true, 60, true}, {"timed out", false, 20, false}};
    for (const auto& c : cases) {
        Game g;
        DebriefController& d = g.debrief(LEVEL, {.human = 1, .hits = 0, .landings = 0, .cleared = c.cleared});
        // Read before any time is stepped, because the headline has to stand from the start and
        // not wait for the tally.
        EXPECT_EQ(active(g, "txtTimeUp"), !c.cleared) << c.name;
        g.untilResults();
        ASSERT_TRUE(g.resultsShown()) << c.name;
        EXPECT_FLOAT_EQ(d.scoreTotal, static_cast<float>(c.total)) << c.name;
        EXPECT_EQ(d.leftLineTexts[5]->gameObject().activeSelf(), c.bonusLines) << c.name;
        EXPECT_EQ(d.leftLineTexts[6]->gameObject().activeSelf(), c.bonusLines) << c.name;
        EXPECT_EQ(d.isMedal1, c.cleared) << c.name; // level 1's first medal stands at 40
        // Level n has button n + 1, and its first medal opens the one after that, n + 2. For level
        // 1 this is button 3.
        EXPECT_EQ(g.stored(data::keys::levelUnlockKey(LEVEL + 2)), c.cleared ? 1 : 0) << c.name;
    }
}

TEST(DebriefTally, TheTimeUpHeadlineSpeaksTheDeviceLanguage)
{
    // The comparison is exact, punctuation included. The French headline has U+202F, a narrow
    // no-break space, before its exclamation mark; an ordinary space there would fail.
    const std::pair<const char*, const char*> cases[] = {{"en", "Time's up!"},
                                                         {"fr", "Temps écoulé\u202f!"},
                                                         {"de", "Die Zeit ist um!"},
                                                         {"es", "¡Se acabó el tiempo!"},
                                                         {"pt", "O tempo acabou!"}};
    for (const auto& [language, headline] : cases) {
        Game g(adverts(), language);
        DebriefController& d = g.debrief(LEVEL, {.human = 1, .cleared = false});
        // One frame is stepped before the text is read, so that the headline has had its chance to
        // be filled in.
        g.frames(1);
        ASSERT_NE(d.timeUpText, nullptr);
        EXPECT_EQ(d.timeUpText->text, headline) << language;
        EXPECT_TRUE(active(g, "txtTimeUp")) << language;
    }
}

// The pilot panel's way back to the menu, and the total's unit, as each language writes them.
TEST(DebriefLanguage, ThePanelsMenuButtonAndTheTotalsUnitAreWrittenInTheDeviceLanguage)
{
    const struct {
        const char* language;
        const char* menu;
        const char* unit;
    } cases[] = {{"en", "Menu", "pts"}, {"fr", "Menu", "pts"}, {"de", "Menü", "Pkt."}, {"es", "Menú", "ptos."}, {"pt", "Menu", "pts"}};
    for (const auto& c : cases) {
        Game g(adverts(), c.language);
        DebriefController& d = g.debrief(LEVEL, {.human = 2}); // the first medal: the way on opens
        g.untilResults();
        // Looks for the unit together with its size tags, so that the same letters elsewhere in
        // the text cannot satisfy the check and the total itself does not matter.
        EXPECT_NE(d.scoreTotalText->text.find(std::string("<size=60>") + c.unit + "</size>"), std::string::npos) << c.language;
        ASSERT_TRUE(g.tap("btSelectShip")) << c.language;
        // The swap from the tally to the pilot panel takes a little over two seconds at most. The
        // panel's menu button is looked up after it.
        g.seconds(2.2);
        host::GameObject* menu = g.runtime.world().find("btMainMenuFromInGame");
        ASSERT_NE(menu, nullptr) << c.language;
        EXPECT_EQ(menu->getComponentInChildren<host::Text>()->text, c.menu) << c.language;
    }
}

// Levels 19 and 25 leave the no-landing bonus out between the squashed zombies and no hit.
TEST(DebriefTally, TheShownLinesCloseUpWithoutAnEmptyRow)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 1, .zombieSquash = 2, .hits = 0, .landings = 3});
    const auto rowOf = [&](std::size_t i) { return host::rectOf(d.leftLineTexts[i]->gameObject()).anchoredPosition().y; };
    std::vector<float> authored;
    // The rows have to be recorded before the tally runs, since showing the lines moves them. Read
    // afterwards, the moved positions would be compared with themselves.
    for (std::size_t i = 0; i < d.leftLineTexts.size(); ++i) authored.push_back(rowOf(i));
    g.untilResults();
    ASSERT_TRUE(g.resultsShown());
    // humans, squashed zombies, no hit: the first three rows, in that order, left and right alike
    const std::size_t shown[] = {2, 4, 6};
    for (std::size_t k = 0; k < std::size(shown); ++k) {
        EXPECT_TRUE(d.leftLineTexts[shown[k]]->gameObject().activeSelf()) << shown[k];
        EXPECT_FLOAT_EQ(rowOf(shown[k]), authored[k]) << "line " << shown[k];
        EXPECT_FLOAT_EQ(host::rectOf(d.rightLineTexts[shown[k]]->gameObject()).anchoredPosition().y, authored[k]);
    }
    EXPECT_FALSE(d.leftLineTexts[5]->gameObject().activeSelf());
}

TEST(DebriefTally, NoTallyShowsNoLineAndGoesStraightToTheResults)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {});
    // With nothing to count, only the opening second has to pass.
    g.seconds(1.05);
    EXPECT_TRUE(g.resultsShown());
    for (host::Text* t : d.leftLineTexts) EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), 0);
    // Reading 0 does not prove that anything was written, so the key's presence is checked as
    // well: a zero total is stored too.
    EXPECT_TRUE(g.has(data::keys::scoreTotal(LEVEL)));
    EXPECT_FALSE(d.isMedal1);
}

TEST(DebriefTally, ZombiesOnBoardCountDownwardAndMakeAFigureEach)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.zCatch = 3});
    // The floating object sits two levels below the gauge. The figures are added as the gauge's
    // direct children, so the count is taken here before the tally starts.
    host::GameObject& gauge = *d.tObjectFloating->parent()->parent();
    const std::size_t before = gauge.transform().children().size();
    g.seconds(1.05);
    g.seconds(0.5);
    // Halfway through the count the number is still moving, so only the colour, the size and the
    // minus sign at the very start are compared.
    EXPECT_EQ(d.rightLineTexts[0]->text.find("<color=#FF8400><size=60>-"), 0u);
    g.untilResults();
    // Three zombies on board at 20 points off each, with nothing to set against them.
    EXPECT_FLOAT_EQ(d.scoreTotal, -60);
    EXPECT_EQ(d.rightLineTexts[0]->text, "<color=#FF8400><size=60>-60</size></color>");
    // One new child for each of the three zombies. The difference is compared because the gauge
    // has children of its own from the start.
    EXPECT_EQ(gauge.transform().children().size(), before + 3);
    EXPECT_FLOAT_EQ(d.temoin, 0) << "a negative total leaves the gauge empty";
    // The gauge is held at zero but the stored score is not: the negative total is written as it
    // stands.
    EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), -60);
}

TEST(DebriefMedals, ReadBronzeSilverGoldFromLeftToRight)
{
    Game g;
    // Positions are compared on screen, not by entry, because the controller's medal list holds
    // them in the order 1, 3, 2.
    g.debrief(LEVEL, {});
    g.frames(1);
    const auto x = [&](const char* name) { return g.runtime.world().find(name)->transform().position().x; };
    EXPECT_LT(x("TouchedMedal1"), x("TouchedMedal2"));
    EXPECT_LT(x("TouchedMedal2"), x("TouchedMedal3"));
}

// Damaged stored tallies at the edges of a 32-bit integer count as 0 to 10000, said once in
// the log: the best score stays a sane positive number and no count shows negative.
TEST(DebriefTally, TalliesAtTheInt32EdgeAreClampedOnReadingAndLoggedOnce)
{
    constexpr int MOST = std::numeric_limits<int>::max(), LEAST = std::numeric_limits<int>::min();
    Game g;
    // One count far above the range, one far below and an extra time above it. Multiplying the
    // unclamped maximum by 20 would not fit in an int, so the clamp has to come before the
    // scoring.
    DebriefController& d = g.debrief(5, {.human = MOST, .zCatch = LEAST, .extraTime = MOST});
    EXPECT_EQ(d.TOTAL_HUMAN, 10000);
    EXPECT_EQ(d.TOTAL_ZCATCH, 0);
    EXPECT_EQ(d.TOTAL_EXTRATIME, 10000);
    g.untilResults(60);
    ASSERT_TRUE(g.resultsShown());
    // 200000 + 100000 = 300000. The zombies on board were clamped from the lowest int to 0 and so
    // take nothing off.
    const int expected = 10000 * 20 + 10000 * 10;
    EXPECT_EQ(g.stored(data::keys::scoreTotal(5)), expected);
    EXPECT_FLOAT_EQ(d.scoreTotal, static_cast<float>(expected));
    // Counts the matching error lines: three bad values must share a single line and not log one
    // each.
    EXPECT_EQ(std::ranges::count_if(g.log.lines(), [](const host::LogCapture::Line& l) {
                  return l.error() && l.text.find("Stored tallies beyond 0..10000") != std::string::npos;
              }),
              1);
    // The line gives the raw values next to their keys, with the level number at the end of the
    // key, so the damaged entry can be found in the store after clamping has hidden it on screen.
    EXPECT_TRUE(g.log.containsError("TOTAL_HUMAN5=2147483647"));
    EXPECT_TRUE(g.log.containsError("=-2147483648"));
}

// Two humans make 40 in each case, set against a stored 20, 100 and 40. Only a strictly higher
// total counts as a new best and shows the saved note; an equal one does not.
TEST(DebriefBestScore, IsStoredWhenBeatenAndKeptOtherwise)
{
    const struct {
        const char* name;
        int stored;
        int expected;
        bool newBest;
    } cases[] = {{"beaten", 20, 40, true}, {"higher kept", 100, 100, false}, {"equal not rewritten", 40, 40, false}};
    for (const auto& c : cases) {
        Game g;
        // The old best has to be in the store before debrief runs, since the tally compares
        // against it.
        host::prefs().setInt(data::keys::scoreTotal(LEVEL), c.stored);
        DebriefController& d = g.debrief(LEVEL, {.human = 2});
        g.untilResults();
        EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), c.expected) << c.name;
        EXPECT_EQ(d.newHighScore, c.newBest) << c.name;
        EXPECT_EQ(active(g, "tSave"), c.newBest) << c.name;
    }
}

TEST(DebriefProgress, LeavingWithTheFirstMedalOpensTheNextButtonUpToTheLast)
{
    // clearing level 28 used to open only its own button again, and button 30 never opened
    const struct {
        // The opened button is the level plus 2, held at 30: 5 gives 7, 27 gives 29, 28 gives 30,
        // and 29 would give 31 but stays at 30.
        int level;
        int opened;
    } cases[] = {{5, 7}, {27, 29}, {28, 30}, {29, 30}};
    for (const char* way : {"gotoMainMenuFromDebrief", "gotoRePlayFromDebrief"}) {
        for (const auto& c : cases) {
            Game g;
            g.debrief(c.level, {.human = 20}); // 400 points: above every level's first medal
            g.untilResults();
            ASSERT_TRUE(g.controller().isMedal1);
            // The unlock is already stored when the results appear, before any exit is taken. The
            // same check after the tap makes sure that leaving does not undo it.
            EXPECT_EQ(g.stored(data::keys::levelUnlockKey(c.opened)), 1) << "open at the tally, level " << c.level;
            ASSERT_TRUE(g.tap(way)) << way;
            EXPECT_EQ(g.stored(data::keys::levelUnlockKey(c.opened)), 1) << way << " level " << c.level;
            // Button 30 is the last one, so a key for 31 must not appear even when leaving level
            // 29.
            EXPECT_FALSE(g.has(data::keys::levelUnlockKey(31))) << way << " level " << c.level;
        }
    }
}

// Every way out of a cleared level keeps the next one open, also those through the pilot panel
// (its menu button, or a game closed there) that never pass the debrief's own exits.
TEST(DebriefProgress, EveryWayOutOfAClearedLevelLeavesTheNextOneOpen)
{
    constexpr int CLEARED = 5, NEXT_BUTTON = 7;
    const struct {
        const char* name;
        std::vector<const char*> taps; // a pause for the panel's swap after the first of two
        const char* arrivesIn;
    } ways[] = {
        {"next then play", {"btSelectShip", "btNextLevel"}, common::LEVEL_SCENE},
        {"next then the panel's menu button", {"btSelectShip", "btMainMenuFromInGame"}, common::MENU_SCENE},
        {"replay", {"gotoRePlayFromDebrief"}, common::LEVEL_SCENE},
        {"main menu", {"gotoMainMenuFromDebrief"}, common::MENU_SCENE},
    };
    for (const auto& way : ways) {
        // The advert answers after 0.1 s with a failed load, so the way through the play button
        // goes on to the level without a card that has to be closed.
        Game g(adverts(0.1, 1));
        // Declared after the Game so that it is destroyed first, while the runtime it refers to
        // still exists.
        host::physics::PhysicsWorld physics{g.runtime};
        g.debrief(CLEARED, {.human = 20});
        g.untilResults();
        ASSERT_TRUE(g.controller().isMedal1) << way.name;
        for (std::size_t i = 0; i < way.taps.size(); ++i) {
            // The second button is on the pilot panel and can be tapped once the swap has
            // finished.
            if (i > 0) g.seconds(2.2);
            ASSERT_TRUE(g.tap(way.taps[i])) << way.name << ": " << way.taps[i];
        }
        // Waits up to 600 frames, ten seconds at 60 a second, and stops at the arrival. The
        // assertion after it tells an arrival from a wait that ran out.
        for (int i = 0; i < 10 * 60 && g.runtime.scenes().activeName() != way.arrivesIn; ++i) g.frames(1);
        ASSERT_EQ(g.runtime.scenes().activeName(), way.arrivesIn) << way.name;
        g.frames(2);
        EXPECT_EQ(g.stored(data::keys::levelUnlockKey(NEXT_BUTTON)), 1) << way.name;
        // This compares pointers, not text. It holds because the table stores the constant
        // MENU_SCENE itself; a scene name typed out in the table could compare as different. The
        // level scene has no button grid to look at.
        if (way.arrivesIn != common::MENU_SCENE) continue;
        host::GameObject* button = g.runtime.world().find("btLevel" + std::to_string(NEXT_BUTTON));
        ASSERT_TRUE(button) << way.name;
        EXPECT_TRUE(button->getComponent<host::Button>()->interactable) << way.name << ": open in the grid";
    }
}

TEST(DebriefProgress, NoMedalOpensNothingAndTheOtherMenuExitsKeepWhatTheMedalOpened)
{
    {
        Game g;
        // One human makes 20 points, too few for a medal, so neither the level's own button 6 nor
        // the next one, 7, may be written.
        g.debrief(5, {.human = 1});
        g.untilResults();
        EXPECT_TRUE(g.tap("gotoMainMenuFromDebrief"));
        EXPECT_EQ(DebriefController::state, FSM::GOTOMAINMENU);
        EXPECT_FALSE(g.has(data::keys::levelUnlockKey(6)));
        EXPECT_FALSE(g.has(data::keys::levelUnlockKey(7)));
    }
    // Calls the two exits directly as member functions, with 300 points and the first medal
    // earned, so that both are covered without going through the panel that shows them.
    for (void (DebriefController::*leave)() : {&DebriefController::mainMenuButton, &DebriefController::gotoMainMenuFromInGame}) {
        Game g;
        DebriefController& d = g.debrief(5, {.human = 15});
        g.untilResults();
        (d.*leave)();
        EXPECT_EQ(DebriefController::state, FSM::GOTOMAINMENU);
        EXPECT_EQ(g.stored(data::keys::levelUnlockKey(7)), 1);
        g.frames(1);
        EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale_Menu_2.0"); // the menu starts at once
    }
}

// The next button, opened by a medal, fades in from nothing and then pulses for the eye.
TEST(DebriefProgress, TheOpenedNextButtonFadesInAndPulses)
{
    Game g;
    g.debrief(5, {.human = 20});
    g.untilResults();
    host::GameObject* next = g.runtime.world().find("btSelectShip");
    ASSERT_TRUE(next);
    auto* flick = next->getComponent<ButtonFlicker>();
    ASSERT_TRUE(flick && flick->enabled());
    auto& image = *next->getComponent<host::Image>();
    // The results have only just appeared, so the fade must still be in its first half. By 0.6 s
    // later it has to be complete.
    EXPECT_LT(image.color.a, 0.5f);
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(image.color.a, 1);
    // The set keeps each scale once. A still button would leave a single value after thirty
    // frames, while a pulsing one leaves many; more than five is enough without tying the test to
    // the pulse's exact curve.
    std::set<float> sizes;
    for (int i = 0; i < 30; ++i) {
        g.frames(1);
        sizes.insert(next->transform().localScale().x);
    }
    EXPECT_GT(sizes.size(), 5u);
    EXPECT_TRUE(g.tap("btSelectShip"));
    EXPECT_EQ(DebriefController::state, FSM::SELECT_SHIP);
}

TEST(DebriefProgress, TheLastLevelShowsNoNextAndStaysTheCurrentLevel)
{
    Game g;
    DebriefController& d = g.debrief(29, {.human = 20});
    g.untilResults();
    EXPECT_TRUE(d.isMedal1);
    EXPECT_EQ(g.stored(data::keys::levelUnlockKey(30)), 1);
    EXPECT_FALSE(active(g, "btSelectShip"));
    // The button is hidden and cannot be tapped, so its handler is called directly. Even then the
    // stored level must stay at 29 and not move on to 30.
    d.selectShipButton();
    EXPECT_EQ(g.stored(data::keys::currentLevel), 29);
}

TEST(DebriefNext, StoresTheNextLevelAndSwapsToTheShipSelectionPanel)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    ASSERT_TRUE(g.tap("btSelectShip"));
    // The next level is stored at the tap, before the panel has swapped, so it is in place when
    // play is pressed.
    EXPECT_EQ(g.stored(data::keys::currentLevel), 2);
    EXPECT_EQ(DebriefController::state, FSM::SELECT_SHIP);
    g.seconds(2.2);
    EXPECT_FALSE(d.grDebrief->gameObject().activeSelf());
    EXPECT_TRUE(d.grSelectShip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(d.grSelectShip->alpha, 1);
    EXPECT_EQ(g.stored(data::keys::currentPERSO), 1) << "the panel stores the pilot it shows";
    // The tap finds the locked button and returns true, so its result says nothing about the lock.
    // The unchanged pilot does.
    ASSERT_TRUE(g.tap("btSelectShip3"));
    EXPECT_EQ(g.stored(data::keys::currentPERSO), 1) << "pilot 3 opens with button 10";
    host::prefs().setInt(data::keys::levelUnlockKey(10), 1);
    // Switching the panel off and on makes it look at the unlock keys again. Writing the key alone
    // would leave pilot 3 locked on a panel that is already showing.
    d.grSelectShip->gameObject().setActive(false);
    d.grSelectShip->gameObject().setActive(true);
    ASSERT_TRUE(g.tap("btSelectShip3"));
    EXPECT_EQ(g.stored(data::keys::currentPERSO), 3);
}

// The debrief on level 1 with medal 1, on its ship selection panel.
DebriefController& onShipPanel(Game& g)
{
    DebriefController& d = g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. The controller handed back lives no longer than the Game and its
    // debrief scene.
    EXPECT_TRUE(g.tap("btSelectShip"));
    g.seconds(2.2);
    return d;
}

// Keeps the advert events and requests in the order they were logged and drops the rest, so a test
// can compare the whole sequence and catch a repeated or missing step. Clear the log first to
// leave out what happened on the way to the panel.
std::vector<std::string> advertLines(const host::LogCapture& log)
{
    std::vector<std::string> out;
    for (const auto& l : log.lines())
        if (l.text.find("event received") != std::string::npos || l.text.find("requestInterstitial") != std::string::npos)
            out.push_back(l.text);
    return out;
}

// Steps 60 frames for each second and counts the changes of the active scene's name into the level
// scene. A level scene that is already active at the call does not count. Callers expect exactly
// 1, which catches both a load that never came and a second one.
int levelScenesEntered(Game& g, double seconds)
{
    int entered = 0;
    std::string last = g.runtime.scenes().activeName();
    for (int i = 0; i < seconds * 60; ++i) {
        g.frames(1);
        const std::string now = g.runtime.scenes().activeName();
        if (now != last && now == "Skyvale2.0") ++entered;
        last = now;
    }
    return entered;
}

TEST(DebriefAdvertGate, AnAdvertThatLoadsIsShownAndItsCloseLoadsTheLevelOnce)
{
    Game g;
    onShipPanel(g);
    // Entering the debrief has already logged a request of its own. Clearing here makes the list
    // below start at the tap.
    g.log.clear();
    ASSERT_TRUE(g.tap("btNextLevel"));
    EXPECT_EQ(DebriefController::state, FSM::WAITPUB);
    g.seconds(0.6);
    ASSERT_NE(g.ads.card(), nullptr) << "shown once loaded";
    g.seconds(6);
    g.ads.pressClose();
    // One press of close logs the closed event twice, as the list below shows, and still the level
    // may be entered once only.
    EXPECT_EQ(levelScenesEntered(g, 2.5), 1);
    EXPECT_EQ(advertLines(g.log), (std::vector<std::string>{
                                      "HandleOnAdInterLoaded event received",
                                      "HandleOnAdInterOpened event received",
                                      "HandleOnAdInterClosed event received",
                                      "HandleOnAdInterClosed event received",
                                      "NEW requestInterstitial() succeeded...",
                                      "HandleRewardBasedVideoLeftApplication event received",
                                  }));
    EXPECT_EQ(g.stored(data::keys::currentLevel), 2);
}

TEST(DebriefAdvertGate, AFailedLoadGoesStraightToTheLevel)
{
    // The load fails half a second after the tap, well inside the 2.5 s in which the level has to
    // arrive.
    Game g(adverts(0.5, 1));
    onShipPanel(g);
    g.log.clear();
    ASSERT_TRUE(g.tap("btNextLevel"));
    EXPECT_EQ(levelScenesEntered(g, 2.5), 1);
    EXPECT_EQ(advertLines(g.log), (std::vector<std::string>{"HandleOnAdInterFailedToLoad event received",
                                                            "NEW requestInterstitial() succeeded..."}));
    EXPECT_EQ(g.ads.card(), nullptr);
}

// A failure reported after the close, while the first proceed is fading out, leaves that
// load going: the level arrives once and the please-wait panel does not stay for ever.
TEST(DebriefAdvertGate, ALateFailureAfterACloseLeavesTheFirstLoadGoing)
{
    // Right after the close, early in the fade and near its end: three moments at which the first
    // load is already under way but has not arrived.
    for (const double late : {0.0, 0.3, 0.9}) {
        Game g;
        host::physics::PhysicsWorld physics{g.runtime};
        DebriefController& d = onShipPanel(g);
        ASSERT_TRUE(g.tap("btNextLevel"));
        g.seconds(0.6);
        ASSERT_NE(g.ads.card(), nullptr) << late;
        g.seconds(6); // the card's close button shows after a while
        g.ads.pressClose();
        g.frames(1);
        ASSERT_TRUE(g.log.contains("HandleOnAdInterClosed event received")) << late;
        g.seconds(late);
        // The debrief must still be the active scene, because the next line calls its controller.
        // It also proves that the failure really comes before the arrival.
        ASSERT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE) << late;
        // Calls the failure handler directly, since the advert has already loaded and been closed
        // and would not report this by itself.
        d.handleOnAdInterFailedToLoad(*d.mInterstitialAd, {"late"});
        EXPECT_EQ(levelScenesEntered(g, 3), 1) << "failure " << late << " s after the close";
    }
}

TEST(DebriefAdvertGate, AnAdvertThatNeverAnswersKeepsThePanelAndTheSpentButton)
{
    // An answer due after a million seconds stands for one that does not come within the test.
    Game g(adverts(1e6));
    DebriefController& d = onShipPanel(g);
    ASSERT_TRUE(g.tap("btNextLevel"));
    g.seconds(5);
    // The second tap reaches the button but must change nothing: the state stays WAITPUB and
    // dontRepeatNext stays set.
    ASSERT_TRUE(g.tap("btNextLevel"));
    g.seconds(5);
    EXPECT_EQ(DebriefController::state, FSM::WAITPUB);
    EXPECT_TRUE(d.dontRepeatNext);
    EXPECT_TRUE(d.grSelectShip->gameObject().activeInHierarchy());
    EXPECT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE);
    // The request made on entering is logged without the word NEW, so this line would appear only
    // for a second request.
    EXPECT_FALSE(g.log.contains("NEW requestInterstitial() succeeded..."));
}

TEST(DebriefAdvertGate, ReplayAndTheMainMenuNeverAskForAnAdvert)
{
    for (const char* way : {"gotoRePlayFromDebrief", "gotoMainMenuFromDebrief"}) {
        // Adverts answer within 0.1 s here, so one asked for by mistake would have its events
        // logged and its card up before the three seconds are over.
        Game g(adverts(0.1));
        g.debrief(LEVEL, {.human = 2});
        g.untilResults();
        g.log.clear();
        ASSERT_TRUE(g.tap(way));
        g.seconds(3);
        EXPECT_TRUE(advertLines(g.log).empty()) << way;
        EXPECT_EQ(g.ads.card(), nullptr) << way;
    }
}

TEST(DebriefAdvertGate, EachVisitChoosesAnAccountAndLogsIt)
{
    std::set<std::string> chosen;
    for (int visit = 0; visit < 12; ++visit) {
        Game g;
        // Seeded just before debrief, which draws the account, so each of the twelve visits
        // repeats the same choice on each run. The seeds 0 to 11 have to reach both accounts for
        // the last check to hold.
        host::Random::seed(static_cast<std::uint32_t>(visit));
        DebriefController& d = g.debrief(LEVEL, {});
        // The name and the unit have to come from the same account. Checking them apart would let
        // a mixed pair through.
        EXPECT_TRUE(d.whosthewinner == "Alpha" ? d.adUnitId == "local-unit/alpha" : d.adUnitId == "local-unit/beta");
        EXPECT_TRUE(g.log.contains(d.whosthewinner));
        EXPECT_TRUE(g.log.contains("requestInterstitial() succeeded..."));
        chosen.insert(d.whosthewinner);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Alpha", "Beta"}));
}

TEST(DebriefReplay, PressedTwiceLoadsTheSameLevelOnce)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    ASSERT_TRUE(g.tap("gotoRePlayFromDebrief"));
    EXPECT_EQ(DebriefController::state, FSM::GOTOPLAY);
    // Called directly while the first press is still leading to the level. A second load must not
    // start, and the stored level must stay the one just played.
    d.gotoRePlayFromDebrief();
    EXPECT_EQ(levelScenesEntered(g, 2.5), 1);
    EXPECT_EQ(g.stored(data::keys::currentLevel), LEVEL);
}

// The score is set by hand to jump past two medals between two calls, which the steady count of a
// tally would not show.
TEST(DebriefMedals, TwoThresholdsInOneFrameSpinBothAndTheGaugeStopsBelowItsTop)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {});
    g.frames(1);
    // The gauge's scale comes from the level's record; the score lands between its medals 2 and 3.
    const float scale = d.scoreMaxFromLevel, between = (d.scoreMedal2 + d.scoreMedal3) / 2.0f;
    // Keeps the midpoint clearly below the third medal. If the two thresholds nearly met, the
    // check that medal 3 is not earned would mean nothing.
    ASSERT_GT(d.scoreMedal3, d.scoreMedal2 + 10);
    // Both fields are set together so that the medals and the gauge are worked out from the same
    // score.
    d.scoreTotal = d.scoreTotalET1 = between;
    d.checkMedalsAndAdjustFluid();
    EXPECT_TRUE(d.isMedal1 && d.isMedal2 && !d.isMedal3);
    EXPECT_EQ(d.medalsDebrief[0]->fsm, MedalState::SPIN);
    EXPECT_EQ(d.medalsDebrief[2]->fsm, MedalState::SPIN);
    EXPECT_EQ(d.medalsDebrief[1]->fsm, MedalState::WAIT_SPIN);
    EXPECT_FLOAT_EQ(d.temoin, between / scale);
    d.scoreTotal = d.scoreTotalET1 = 5000;
    d.checkMedalsAndAdjustFluid();
    EXPECT_FLOAT_EQ(d.temoin, (scale - 20) / scale); // stops 20 points below its top
    // The same share of the height between the two limits. The fluid's upper edge and the surface
    // drawn on it must land on this one value, or they would come apart.
    const float top = d.limitMinY + (d.limitMaxY - d.limitMinY) * (scale - 20) / scale;
    EXPECT_FLOAT_EQ(d.rectFl->offsetMax().y, top);
    EXPECT_FLOAT_EQ(d.liquidTopFront->transform().localPosition().y, top);
    EXPECT_TRUE(d.pss.size() == 3 && d.pss[0]->isPlaying()) << "the third medal fires the celebration";
    EXPECT_EQ(d.mpss[0]->maxParticles, 512);
    EXPECT_TRUE(d.audioReward->isScheduled());
    d.scoreTotal = d.scoreTotalET1 = -40;
    d.checkMedalsAndAdjustFluid();
    EXPECT_FLOAT_EQ(d.temoin, 0);
}

// Follows the first medal from WAIT_SPIN through SPIN and SHINE to TOUCHED and back to SHINE,
// touching it on the way to see which states answer. Medal 3 is entry 1 and is never earned here,
// so it must ignore its touch even after the others have been asked to shine.
TEST(DebriefMedals, AMedalSpinsThreeTurnsShinesAndFlinchesWhenTouched)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 2});
    Medal& first = *d.medalsDebrief[0];
    Medal& third = *d.medalsDebrief[1];
    EXPECT_TRUE(g.tap("TouchedMedal1"));
    EXPECT_EQ(first.fsm, MedalState::WAIT_SPIN) << "hidden: the touch is ignored";
    // The material's _ScrollY is -1 while the medal is hidden and reaches 0 once it is revealed.
    EXPECT_FLOAT_EQ(first.mat->getFloat("_ScrollY"), -1);
    while (first.fsm != MedalState::SPIN) g.frames(1);
    EXPECT_TRUE(g.tap("TouchedMedal1"));
    EXPECT_EQ(first.fsm, MedalState::SPIN) << "spinning: the touch is ignored";
    int turnsSeen = 0;
    // turnsSeen counts frames, not turns. 600 of them, ten seconds, end the loop if the medal
    // never gets to SHINE, and the check after it then fails instead of hanging.
    while (first.fsm != MedalState::SHINE && turnsSeen < 600) {
        g.frames(1);
        ++turnsSeen;
    }
    EXPECT_EQ(first.fsm, MedalState::SHINE) << "after its three turns";
    // The counter runs down, so 0 means that no turn is left.
    EXPECT_EQ(first.spinCount, 0);
    EXPECT_FLOAT_EQ(first.mat->getFloat("_ScrollY"), 0) << "revealed";
    g.seconds(1);
    ASSERT_TRUE(g.tap("TouchedMedal1"));
    EXPECT_EQ(first.fsm, MedalState::TOUCHED);
    g.seconds(0.5);
    EXPECT_NE(first.fsm, MedalState::TOUCHED);
    EXPECT_EQ(first.fsm, MedalState::SHINE) << "the touch asks every medal to shine";
    EXPECT_TRUE(g.tap("TouchedMedal3"));
    EXPECT_EQ(third.fsm, MedalState::WAIT_SPIN);
}

TEST(DebriefMedals, AnAwardedMedalShinesAgainEveryTenSeconds)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    Medal& first = *d.medalsDebrief[0];
    // Up to twenty seconds for the first spin and shine to pass, so that the measuring starts from
    // a quiet medal.
    for (int i = 0; i < 60 * 20 && first.fsm != MedalState::IDLE; ++i) g.frames(1);
    ASSERT_EQ(first.fsm, MedalState::IDLE);
    std::vector<double> shines;
    MedalState last = first.fsm;
    // 35 seconds leave room for three shines ten seconds apart, wherever in the cycle the medal
    // starts.
    for (int i = 0; i < 60 * 35; ++i) {
        g.frames(1);
        // Records the step from IDLE into SHINE and not each shining frame, so the gaps run from
        // start to start. The tolerance of 0.05 s is three frames.
        if (first.fsm == MedalState::SHINE && last == MedalState::IDLE) shines.push_back(host::Time::time());
        last = first.fsm;
    }
    ASSERT_GE(shines.size(), 3u);
    for (std::size_t k = 1; k < shines.size(); ++k) EXPECT_NEAR(shines[k] - shines[k - 1], 10, 0.05) << k;
}

TEST(DebriefFigures, AHeldTouchOnTheLeftDrawsThemAndTheyReturnWhenReleased)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {.human = 3});
    g.untilResults();
    // One of the figures made by the tally, so the results have to be reached before it can be
    // used.
    host::GameObject* figure = d.tPreviousBuoy;
    const float rest = figure->transform().position().y;
    const host::Vec2 touch{40, 900};
    // The press runs later, from the input queue, so the point is captured by value. It stays held
    // until the release is queued.
    g.input.push_back([touch] { host::Input::state().press(touch); });
    g.seconds(2.1);
    // The share of the pull is kept on the class and not on one figure, so it acts on the figures
    // together. It has risen to 1 after 2.1 s of holding and is back at 0 within 0.7 s of the
    // release.
    EXPECT_FLOAT_EQ(GaugeFloat::moderationMovePercentY, 1);
    EXPECT_FLOAT_EQ(GaugeFloat::moderationMoveY, touch.y);
    EXPECT_NEAR(figure->transform().position().y, touch.y, 10) << "less the settling's one hundredth a frame";
    g.input.push_back([] { host::Input::state().release(); });
    g.seconds(0.7);
    EXPECT_FLOAT_EQ(GaugeFloat::moderationMovePercentY, 0);
    g.seconds(5);
    // The figure keeps bobbing as it settles, so it only has to come near its old height.
    EXPECT_NEAR(figure->transform().position().y, rest, 25) << "settling back";

    const host::Vec2 right{400, 900};
    g.input.push_back([right] { host::Input::state().press(right); });
    g.seconds(1);
    EXPECT_FLOAT_EQ(GaugeFloat::moderationMovePercentY, 0) << "only the left fifth stirs";
}

TEST(DebriefFigures, AFigureWithoutASurfaceWaitsWithoutMoving)
{
    Game g;
    DebriefController& d = g.debrief(LEVEL, {});
    host::GameObject& f = g.runtime.world().create("figure", d.tObjectFloating->parent()->parent());
    host::rectOf(f);
    f.transform().setPosition({100, 300, 0});
    auto& b = f.addComponent<GaugeFloat>();
    g.seconds(2);
    // Nothing gave this figure a surface to float on, so rectTTop stays null. Two seconds of
    // updates must then neither fail nor move it from 300.
    EXPECT_EQ(b.rectTTop, nullptr);
    EXPECT_FLOAT_EQ(f.transform().position().y, 300);
}

TEST(DebriefLanguage, TheDeviceLanguageChoosesTheWordsAndTheCatalogue)
{
    // Italian has no words of its own on this screen and falls back to the English ones, while
    // French and German use theirs.
    const struct {
        const char* language;
        const char* saved;
        const char* human;
    } cases[] = {{"it", "Saved", " HUMAN</size>"}, {"fr", "Enregistré", " HUMAIN</size>"}, {"de", "Gespeichert", " MENSCH</size>"}};
    for (const auto& c : cases) {
        Game g(adverts(), c.language);
        DebriefController& d = g.debrief(LEVEL, {.human = 1});
        g.untilResults();
        EXPECT_EQ(d.tSave->text, c.saved);
        EXPECT_NE(d.leftLineTexts[2]->text.find(c.human), std::string::npos) << c.language;
    }
    Game italian(adverts(), "it");
    // The mission's title falls back to English in the same way.
    EXPECT_EQ(italian.debrief(LEVEL, {}).missionText->text, "Hay Bale Hop");
}

TEST(DebriefStartUp, AStrayStoredLevelIsLoggedAndClamped)
{
    Game g;
    DebriefController& d = g.debrief(57, {});
    // 29 is the last level, so a stored 57 is brought down to it. The error keeps the value that
    // was read.
    EXPECT_EQ(d.currentLevel, 29);
    EXPECT_TRUE(g.log.containsError("stored currentLevel 57"));
}

} // namespace
