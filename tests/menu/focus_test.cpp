#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ui/button.hpp"
#include "host/ui/focus.hpp"
#include "menu_fixture.hpp"

namespace {

std::vector<std::string> order(host::World& w)
{
    std::vector<std::string> names;
    for (host::Button* b : host::focusOrder(w)) names.push_back(b->gameObject().name());
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

// The menu without a mouse: the keys walk the buttons a touch could press, and Enter presses.
TEST(MenuFocus, TheKeysWalkThePressableButtonsOfEachScreenAndEnterPressesOne)
{
    MenuGame g;
    g.load("Skyvale_Menu_2.0");
    g.seconds(3);
    auto* focus = g.world().findComponent<host::FocusNavigator>();
    ASSERT_TRUE(focus);
    const auto start = order(g.world());
    EXPECT_TRUE(has(start, "btQuickPlay"));
    EXPECT_FALSE(has(start, "btLevel2")) << "the grid is off screen: nothing of it can be focused";

    std::string walked;
    for (std::size_t i = 0; i < start.size(); ++i) {
        g.pending = [](host::Input::State& s) { s.focusSteps = {host::FocusStep::Next}; };
        g.frames(2);
        ASSERT_TRUE(focus->focused());
        walked += focus->focused()->gameObject().name() + " ";
    }
    for (const std::string& name : start) EXPECT_NE(walked.find(name + " "), std::string::npos) << name;

    // To the grid, by the focused arrow: Enter presses it as a touch would.
    while (!focus->focused() || focus->focused()->gameObject().name() != "btDown") {
        g.pending = [](host::Input::State& s) { s.focusSteps = {host::FocusStep::Next}; };
        g.frames(2);
    }
    g.pending = [](host::Input::State& s) { s.focusSteps = {host::FocusStep::Press}; };
    g.seconds(3);
    const auto grid = order(g.world());
    EXPECT_TRUE(has(grid, "btLevel1"));
    EXPECT_FALSE(has(grid, "btLevel2")) << "a locked level is not pressable, so not focusable";
}

// The intro video covers the menu: a key steps no focus onto the buttons under it.
TEST(MenuFocus, NoFocusUnderThePlayingIntro)
{
    MenuGame g(false);
    g.load("Skyvale_Menu_2.0");
    g.frames(2);
    ASSERT_TRUE(host::video::Screen::instance().playing());
    auto* focus = g.world().findComponent<host::FocusNavigator>();
    ASSERT_TRUE(focus);
    for (auto step : {host::FocusStep::Next, host::FocusStep::Press}) {
        g.pending = [step](host::Input::State& s) { s.focusSteps = {step}; };
        g.frames(2);
        EXPECT_FALSE(focus->focused());
    }
    EXPECT_EQ(g.menu().startScreenPosition, 0);
}

} // namespace
