// The records page of the start screen: the store's figures level by level, scrolled by a
// finger, the keys or a pad; and the assist panel beside it.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/assist.hpp"
#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/text.hpp"
#include "menu/records_page.hpp"
#include "menu/records_table.hpp"
#include "menu_fixture.hpp"

namespace {

struct RecordsScreen : ::testing::Test {
    MenuGame g;
    // Captures from the fixture's construction on, so messages logged while open() loads the scene
    // are included.
    host::LogCapture log;

    void open()
    {
        g.load("Skyvale_Menu_2.0");
        g.seconds(2.5);
        // A failed ASSERT_TRUE leaves only open(), not the test that called it.
        ASSERT_TRUE(g.tap("btRecords"));
        g.frames(2);
    }
    RecordsPage& page() { return *g.world().findComponent<RecordsPage>(); }
    // Reads the label of the index-th direct child of a row that is named `part`, since a row has
    // several children of the same name. A missing row or child gives a bracketed message instead
    // of a null pointer, so the failed comparison shows what was not found.
    std::string words(const std::string& row, const char* part, int index = 0)
    {
        std::vector<host::Text*> found;
        host::GameObject* r = g.object(row);
        if (!r) return "(no " + row + ")";
        for (host::Transform* child : r->transform().children())
            if (child->gameObject().name() == part) found.push_back(child->gameObject().findChild("Text")->getComponent<host::Text>());
        return static_cast<std::size_t>(index) < found.size() ? found[static_cast<std::size_t>(index)]->text : "(none)";
    }
    // Best, time left, played, cleared of a shown row.
    std::vector<std::string> figures(int shownRow)
    {
        // Row names count places on the screen, not levels: Row0 is whichever level is at the top
        // after scrolling.
        const std::string row = "Row" + std::to_string(shownRow);
        return {words(row, "Figure", 0), words(row, "Figure", 1), words(row, "Figure", 2), words(row, "Figure", 3)};
    }
    std::string totals() { return page().totalsText->text; }
};

TEST_F(RecordsScreen, AStoreFromBeforeTheRecordsShowsDashesAndZerosAndLogsNoError)
{
    open();
    // A best score or time that was never stored shows as a dash, while the two counts show 0.
    EXPECT_EQ(figures(0), (std::vector<std::string>{"\u2013", "\u2013", "0", "0"}));
    EXPECT_EQ(words("Row0", "Name"), "1  First Flight");
    EXPECT_EQ(totals(), "Medals: 0 bronze, 0 silver, 0 gold\nLevels cleared: 0 of 30\nBest scores together: 0");
    for (const auto& line : log.lines()) EXPECT_FALSE(line.error()) << line.text;
}

TEST_F(RecordsScreen, ShowsTheStoredFiguresAndMarksWhatWasWonWithAssist)
{
    auto& p = host::prefs();
    // Scores, times and counts take the level from 0, medals take it from 1. scoreTotal(0) and
    // levelMedalKey(1, 1) both belong to the first level, shown in rows[0].
    p.setInt(data::keys::scoreTotal(0), 321);
    p.setInt(data::keys::mostSecondsLeft(0), 75);
    p.setInt(data::keys::timesPlayed(0), 9);
    p.setInt(data::keys::timesCleared(0), 4);
    p.setInt(data::keys::levelMedalKey(1, 1), 1);
    p.setInt(data::keys::levelMedalKey(1, 2), 1);
    p.setInt(data::keys::scoreTotal(1), 100);
    p.setInt(data::keys::assistedScoreTotal(1), 250); // beats the plain one: shown, in blue
    p.setInt(data::keys::assistedMedal(2, 1), 1);
    p.setInt(data::keys::assistedMedal(2, 3), 1);
    open();
    EXPECT_EQ(figures(0), (std::vector<std::string>{"321", "01:15", "9", "4"}));
    EXPECT_EQ(figures(1), (std::vector<std::string>{"250", "\u2013", "0", "0"}));
    const RecordsPage& r = page();
    EXPECT_EQ(r.rows[0].best->color, r.ink);
    EXPECT_EQ(r.rows[1].best->color, r.assistInk);
    // Level 1's first two medals won, level 2's first and third won with assist.
    EXPECT_EQ(r.rows[0].medals[1]->color, r.ink);
    EXPECT_EQ(r.rows[0].medals[2]->color, r.noMedal);
    // The medal's back is coloured only for one won with assist, which is how it differs from a
    // plain one of the same ink.
    EXPECT_EQ(r.rows[0].medalBacks[0]->color, r.noBack);
    EXPECT_EQ(r.rows[1].medals[0]->color, r.ink);
    EXPECT_EQ(r.rows[1].medalBacks[0]->color, r.assistInk);
    EXPECT_EQ(r.rows[1].medalBacks[1]->color, r.noBack);
    EXPECT_EQ(r.rows[1].medalBacks[2]->color, r.assistInk);
    // Assisted results count in the totals: bronze from levels 1 and 2, silver from level 1, gold
    // from level 2. The scores add the better figure of each level, 321 + 250 = 571, and level 2
    // counts as cleared although its stored count of clears is 0.
    EXPECT_EQ(totals(), "Medals: 2 bronze, 1 silver, 1 gold\nLevels cleared: 2 of 30\nBest scores together: 571");
}

TEST_F(RecordsScreen, ScrollsByItsButtonsByAFingerAndByTheKeysToTheLastLevelAndBack)
{
    open();
    ASSERT_TRUE(g.tap("btRecordsDown"));
    EXPECT_EQ(page().firstRow(), RecordsPage::SHOWN_ROWS);
    // More presses than the list has pages, to show that scrolling stops at the end.
    for (int i = 0; i < 6; ++i) g.tap("btRecordsDown");
    EXPECT_EQ(page().firstRow(), 30 - RecordsPage::SHOWN_ROWS) << "the last page ends at the last level";
    EXPECT_EQ(words("Row" + std::to_string(RecordsPage::SHOWN_ROWS - 1), "Name").substr(0, 4), "30  ");

    // A finger drawing the list down brings the first levels back, a row per row's height.
    const float rowPixels = page().rowHeight * static_cast<float>(host::Input::screenHeight()) / page().referenceHeight;
    // rowHeight is in the layout's reference units, so rowPixels scales it to the screen: a row of
    // 40 units is 80 pixels on a screen twice the reference height.
    const host::Vec2 from{270, 300};
    g.pending = [from](host::Input::State& s) { s.press(from); };
    g.frames(1);
    for (int step = 1; step <= 5; ++step) {
        // Measured from the starting point, so five steps end exactly five rows away. Screen y
        // grows upwards, so subtracting moves the finger down.
        g.pending = [from, step, rowPixels](host::Input::State& s) { s.move({from.x, from.y - rowPixels * static_cast<float>(step)}); };
        g.frames(1);
    }
    g.pending = [](host::Input::State& s) { s.release(); };
    g.frames(1);
    EXPECT_EQ(page().firstRow(), 30 - RecordsPage::SHOWN_ROWS - 5);

    // The keys: the focus walks to the up button and Enter presses it.
    auto* focus = g.world().findComponent<host::FocusNavigator>();
    ASSERT_TRUE(focus);
    // The bound of ten steps ends the walk if the button is never reached; the assertion after the
    // loop then reports it.
    for (int i = 0; i < 10 && !(focus->focused() && focus->focused()->gameObject().name() == "btRecordsUp"); ++i) {
        g.pending = [](host::Input::State& s) { s.focusSteps = {host::FocusStep::Next}; };
        g.frames(2);
    }
    ASSERT_TRUE(focus->focused() && focus->focused()->gameObject().name() == "btRecordsUp");
    for (int i = 0; i < 4; ++i) {
        g.pending = [](host::Input::State& s) { s.focusSteps = {host::FocusStep::Press}; };
        g.frames(3);
    }
    // The presses end at the first level, never at a negative row.
    EXPECT_EQ(page().firstRow(), 0);
}

TEST_F(RecordsScreen, OnlyItsOwnButtonsCanBePressedWhileItShowsAndBackLeavesTheStartScreenAsItWas)
{
    open();
    std::vector<std::string> names;
    for (host::Button* b : host::focusOrder(g.world())) names.push_back(b->gameObject().name());
    // Sorted because the test asks which buttons the focus can reach, not in what order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"btRecordsClose", "btRecordsDown", "btRecordsUp"}));
    ASSERT_TRUE(g.tap("btRecordsClose"));
    g.frames(2);
    // The page is hidden, not destroyed, so it can still be looked up by name.
    EXPECT_FALSE(g.object("RecordsPage")->activeSelf());
    EXPECT_TRUE(g.object("StartScreen")->activeSelf());
    EXPECT_TRUE(g.tap("btQuickPlay"));
}

TEST_F(RecordsScreen, TheAssistPanelChangesTheStoredSettingsOneButtonAtATime)
{
    // Does not use open(), which would bring up the records page instead.
    g.load("Skyvale_Menu_2.0");
    g.seconds(2.5);
    ASSERT_TRUE(g.tap("btAssist"));
    EXPECT_TRUE(g.tap("btAssistSpeed"));
    EXPECT_TRUE(g.tap("btAssistSpeed"));
    EXPECT_TRUE(g.tap("btAssistGentle"));
    // Fields left out of the initialiser keep their defaults, so the comparison also proves that
    // the time setting was not touched.
    EXPECT_EQ(data::Assist::stored(), (data::Assist{.speedPercent = 80, .gentle = true}));
    auto text = [this](const char* button) { return g.object(button)->findChild("Text")->getComponent<host::Text>()->text; };
    EXPECT_EQ(text("btAssistSpeed"), "Game speed: 80%");
    EXPECT_EQ(text("btAssistTime"), "More time: off");
    EXPECT_EQ(text("btAssistGentle"), "Gentle landings: on");
    EXPECT_TRUE(g.tap("btAssistClose"));
    EXPECT_TRUE(g.tap("btQuickPlay"));
}

} // namespace
