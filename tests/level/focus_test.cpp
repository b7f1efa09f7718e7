#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/display.hpp"
#include "host/ui/button.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/layers.hpp"
#include "host/ui/events.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/taps.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"

namespace {

const std::vector<std::string> MAP{
    ".........",
    "....S....",
    "ggggggggg",
};

// The level with what a run adds around it: the pointer's event system and the taps the
// focus presses through; steps of the keys or the pad are given as a device would.
struct FocusedLevel : ::testing::Test {
    LevelScene scene{MAP};
    std::unique_ptr<host::Display> display;
    host::Taps taps{scene.runtime.world()};
    std::vector<host::FocusStep> steps;
    int touch = 0; // 2: goes down this frame, 1: comes up

    FocusedLevel()
    {
        scene.runtime.world().create("EventSystem").addComponent<host::EventSystem>();
        scene.runtime.hooks().tap = [this](const std::string& name) { taps.request(name); };
        scene.runtime.hooks().services = [this](double) { taps.update(); };
        devices();
    }
    void devices()
    {
        scene.runtime.hooks().pollInput = [this] {
            host::Input::State& s = host::Input::state();
            if (std::exchange(scene.backPending, false)) s.pressBack();
            s.focusSteps = std::exchange(steps, {});
            if (touch == 2) s.press({5, 5});
            if (touch == 1) s.release();
            if (touch > 0) --touch;
        };
    }
    ~FocusedLevel() override { Character::humanAloneInLevelCount = 0; }

    // Drawn on a screen from now on, for the pictures.
    void drawn()
    {
        display = host::Display::headless();
        display->install(scene.runtime);
        host::installLayers(*display, scene.runtime,
                            {{[this](double) { taps.update(); }, nullptr},
                             {nullptr, [this](host::Painter& p) { host::drawInterface(p, scene.runtime.world()); }}});
        devices(); // the display took the device hook
    }

    void step(host::FocusStep s, int settle = 3)
    {
        steps.push_back(s);
        scene.frames(settle);
    }
    std::string focused()
    {
        host::FocusNavigator* f = scene.runtime.world().findComponent<host::FocusNavigator>();
        host::Button* b = f ? f->focused() : nullptr;
        return b ? b->gameObject().name() : "";
    }
    std::vector<std::string> order()
    {
        std::vector<std::string> names;
        for (host::Button* b : host::focusOrder(scene.runtime.world())) names.push_back(b->gameObject().name());
        return names;
    }
    void intoPause()
    {
        scene.frames(1);
        Character::humanAloneInLevelCount = 1;
        scene.seconds(2.1);
        ASSERT_EQ(LevelController::gameState, GameState::Playing);
        scene.backKey();
        scene.seconds(2);
        ASSERT_EQ(LevelController::gameState, GameState::Pausing);
    }
};

TEST_F(FocusedLevel, InPlayTheKeysFlyTheShipAndNothingIsFocused)
{
    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    scene.seconds(2.1);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    EXPECT_FALSE(host::Input::state().focusWanted);
    step(host::FocusStep::Next);
    EXPECT_EQ(focused(), "");
}

TEST_F(FocusedLevel, ThePauseOverlayIsWalkedInReadingOrderAndItsHiddenButtonsSkipped)
{
    intoPause();
    EXPECT_TRUE(host::Input::state().focusWanted);
    // The confirmations' buttons are hidden; the game's own pause button lies under the overlay.
    EXPECT_EQ(order(), (std::vector<std::string>{"BtPlay", "btReplay", "btMainMenu", "btSounClicked", "btMusicClicked", "btAssist"}));
    EXPECT_EQ(focused(), "");
    step(host::FocusStep::Next); // the first step shows the focus on the first button
    EXPECT_EQ(focused(), "BtPlay");
    const struct {
        host::FocusStep step;
        const char* to;
    } walk[] = {
        {host::FocusStep::Down, "btReplay"},       {host::FocusStep::Right, "btMainMenu"},
        {host::FocusStep::Right, "btMainMenu"},    {host::FocusStep::Down, "btMusicClicked"},
        {host::FocusStep::Left, "btSounClicked"},  {host::FocusStep::Next, "btMusicClicked"},
        {host::FocusStep::Next, "btAssist"},       {host::FocusStep::Next, "BtPlay"},
        {host::FocusStep::Previous, "btAssist"},   {host::FocusStep::Previous, "btMusicClicked"},
        {host::FocusStep::Up, "btMainMenu"},       {host::FocusStep::Up, "BtPlay"},
        {host::FocusStep::Up, "BtPlay"},           {host::FocusStep::Down, "btReplay"},
    };
    for (const auto& w : walk) {
        step(w.step);
        EXPECT_EQ(focused(), w.to);
    }
}

TEST_F(FocusedLevel, PressingGoesThroughTheButtonsOwnRulesAndTheFocusFollowsTheConfirmation)
{
    intoPause();
    drawn();
    step(host::FocusStep::Next);
    step(host::FocusStep::Down);
    step(host::FocusStep::Right);
    ASSERT_EQ(focused(), "btMainMenu");
    scene.frames(1);
    display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-focus" / "pause-focus-main-menu.png");
    step(host::FocusStep::Press, 60);
    // The question is up: only its two answers can be pressed, and the focus is on the first.
    EXPECT_EQ(order(), (std::vector<std::string>{"btMainMenuConfirmed", "btMainMenuCancelled"}));
    EXPECT_EQ(focused(), "btMainMenuConfirmed");
    step(host::FocusStep::Right);
    EXPECT_EQ(focused(), "btMainMenuCancelled");
    display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-focus" / "pause-focus-cancel.png");
    step(host::FocusStep::Press, 60);
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_EQ(order().front(), "BtPlay");
    EXPECT_EQ(focused(), "BtPlay");
    // A touch hides the focus; the next step shows it again where it was.
    touch = 2;
    scene.frames(3);
    EXPECT_EQ(focused(), "");
    step(host::FocusStep::Next);
    EXPECT_EQ(focused(), "BtPlay");
    step(host::FocusStep::Press, 120);
    EXPECT_EQ(LevelController::gameState, GameState::Playing);
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(host::Input::state().focusWanted);
}

// A tap by name is no touch of the player's: it may be the focus's own press, replayed from a
// recording, so the focus stays where it was. A real touch still hides it.
TEST_F(FocusedLevel, ATapByNameLeavesTheFocusWhereItIs)
{
    intoPause();
    step(host::FocusStep::Next);
    step(host::FocusStep::Down);
    const std::string at = focused();
    ASSERT_NE(at, "");
    taps.request("btSounClicked");
    scene.frames(3);
    EXPECT_EQ(focused(), at);
    touch = 2;
    scene.frames(3);
    EXPECT_EQ(focused(), "");
}

} // namespace
