/*
 * Moves one figure by mixing three pulls on its height: a touch target shared by all figures, the
 * surface object and a rest height fixed at the start. onEnable() sets the first pull and starts
 * buoy(), which waits for the surface's rectangle and then loops frame by frame. The surface pull
 * fades while the rest pull grows.
 */
#include "debrief/gauge_float.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/core/object.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/ui/rect.hpp"

namespace {

constexpr float START_PULL = 0.01f;
constexpr float DETACH_MIN = 1, DETACH_MAX = 1.2f;
constexpr float SETTLE = 0.01f; // of the gap to the rest height, each frame
constexpr float BOB_RATE = 0.5f; // turns a second
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

} // namespace

void GaugeFloat::onEnable()
{
    rectT = &host::rectOf(gameObject());
    percentTopFluidInfluence = START_PULL;
    speedDetach = host::Random::range(DETACH_MIN, DETACH_MAX);
    // Stopping first keeps a second enable from leaving two loops moving the same figure.
    stopAllSequences();
    startSequence(buoy());
}

host::Sequence GaugeFloat::buoy()
{
    while (!rectTTop) {
        if (tTop) rectTTop = &host::rectOf(*tTop);
        co_await host::nextFrame();
    }
    percent = 0;
    const float own = transform().position().y;
    const float previous = tPreviousBuoy ? tPreviousBuoy->transform().position().y : own;
    // The midpoint of both heights: own 100 and previous 200 give 150. Without a previous figure
    // it is the own height.
    const float y0 = own + (previous - own) * 0.5f;
    some2PI = host::Random::range(0.0f, TWO_PI);
    for (;;) {
        const float dt = host::Time::deltaTime();
        // The clamp keeps a long frame from pushing the pull below zero. At speed 1, a frame of
        // 0.02 s takes it from 0.01 to 0.0098.
        percentTopFluidInfluence += (0 - percentTopFluidInfluence) * std::clamp(dt * speedDetach, 0.0f, 1.0f);
        const float phi = some2PI + percent * TWO_PI;
        const host::Vec2 pivot = rectT->pivot();
        rectT->setPivot({moderation * std::sin(phi), pivot.y + moderation * (0.01f * std::sin(phi) - percentTopFluidInfluence)});
        float y = transform().position().y;
        if (moderationMovePercentY > 0) y += std::clamp(moderationMovePercentY, 0.0f, 1.0f) * (moderationMoveY - y);
        y += (rectTTop->transform().position().y - y) * std::clamp(percentTopFluidInfluence, 0.0f, 1.0f);
        // Gains what the surface pull loses: at a pull of 0.0098 the weight here is 0.0002, and it
        // nears 0.01 as the pull fades.
        y += std::clamp(SETTLE - percentTopFluidInfluence, 0.0f, 1.0f) * (y0 - y);
        transform().setPosition({transform().position().x, y, 0});
        percent += BOB_RATE * dt;
        if (percent > 1) percent -= 1;
        co_await host::nextFrame();
    }
}
