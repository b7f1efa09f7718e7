/*
 * Drives the menu scene through a MenuGame and checks the pilot dialog from level button to level
 * load. A test writes its preferences first, opens the dialog with a level button, then alternates
 * presses with a counted number of frames and reads back texts, active flags and stored keys.
 * Frames matter because typing, the companion's lines and the fade to the level advance with time,
 * at 60 frames a second. The preferences are the state shared between test and menu: the unlock
 * keys decide which pilots are open, and the chosen pilot and level are stored there.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "data/level_catalogue.hpp"
#include "host/audio/source.hpp"
#include "host/ui/text.hpp"
#include "menu_fixture.hpp"

namespace {

// The dialog opened from the menu's level button 1.
struct PilotDialogTest : ::testing::Test {
    MenuGame g;
    // Calls the menu's handler directly instead of tapping the screen. Tests that need unlocked
    // levels or a language set them before this call, so that the scene loads with them.
    void open(int button = 1)
    {
        g.load("Skyvale_Menu_2.0");
        g.frames(1);
        g.menu().selectLevelButton(button);
        g.frames(1);
    }
    // Valid only while the dialog is open: g.dialog() is null before a level button is accepted
    // and again after going back.
    PilotDialog& d() { return *g.dialog(); }
    // Lit pips per gauge, in the order power, weight, gravity, resistance, parachute, maniability.
    // {3, 3, 3, 4, 1, 2} thus means four pips for resistance and one for the parachute.
    std::vector<int> pips()
    {
        std::vector<int> out;
        for (const auto* gauge : {&d().skillsPower, &d().skillsWeight, &d().skillsGravity, &d().skillsResistance,
                                  &d().skillsParachute, &d().skillsManiability}) {
            int n = 0;
            for (host::GameObject* pip : *gauge) n += pip->activeSelf() ? 1 : 0;
            out.push_back(n);
        }
        return out;
    }
    // Returns a copy, so a value kept by a test does not change as later frames type more letters.
    std::string typed() { return d().textDialog->text; }
    // Frames until the current line is typed out (at most `limit`).
    int typeOut(int limit = 600)
    {
        // The limit keeps a line that never ends from hanging the test: 600 frames are ten
        // seconds. Returns 0 at once when no line is being typed, and the limit itself when the
        // line did not finish in time.
        int n = 0;
        while (d().chatter && n < limit) {
            g.frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PilotDialogTest, ALevelButtonStoresTheLevelAndOpensTheDialog)
{
    // The unlock key takes the button's number, counted from 1, while currentLevel is stored from
    // 0. Button 3 therefore unlocks with levelUnlockKey(3) and is stored as 2.
    host::prefs().setInt(data::keys::levelUnlockKey(3), 1);
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    g.menu().downButton();
    g.seconds(1.1);
    ASSERT_TRUE(g.tap("btLevel3"));
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 2);
    EXPECT_EQ(g.menu().fsm, MenuState::SELECT_SHIP);
    ASSERT_NE(g.dialog(), nullptr);
    EXPECT_FALSE(g.menu().canvasGroupSelectLevel->gameObject().activeSelf());
    EXPECT_FALSE(g.menu().audioLevelMusic->isPlaying());
    EXPECT_FALSE(d().textLevel->text.empty());

    // Going back undoes the whole step: the dialog is gone, so d() may not be used from here on,
    // and the level selection is shown again.
    ASSERT_TRUE(g.tap("btBackFromShipSelect"));
    EXPECT_EQ(g.menu().fsm, MenuState::SCREEN_START);
    EXPECT_EQ(g.dialog(), nullptr);
    EXPECT_TRUE(g.menu().canvasGroupSelectLevel->gameObject().activeSelf());
}

TEST_F(PilotDialogTest, ALockedLevelButtonDoesNothing)
{
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    // Nothing is stored for button 9, so it is locked. Calling the handler directly shows that the
    // menu itself refuses it; had it accepted, currentLevel would be 8.
    g.menu().selectLevelButton(9);
    EXPECT_EQ(g.menu().fsm, MenuState::SCREEN_START);
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 0);
}

// Pilot 1 needs no level; pilot p from 2 to 5 opens with button 5 * (p - 1), whatever the others
// are. Button 20 alone opens pilot 5 and leaves 2 to 4 locked.
TEST_F(PilotDialogTest, PilotsOpenWithLevels5To20)
{
    struct Case {
        std::vector<std::pair<int, int>> keys; // button, stored value
        // How many pilots are open counting from pilot 1 without a gap. The last case has a gap,
        // which fifthOnly below covers.
        int open;
    };
    const std::vector<Case> cases{
        {{}, 1},
        {{{5, 1}}, 2},
        {{{5, 3}, {10, 0}}, 2}, // 3 still opens; 0 does not
        {{{5, 1}, {10, 1}, {15, 1}}, 4},
        {{{5, 1}, {10, 1}, {15, 1}, {20, 1}}, 5},
        {{{20, 1}}, 1 /* and pilot 5 */},
    };
    for (const Case& c : cases) {
        // Each case needs a game with an empty store: the last one expects pilots 2 to 4 locked
        // although the case before opened them. The keys go in after the game is made and before
        // the scene loads.
        MenuGame game;
        for (auto [button, value] : c.keys) host::prefs().setInt(data::keys::levelUnlockKey(button), value);
        game.load("Skyvale_Menu_2.0");
        game.frames(1);
        game.menu().selectLevelButton(1);
        game.frames(1);
        PilotDialog& dialog = *game.dialog();
        const bool fifthOnly = c.keys.size() == 1 && c.keys.front().first == 20;
        for (int p = 1; p <= 5; ++p) {
            // With only button 20 stored, c.open is 1: pilots 2 to 4 come out locked, and pilot 5
            // is open through the second half of the condition.
            const bool open = p <= c.open || (fifthOnly && p == 5);
            EXPECT_EQ(game.button("btSelectShip" + std::to_string(p)).interactable, open) << p;
            EXPECT_EQ(dialog.shipText[static_cast<std::size_t>(p - 1)]->color, (open ? host::Color{1, 1, 1, 1} : host::Color{0.7f, 0.7f, 0.76f, 1}));
            // a locked pilot looks locked: a dimmed face under a padlock
            host::GameObject& pilotButton = *game.object("btSelectShip" + std::to_string(p));
            EXPECT_EQ(pilotButton.findChild("Lock")->activeSelf(), !open) << p;
            const host::Color face = pilotButton.findChild("Face")->getComponent<host::Image>()->color;
            // Asks only whether the face is dark or bright, so the exact tint can change without
            // breaking the test.
            EXPECT_EQ(face.r < 0.5f, !open) << p;
            // an open pilot shimmers, but for the one chosen (pilot 1, none being stored)
            EXPECT_EQ(dialog.tMiroite[static_cast<std::size_t>(p - 1)]->activeSelf(), open && p != 1) << p;
        }
    }
}

TEST_F(PilotDialogTest, OpeningWithNoPilotStoredShowsTheFirstWithItsPips)
{
    // Pilots are numbered from 1, so 0 stands for no choice. Opening the dialog replaces it with 1
    // in the store as well as on the screen.
    host::prefs().setInt(data::keys::currentPERSO, 0);
    open();
    EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), 1);
    EXPECT_EQ(d().textPilot->text, "ORVEL TOLVANE");
    EXPECT_EQ(pips(), (std::vector<int>{3, 3, 3, 4, 1, 2}));
    EXPECT_TRUE(d().pilotTalkImages[0]->activeSelf()); // talking while the line types
    typeOut();
    g.frames(2);
    EXPECT_TRUE(d().pilotIdleImages[0]->activeSelf());
    EXPECT_FALSE(d().pilotTalkImages[0]->activeSelf());
    EXPECT_EQ(typed(), d().dialogGeneric);
    EXPECT_FALSE(typed().empty());
}

// A stored pilot is selected again only while progress still opens it (a reset may have
// closed it since); otherwise pilot 1 is, and is what is stored and flown.
TEST(PilotDialogOpening, AStoredPilotThatIsLockedGivesWayToPilot1)
{
    // The fallback is pilot 1, not the nearest open pilot. Stored 4 with buttons 5 and 10 open
    // needs button 15, so 1 is selected even though pilot 3 is open.
    const struct {
        int stored;
        std::vector<int> openButtons;
        int selected;
    } cases[] = {
        {5, {}, 1}, {5, {20}, 5}, {3, {5}, 1}, {2, {5}, 2}, {4, {5, 10}, 1}, {1, {}, 1},
    };
    for (const auto& c : cases) {
        MenuGame g;
        host::prefs().setInt(data::keys::currentPERSO, c.stored);
        for (int button : c.openButtons) host::prefs().setInt(data::keys::levelUnlockKey(button), 1);
        g.load("Skyvale_Menu_2.0");
        g.frames(1);
        g.menu().selectLevelButton(1);
        g.frames(1);
        ASSERT_NE(g.dialog(), nullptr);
        EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), c.selected) << "stored " << c.stored;
        EXPECT_EQ(g.dialog()->textPilot->text, PilotDialog::pilotName(c.selected)) << "stored " << c.stored;
        // Only an open pilot's button shimmers, and not the selected one's.
        for (int pilot = 1; pilot <= 5; ++pilot) {
            // The same rule worked backwards: pilot 3 looks for button 5 * 2 = 10 in the list, and
            // pilot 1 is open without looking.
            const bool open = pilot == 1 || std::find(c.openButtons.begin(), c.openButtons.end(), 5 * (pilot - 1)) != c.openButtons.end();
            EXPECT_EQ(g.dialog()->tMiroite[static_cast<std::size_t>(pilot - 1)]->activeSelf(), open && pilot != c.selected)
                << "stored " << c.stored << ", pilot " << pilot;
        }
    }
}

TEST_F(PilotDialogTest, ChoosingAPilotStoresItAndALockedOneRefuses)
{
    host::prefs().setInt(data::keys::levelUnlockKey(5), 1);
    open();
    EXPECT_FALSE(g.tap("btSelectShip3")); // locked: refused
    EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), 1);
    ASSERT_TRUE(g.tap("btSelectShip2"));
    EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), 2);
    EXPECT_EQ(d().textPilot->text, "BRISCO TOLVANE");
    // Compared with pilot 1's {3, 3, 3, 4, 1, 2}, some gauges shrink and some grow, so the switch
    // must put pips out as well as light them. Resistance goes from 4 to 0, maniability from 2 to
    // 5.
    EXPECT_EQ(pips(), (std::vector<int>{1, 1, 2, 0, 2, 5}));
    EXPECT_TRUE(d().tMiroite[0]->activeSelf());  // the one left shimmers again
    EXPECT_FALSE(d().tMiroite[1]->activeSelf()); // the chosen one does not
    // The button pictures are arrays indexed from 0, so pilot 2 is entry 1. Choosing a pilot must
    // change two buttons: the new one and the one left.
    EXPECT_EQ(d().OnOffSelected[1]->getComponent<host::Image>()->sprite.texture, d().selectedSprite[1].texture);
    EXPECT_EQ(d().OnOffSelected[0]->getComponent<host::Image>()->sprite.texture, d().onSprite[0].texture);
}

TEST_F(PilotDialogTest, ALineTypesAfterAPauseOneCharacterAtATime)
{
    open();
    // Called directly, so that no frame passes between the press and the counts below.
    d().bubbleButton();
    EXPECT_EQ(d().textPilot->text, "RUZU");
    EXPECT_TRUE(d().tRuzuTalk->activeSelf());
    EXPECT_TRUE(typed().empty());
    g.frames(7); // 0.117 s: still the pause before the first letter
    EXPECT_TRUE(typed().empty());
    g.frames(1); // 0.133 s
    // The eighth frame brings the first letter, and from then on one comes per frame: three more
    // frames make four. size() counts bytes, which equals letters here only if the line starts
    // with single-byte characters.
    EXPECT_EQ(typed().size(), 1u);
    g.frames(3);
    EXPECT_EQ(typed().size(), 4u);
    typeOut();
    EXPECT_EQ(typed(), d().dialogs[5]);
    g.frames(1);
    EXPECT_TRUE(d().tRuzuIdle->activeSelf());
    // two seconds of silence, then the companion's next line starts by itself
    g.seconds(1.9);
    EXPECT_EQ(d().idMsgRuzu, 0);
    // Together with the frame above, 1.9 s is still short of the two seconds; the extra 0.2 s
    // takes it past them.
    g.seconds(0.2);
    EXPECT_EQ(d().idMsgRuzu, 1);
}

TEST_F(PilotDialogTest, SixBubblePressesGoThroughTheCompanionThenThePilot)
{
    open();
    // The companion's five lines are dialogs[5] to dialogs[9], one per press.
    for (int line = 5; line < 10; ++line) {
        ASSERT_TRUE(g.tap("btBubble"));
        g.frames(12); // typing, cut by the next press
        EXPECT_EQ(d().textPilot->text, "RUZU");
        // rfind from position 0 can match only at the start, so this checks that the letters typed
        // so far begin the expected line. A press that appended to the cut line instead of
        // starting afresh would fail here.
        EXPECT_EQ(d().dialogs[static_cast<std::size_t>(line)].rfind(typed(), 0), 0u) << line;
    }
    ASSERT_TRUE(g.tap("btBubble"));
    // -1 means that the companion is no longer speaking; the sixth press hands over to the
    // selected pilot, whose line is dialogs[0].
    EXPECT_EQ(d().idMsgRuzu, -1);
    EXPECT_EQ(d().textPilot->text, "ORVEL TOLVANE");
    typeOut();
    EXPECT_EQ(typed(), d().dialogs[0]);
}

TEST_F(PilotDialogTest, SkillDescriptionsShowOneAtATime)
{
    open();
    // Rows count from 0, so 2 is gravity. The NoInfo buttons are the titles and open a
    // description; the Info buttons are the descriptions and close it.
    ASSERT_TRUE(g.tap("btSelectSkillNoInfo2"));
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(d().skillsInfoButtonText[static_cast<std::size_t>(s)]->activeSelf(), s == 2);
        // the description takes the whole block: no row's title shows through it
        EXPECT_FALSE(d().skillsNoInfoButtonText[static_cast<std::size_t>(s)]->activeSelf());
    }
    EXPECT_NE(d().gravitySkillInfoText->text.find("<color="), std::string::npos);
    ASSERT_TRUE(g.tap("btSelectSkillInfo2"));
    for (int s = 0; s < 6; ++s) {
        EXPECT_FALSE(d().skillsInfoButtonText[static_cast<std::size_t>(s)]->activeSelf());
        EXPECT_TRUE(d().skillsNoInfoButtonText[static_cast<std::size_t>(s)]->activeSelf());
    }
}

TEST_F(PilotDialogTest, PlayFadesOutAndLoadsTheLevelOnce)
{
    open();
    ASSERT_TRUE(g.tap("btPlay"));
    d().playButton(); // a second press after loading began does nothing
    // The dialog is gone before the notice comes: the notice is never drawn over it.
    for (int frame = 0; frame < 58; ++frame) {
        g.frames(1);
        // The smaller of the two alphas is 0 as long as one group is invisible. 0.3 and 0 pass,
        // while 0.3 and 0.1 would give 0.1 and fail for that frame.
        EXPECT_EQ(std::min(d().grSelectShip->alpha, d().grPleaseWaitLoading->alpha), 0) << "frame " << frame;
    }
    EXPECT_LT(d().grSelectShip->alpha, 0.5f);
    EXPECT_GT(d().grPleaseWaitLoading->alpha, 0.9f);
    EXPECT_TRUE(d().grPleaseWaitLoading->gameObject().activeInHierarchy());
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale_Menu_2.0");
    g.seconds(0.1);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale2.0");
}

// While the level loads, the notice carries the chosen level's tip: its record's second
// objective.
TEST(PilotDialogLoading, TheNoticeShowsTheTipOfTheChosenLevel)
{
    // Collects the tips of both levels. Two distinct entries at the end prove that the tip follows
    // the chosen level and is not one fixed text.
    std::set<std::string> tips;
    for (int button : {1, 3}) {
        SCOPED_TRACE(button);
        MenuGame g;
        auto catalogue = data::LevelCatalogue::load("Profil.xml");
        ASSERT_TRUE(catalogue && catalogue->Profils);
        host::prefs().setInt(data::keys::levelUnlockKey(button), 1);
        g.load("Skyvale_Menu_2.0");
        g.frames(1);
        g.menu().selectLevelButton(button);
        g.frames(1);
        ASSERT_TRUE(g.tap("btPlay"));
        g.frames(2);
        const std::string& tip = g.dialog()->tipOfTheDayText->text;
        // Records count from 0 and buttons from 1: button 3 reads record 2.
        EXPECT_EQ(tip, catalogue->Profils->at(static_cast<std::size_t>(button - 1)).Objective2);
        EXPECT_FALSE(tip.empty());
        tips.insert(tip);
    }
    EXPECT_EQ(tips.size(), 2u);
}

TEST_F(PilotDialogTest, TextsFollowTheDeviceLanguage)
{
    host::Input::state().language = "fr";
    open();
    EXPECT_EQ(d().powerSkillText->text, "Puissance");
    EXPECT_EQ(d().pleaseWaitLoadingButtonText->getComponentInChildren<host::Text>()->text, "Chargement…");
}

} // namespace
