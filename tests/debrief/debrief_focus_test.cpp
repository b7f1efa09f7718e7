/*
 * Walks the debrief with focus steps, as a keyboard would, and checks which buttons can take the
 * focus, in what order, and that pressing one acts like a touch. The fixture adds a Taps object to
 * the Game's hooks, so a press on the focused button becomes a tap request that is carried out in
 * the services of a frame. The tests queue one step at a time and let a few frames pass before
 * they read the focus again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "debrief_fixture.hpp"

#include "host/ui/button.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/taps.hpp"

namespace {

using FSM = DebriefController::DebriefState;

constexpr int LEVEL = 1;

// The debrief with what a run adds around it: the taps the focus presses through.
struct FocusedDebrief : ::testing::Test {
    Game g;
    // Declared after the Game because it is built from that Game's world, which must exist first
    // and outlive it.
    host::Taps taps{g.runtime.world()};

    // Wraps the services hook instead of replacing it. The old one is copied first and called
    // inside the new one; reading the hook again from inside would make it call itself. The taps
    // are updated after it, so the Game's own services keep running as before.
    FocusedDebrief()
    {
        g.runtime.hooks().tap = [this](const std::string& name) { taps.request(name); };
        auto services = g.runtime.hooks().services;
        g.runtime.hooks().services = [this, services](double s) {
            services(s);
            taps.update();
        };
    }

    // Worked out afresh at each call, since buttons join and leave the order as they fade in or
    // their panel swaps.
    std::vector<std::string> order()
    {
        std::vector<std::string> names;
        for (host::Button* b : host::focusOrder(g.runtime.world())) names.push_back(b->gameObject().name());
        return names;
    }
    bool focusable(const std::string& name)
    {
        const auto names = order();
        return std::ranges::find(names, name) != names.end();
    }
    // An empty name stands for no navigator as well as for a navigator without a focused button.
    std::string focused()
    {
        auto* f = g.runtime.world().findComponent<host::FocusNavigator>();
        host::Button* b = f ? f->focused() : nullptr;
        return b ? b->gameObject().name() : "";
    }
    void step(host::FocusStep s)
    {
        // The step is copied into the queued call, which runs after this function has moved on.
        // The three frames let it be read and a press pass through the tap request before the
        // caller looks.
        g.input.push_back([s] { host::Input::state().focusSteps = {s}; });
        g.frames(3);
    }
    // Tab until `name` has the focus; false when a whole round of the buttons never reached it.
    bool tabTo(const std::string& name)
    {
        // One step more than there are buttons, because the first may only bring the focus in:
        // with four buttons up to five steps are made. A button that already has the focus takes
        // none.
        const std::size_t round = order().size() + 1;
        for (std::size_t i = 0; i < round && focused() != name; ++i) step(host::FocusStep::Next);
        return focused() == name;
    }
};

TEST_F(FocusedDebrief, TheKeysReachAndPressTheTallysWayOnThenThePilotPanelsPlay)
{
    g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    EXPECT_FALSE(focusable("btSelectShip")) << "the way on is not drawn yet";
    g.seconds(0.6); // it fades in
    EXPECT_TRUE(focusable("btSelectShip"));
    EXPECT_TRUE(focusable("gotoRePlayFromDebrief"));
    EXPECT_FALSE(focusable("btNextLevel")) << "the pilot panel is hidden";
    EXPECT_FALSE(focusable("btClickOnFluid")) << "the clear surface over the panel is for a held finger";
    EXPECT_TRUE(focusable("TouchedMedal1"));
    EXPECT_FALSE(focusable("TouchedMedal2")) << "a medal not won stays hidden";
    ASSERT_TRUE(tabTo("btSelectShip"));
    step(host::FocusStep::Press);
    EXPECT_EQ(DebriefController::state, FSM::SELECT_SHIP);
    EXPECT_EQ(g.stored(data::keys::currentLevel), LEVEL + 1);

    // After the swap the same question gives the opposite answers: the tally's buttons have left
    // the order and the pilot panel's have joined it.
    g.seconds(2.2);
    EXPECT_FALSE(focusable("btSelectShip")) << "the tally's panel is gone";
    EXPECT_TRUE(focusable("btSelectShip1"));
    EXPECT_FALSE(focusable("btSelectShip3")) << "a locked pilot is not pressable, so not focusable";
    ASSERT_TRUE(tabTo("btNextLevel"));
    step(host::FocusStep::Press);
    EXPECT_EQ(DebriefController::state, FSM::WAITPUB) << "through the advert gate, as a touch goes";
}

// Arrows go the way they point: up from the lowest button leaves it for one above.
TEST_F(FocusedDebrief, ArrowsMoveTheWayTheyPointAndATouchHidesTheFocus)
{
    g.debrief(LEVEL, {.human = 2});
    g.untilResults();
    const auto names = order();
    // Guards names.back() below, which needs a list that is not empty, and gives the Up step
    // another button to go to.
    ASSERT_GE(names.size(), 2u);
    step(host::FocusStep::Next);
    ASSERT_TRUE(tabTo(names.back()));
    step(host::FocusStep::Up);
    EXPECT_NE(focused(), names.back());
    EXPECT_NE(focused(), "");
    g.input.push_back([] { host::Input::state().press({1, 1}); });
    g.input.push_back([] { host::Input::state().release(); });
    g.frames(3);
    EXPECT_EQ(focused(), "") << "a touch hides the focus";
}

} // namespace
