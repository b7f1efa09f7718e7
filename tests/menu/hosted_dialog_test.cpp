/*
 * Opens the pilot dialog from scenes other than the menu and checks what its host buttons load and
 * how they are labelled. Two tests register a small scene made by buildHost and load it by name;
 * the remaining one compares labels in the debrief and menu scenes. Stored keys and the language
 * are set after MenuGame is constructed, because its constructor replaces the store and the input
 * state, and before the load that uses them.
 */
#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/render/camera.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/text.hpp"
#include "menu/menu_texts.hpp"
#include "menu_fixture.hpp"
#include "scenes/ship_choice_panel.hpp"

namespace {

// The pilot dialog hosted by another scene (as the debrief hosts it): its own menu and play
// buttons, no menu controller around it.
void buildHost(host::World& w)
{
    host::GameObject& cam = w.create("Main Camera");
    cam.setTag(host::Camera::mainTag);
    cam.addComponent<host::Camera>();
    host::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<host::Canvas>();
    // The host gives the names the tests tap by and the action of the back button; play gets a
    // name and no action of its own here.
    scenes::ShipChoiceHost hosting;
    hosting.backName = "btMainMenuFromInGame";
    hosting.back = [](PilotDialog& d) { d.mainMenuFromInGameButton(); };
    hosting.playName = "btPlayFromInGame";
    PilotDialog& d = scenes::buildShipChoicePanel(w, canvas, hosting);
    d.gameObject().setActive(true);
}

TEST(HostedDialog, AnotherSceneShowsTheDialogAndGoesBackToTheMenu)
{
    MenuGame g;
    g.runtime.scenes().add("DialogHost", buildHost);
    host::prefs().setInt(data::keys::currentLevel, 4);
    host::prefs().setInt(data::keys::currentPERSO, 4);
    host::prefs().setInt(data::keys::levelUnlockKey(15), 1); // button 15 alone opens pilot 4
    g.load("DialogHost");
    g.frames(1);
    ASSERT_NE(g.dialog(), nullptr);
    EXPECT_EQ(g.dialog()->numlevel, 4);
    EXPECT_EQ(g.dialog()->textPilot->text, "HALDEN TOLVANE");
    // Button 15 is the one level unlocked in this store, so pilot 2 stays closed while pilot 4
    // opens.
    EXPECT_FALSE(g.button("btSelectShip2").interactable);
    EXPECT_TRUE(g.button("btSelectShip4").interactable);
    ASSERT_TRUE(g.tap("btMainMenuFromInGame"));
    g.tap("btPlayFromInGame"); // loading has begun: this press changes nothing
    // 72 frames at 60 a second. Had the later play press won, the active scene would be
    // "Skyvale2.0".
    g.seconds(1.2);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale_Menu_2.0");
}

// The debrief's panel goes to the menu, and its button says so; the menu's own goes back.
TEST(HostedDialog, TheButtonThatLoadsTheMenuIsLabelledWithTheMenuText)
{
    for (const char* language : {"en", "fr"}) {
        MenuGame g;
        host::Input::state().language = language;
        // Must follow the language assignment, or the expected text would be for the wrong
        // language.
        const common::Language lang = menu::deviceLanguage();
        g.load("Skyvale_Debriefing_2.0");
        g.frames(1);
        host::GameObject* toMenu = g.object("btMainMenuFromInGame");
        ASSERT_TRUE(toMenu) << language;
        EXPECT_EQ(toMenu->getComponentInChildren<host::Text>()->text, menu::MAIN_MENU.in(lang)) << language;
        g.load("Skyvale_Menu_2.0");
        g.frames(1);
        host::GameObject* back = g.object("btBackFromShipSelect");
        ASSERT_TRUE(back) << language;
        EXPECT_EQ(back->getComponentInChildren<host::Text>()->text, menu::BACK.in(lang)) << language;
    }
}

TEST(HostedDialog, PlayFromInGameLoadsTheLevel)
{
    MenuGame g;
    g.runtime.scenes().add("DialogHost", buildHost);
    g.load("DialogHost");
    g.frames(1);
    ASSERT_TRUE(g.tap("btPlayFromInGame"));
    g.seconds(1.2);
    EXPECT_EQ(g.runtime.scenes().activeName(), "Skyvale2.0");
}

} // namespace
