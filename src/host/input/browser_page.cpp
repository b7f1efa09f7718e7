/*
 * Passes the game's device requests to the page's script in one call and turns the bits of its
 * answer into a back press and a pause.
 */
#include "host/input/browser_page.hpp"

#include <emscripten.h>

#include <cmath>
#include <utility>

#include "host/core/component.hpp"
#include "host/core/world.hpp"
#include "host/input/input.hpp"

namespace host {

namespace {
// What the page's answer holds, bit by bit.
constexpr int backAsked = 1, pauseAsked = 2;
} // namespace

void followPage(World& world, bool updateAllowed)
{
    Input::State& state = Input::state();
    // Taking clears the request, so a pulse is sent once; 0.05 seconds become 50.
    const int vibrationMs = static_cast<int>(std::lround(Input::takeVibration() * 1000));
    const bool leave = std::exchange(state.quitRequested, false);
    // Without Module.page the answer is 0 and neither bit is set.
    const int asked = EM_ASM_INT(
        { return Module.page ? Module.page.frame({keepAwake : !!$0, vibrationMs : $1, updateAllowed : !!$2, leave : !!$3}) : 0; },
        state.keepAwake, vibrationMs, updateAllowed, leave);
    if (asked & backAsked) state.pressBack();
    if (asked & pauseAsked) world.forEachLive([](Component& c) { c.onApplicationPause(true); });
}

} // namespace host
