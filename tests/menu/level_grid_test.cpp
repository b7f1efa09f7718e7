/*
 * Checks how the menu turns stored progress into the level grid, the medals, the bonus buttons and
 * the developer's progress tools. Most tests write keys to the fresh store, load the menu, run a
 * frame or more so that it draws itself, then compare sprites, colours and button states. Level
 * buttons count from 1 to 30 while the stored current level counts from 0, so a stored 7 means
 * button 8. The picture test reads rendered pixels instead, and the tools tests go through a
 * helper that sets and clears a static flag.
 */
#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "menu/level_progress.hpp"
#include "menu_fixture.hpp"

namespace {

using data::keys::levelUnlockKey;
using data::keys::levelMedalKey;

// One level button as it looks at the moment of the call. The picture is a borrowed pointer,
// compared by identity with the menu's own sprites, so it must not outlive the loaded scene.
struct Drawn {
    bool interactable;
    const host::Texture* picture;
    host::Color label;
    bool medals[3];
};

// Finds the button by its unlock key, because the store key and the object's name are the same
// string. Nothing is checked for null: the menu must be loaded and b must be from 1 to 30.
Drawn drawn(MenuGame& g, int b)
{
    host::GameObject& o = *g.object(levelUnlockKey(b));
    Drawn d{o.getComponent<host::Button>()->interactable, o.getComponent<host::Image>()->sprite.texture.get(),
            o.transform().find("Text")->gameObject().getComponent<host::Text>()->color, {}};
    // Medals are named from 1 and kept from 0: "ImageMedal3" goes to medals[2].
    for (int k = 1; k <= 3; ++k)
        d.medals[k - 1] = o.transform().find("ImageMedal" + std::to_string(k))->gameObject().getComponent<host::Image>()->enabled();
    return d;
}

// The numbers' inks: dark on the last chosen level's gold, cream on an open level's wood, pale
// grey on a locked level's stone.
const host::Color CHOSEN{0.24f, 0.13f, 0.02f, 1}, OPEN{1, 0.94f, 0.8f, 1}, LOCKED{0.72f, 0.71f, 0.78f, 1};

TEST(LevelGrid, AFreshStoreOpensOnlyTheFirstLevelAndCreatesEveryButtonKey)
{
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    MenuController& m = g.menu();
    for (int b = 1; b <= 30; ++b) {
        ASSERT_TRUE(host::prefs().hasKey(levelUnlockKey(b))) << b;
        // Holds for button 1 as well: the first level is open although its stored state is 0, so
        // that state alone does not decide what can be pressed.
        EXPECT_EQ(host::prefs().getInt(levelUnlockKey(b)), 0);
        const Drawn d = drawn(g, b);
        EXPECT_EQ(d.interactable, b == 1) << b;
        EXPECT_EQ(d.picture, (b == 1 ? m.levelLastSelectedSprite : m.levelLockedSprite).texture.get()) << b;
        EXPECT_EQ(d.label, b == 1 ? CHOSEN : LOCKED) << b;
        EXPECT_FALSE(d.medals[0] || d.medals[1] || d.medals[2]) << b;
        // a locked tile is drawn opaque: the sky does not show through it
        EXPECT_FLOAT_EQ(g.button(levelUnlockKey(b)).disabledColor.a, 1) << b;
    }
    for (const char* bonus : {"btVideoEnd1", "btVideoEnd2", "btVideoEnd3"}) EXPECT_FALSE(g.button(bonus).interactable);
}

TEST(LevelGrid, ProgressShowsOpenLevelsTheirMedalsAndTheLastChosen)
{
    MenuGame g;
    for (int b = 1; b <= 12; ++b) host::prefs().setInt(levelUnlockKey(b), 1);
    host::prefs().setInt(levelMedalKey(3, 1), 1);
    // The second medal is left out on purpose: each medal is drawn from its own key, so a gap
    // between the first and third must stay visible.
    host::prefs().setInt(levelMedalKey(3, 3), 1);
    host::prefs().setInt(levelMedalKey(4, 2), 2); // earned for the arches, but only 1 shows
    host::prefs().setInt(levelUnlockKey(20), 3);        // an unknown state leaves the button as authored
    // Counted from 0, so the gold tile is button 8, which is among the twelve opened above.
    host::prefs().setInt(data::keys::currentLevel, 7);
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    MenuController& m = g.menu();

    const Drawn third = drawn(g, 3);
    EXPECT_TRUE(third.interactable);
    EXPECT_EQ(third.picture, m.levelUnlockSprite.texture.get());
    EXPECT_EQ(third.label, OPEN);
    EXPECT_TRUE(third.medals[0]);
    EXPECT_FALSE(third.medals[1]);
    EXPECT_TRUE(third.medals[2]);
    EXPECT_FALSE(drawn(g, 4).medals[1]);
    const Drawn chosen = drawn(g, 8);
    EXPECT_EQ(chosen.picture, m.levelLastSelectedSprite.texture.get());
    EXPECT_EQ(chosen.label, CHOSEN);
    EXPECT_FALSE(drawn(g, 13).interactable);
    EXPECT_EQ(drawn(g, 13).label, LOCKED);
    EXPECT_TRUE(drawn(g, 20).interactable); // as authored: interactable, locked picture
    EXPECT_EQ(drawn(g, 20).picture, m.levelLockedSprite.texture.get());
    EXPECT_EQ(host::prefs().getInt(levelUnlockKey(20)), 3);
}

// A locked level started from the command line leaves "currentLevel" on it: the grid still
// shows it locked, and the gold of the last chosen is only ever on an open level.
TEST(LevelGrid, ALockedCurrentLevelStaysLockedAndIsNeverGold)
{
    MenuGame g;
    // Points at button 15, whose unlock state has not been set in this store.
    host::prefs().setInt(data::keys::currentLevel, 14);
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    EXPECT_FALSE(drawn(g, 15).interactable);
    EXPECT_EQ(drawn(g, 15).picture, g.menu().levelLockedSprite.texture.get());
    EXPECT_TRUE(drawn(g, 1).interactable) << "the first level is open all the same";
    // Button 1 is included: it is open here, but the current level is elsewhere, so it does not
    // take the gold instead.
    for (int button = 1; button <= 30; ++button)
        EXPECT_NE(drawn(g, button).picture, g.menu().levelLastSelectedSprite.texture.get()) << button;
}

TEST(LevelGrid, ResetAndUnlockHelpersRedrawTheGrid)
{
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    MenuController& m = g.menu();
    m.unlockLevelsButton2();
    // The helper moves the current level to the last one, index 29, which is why button 30 turns
    // gold.
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 29);
    EXPECT_EQ(drawn(g, 30).picture, m.levelLastSelectedSprite.texture.get());
    // Two medals on a level far from the first, as a sample of the grid; the same two kinds open
    // bonus videos 1 and 2 below.
    EXPECT_TRUE(drawn(g, 17).medals[0] && drawn(g, 17).medals[1] && !drawn(g, 17).medals[2]);
    EXPECT_TRUE(g.button("btVideoEnd1").interactable);
    EXPECT_TRUE(g.button("btVideoEnd2").interactable);
    EXPECT_FALSE(g.button("btVideoEnd3").interactable);

    m.resetLevelsButton();
    EXPECT_EQ(host::prefs().getInt(data::keys::currentLevel), 0);
    // A reset writes 1 for the first level, where a fresh store gets 0. The grid looks the same in
    // both cases, but the stored keys differ.
    EXPECT_EQ(host::prefs().getInt(levelUnlockKey(1)), 1);
    for (int b = 1; b <= 30; ++b) {
        const Drawn d = drawn(g, b);
        EXPECT_EQ(d.interactable, b == 1) << b;
        EXPECT_FALSE(d.medals[0] || d.medals[1] || d.medals[2]) << b;
        EXPECT_EQ(host::prefs().getInt(levelUnlockKey(b)), b == 1 ? 1 : 0);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(host::prefs().getInt(levelMedalKey(b, k)), 0);
    }
    for (const char* bonus : {"btVideoEnd1", "btVideoEnd2", "btVideoEnd3"}) EXPECT_FALSE(g.button(bonus).interactable);
}

} // namespace

namespace {

// A point inside the upper-left corner of a button's picture, clear of its label.
host::Vec2 cornerOf(MenuGame& g, std::string_view name)
{
    const host::Quad q = g.object(name)->getComponent<host::Image>()->quad();
    // Moves from the pivot to the centre, whatever the pivot's place in the quad. With a pivot x
    // of 100, a fraction of 0 and a width of 80 the centre is 100 + 0.5 * 80 = 140; a fraction of
    // 0.5 adds nothing.
    const host::Vec2 centre{q.pivot.x + (0.5f - q.pivotFraction.x) * q.size.x, q.pivot.y + (0.5f - q.pivotFraction.y) * q.size.y};
    // 0.35 of the size from the centre leaves 0.15 of it to the edge. Adding to y goes up, so this
    // is the upper corner.
    return {centre.x - 0.35f * q.size.x, centre.y + 0.35f * q.size.y};
}

TEST(LevelGridPicture, TheChosenLevelShinesGoldAndALockedOneIsDarkStone)
{
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.frames(2);
    g.menu().downButton();
    g.seconds(2.1); // the menu's fade-in is over too
    // Taken after the layout has come to rest, since the corners are computed from where the
    // buttons stand now.
    const host::Texture shown = g.display->target().capture();
    auto pixel = [&](std::string_view name) {
        const host::Vec2 p = cornerOf(g, name);
        return shown.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Button 1 is the chosen level of a fresh store and button 2 is locked. The limits below are
    // wide: they tell gold from dark stone without fixing exact colours.
    const host::Rgba8 gold = pixel("btLevel1"), stone = pixel("btLevel2");
    EXPECT_GT(gold.r, 150);
    EXPECT_LT(gold.b, 90);
    EXPECT_LT(stone.r, 110);
    EXPECT_LT(stone.g, 110);
}

} // namespace

namespace {

TEST(BonusLabels, AreWrittenInTheDeviceLanguage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Bonus 2"}, {"fr", "Bonus 2"}, {"de", "Bonus 2"}, {"es", "Extra 2"}, {"pt", "Bônus 2"}};
    for (const auto& [language, label] : cases) {
        MenuGame g;
        // Set after MenuGame, whose constructor resets the input state, and before the load that
        // writes the labels.
        host::Input::state().language = language;
        g.load("Skyvale_Menu_2.0");
        g.frames(1);
        EXPECT_EQ(g.menu().videoEndButtonLabel2->text, label) << language;
    }
}

TEST(BonusLabels, LightUpWhilePressedAndShowWhetherTheirArchIsOpen)
{
    MenuGame g;
    // The first medal on all thirty levels opens the first arch and leaves the third closed, which
    // gives one label of each colour.
    for (int b = 1; b <= 30; ++b) host::prefs().setInt(data::keys::levelMedalKey(b, 1), 1);
    g.load("Skyvale_Menu_2.0");
    g.frames(1);
    MenuController& m = g.menu();
    const host::Color lit{1, 1, 1, 1}, open{0.6117f, 0.4705f, 0.4705f, 1}, closed{0, 0, 0, 1};
    EXPECT_EQ(m.videoEndButtonLabel1->text, "Bonus 1");
    EXPECT_EQ(m.videoEndButtonLabel1->color, open);
    EXPECT_EQ(m.videoEndButtonLabel3->color, closed);
    m.preVideoEndButton(7); // any other number: the third
    EXPECT_EQ(m.videoEndButtonLabel3->color, lit);
    m.preUnVideoEndButton(7);
    // Release returns the label to the colour of its arch's state, here closed, and not to a fixed
    // one.
    EXPECT_EQ(m.videoEndButtonLabel3->color, closed);
    m.preVideoIntroButton();
    host::Text* intro = g.object("btVideoIntro")->transform().find("Text")->gameObject().getComponent<host::Text>();
    EXPECT_EQ(intro->color, lit);
    m.preUnVideoIntroButton();
    EXPECT_EQ(intro->color, open);
}

} // namespace

namespace {

constexpr const char* TOOLS[] = {"btResetLevels", "btUnlockLevels1", "btUnlockLevels2", "btUnlockLevels3", "btUnlockRndLevels"};

// The menu of a run started with or without the developer option, scrolled up to its arches.
struct DevToolsRun {
    // Declared first, so the fresh store is in place before the constructor body writes progress
    // to it.
    MenuGame g;
    explicit DevToolsRun(bool devTools)
    {
        // Set before the load, because the tools' objects exist or not according to the flag when
        // the menu is built.
        MenuController::isDevTools = devTools;
        menu::unlockLevels(1, 1, 0);
        g.load("Skyvale_Menu_2.0");
        g.frames(2);
        g.menu().upButton();
        g.seconds(1.1);
    }
    // The flag is static and would outlast this run; the destructor clears it even when a failed
    // ASSERT leaves the test early.
    ~DevToolsRun() { MenuController::isDevTools = false; }
};

TEST(ProgressTools, APlayersMenuHasNone)
{
    DevToolsRun run(false);
    // The lookup also finds inactive objects, so null means that the tool does not exist, not that
    // it is hidden.
    for (const char* tool : TOOLS) EXPECT_EQ(run.g.object(tool), nullptr) << tool;
    EXPECT_EQ(run.g.object("ResetYesNo"), nullptr);
    EXPECT_TRUE(run.g.button("btVideoEnd1").interactable); // the arch page itself is there
}

TEST(ProgressTools, WithTheDeveloperOptionResetAsksFirstAndOnlyYesWipes)
{
    DevToolsRun run(true);
    MenuGame& g = run.g;
    for (const char* tool : TOOLS) EXPECT_NE(g.object(tool), nullptr) << tool;
    ASSERT_TRUE(g.tap("btResetLevels"));
    EXPECT_TRUE(g.menu().canvasGroupResetYesNo->gameObject().activeInHierarchy());
    EXPECT_EQ(host::prefs().getInt(levelMedalKey(17, 2)), 1) << "asking wipes nothing";
    ASSERT_TRUE(g.tap("btResetLevelsCancelled"));
    EXPECT_FALSE(g.menu().canvasGroupResetYesNo->gameObject().activeInHierarchy());
    // Cancelling must leave both kinds of key, the unlock state and the medal.
    EXPECT_EQ(host::prefs().getInt(levelUnlockKey(17)), 1);
    EXPECT_EQ(host::prefs().getInt(levelMedalKey(17, 2)), 1);

    ASSERT_TRUE(g.tap("btResetLevels"));
    ASSERT_TRUE(g.tap("btResetLevelsConfirmed"));
    EXPECT_FALSE(g.menu().canvasGroupResetYesNo->gameObject().activeInHierarchy());
    EXPECT_EQ(host::prefs().getInt(levelUnlockKey(17)), 0);
    EXPECT_EQ(host::prefs().getInt(levelMedalKey(17, 2)), 0);
    EXPECT_EQ(host::prefs().getInt(levelUnlockKey(1)), 1);
    ASSERT_TRUE(g.tap("btUnlockLevels3")); // the other tools act at once
    EXPECT_EQ(host::prefs().getInt(levelMedalKey(30, 3)), 1);
}

} // namespace
