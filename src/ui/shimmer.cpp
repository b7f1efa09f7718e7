/*
 * Scales a sparkle by a sine of game time and watches for the wave's lowest point. There jump()
 * picks a new size, turn and place, while the sparkle is too small for the move to show.
 */
#include "ui/shimmer.hpp"

#include <cmath>

#include "host/core/math.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"

namespace {
constexpr float SPEED_MIN = 8, SPEED_MAX = 12; // radians per second
constexpr float SCALE_MIN = 0.5f, SCALE_MAX = 1.5f;
constexpr float TURN_MIN = 30, TURN_MAX = 50; // degrees
} // namespace

void Shimmer::start()
{
    scale = FIRST_SCALE;
    speed = host::Random::range(SPEED_MIN, SPEED_MAX);
    // Positive starting values keep the first update from being taken for a low point.
    tlast = tdiff = 1;
    transform().setLocalScale({0, 0, 0});
    decal = host::Random::range(0.0f, 1.0f);
}

void Shimmer::update()
{
    t = (std::sin(decal + host::Time::time() * speed) + 1) * 0.5f;
    const float s = scale * host::clamp01(t);
    transform().setLocalScale({s, s, s});
    // Falling before and not falling now marks the bottom: 0.02, 0.01, 0.03 jumps on the third
    // value. This must run before the two lines below overwrite the history.
    if (tdiff < 0 && t - tlast >= 0) jump();
    tdiff = t - tlast;
    tlast = t;
}

// It has just vanished: it comes back elsewhere.
void Shimmer::jump()
{
    scale = host::Random::range(SCALE_MIN, SCALE_MAX);
    transform().rotate(host::Random::range(TURN_MIN, TURN_MAX));
    // Without both corners it still changes size and angle, but stays in place.
    if (!tLowLeft || !tUpRight) return;
    const host::Vec3 a = tLowLeft->transform().position(), b = tUpRight->transform().position();
    transform().setPosition({host::Random::range(a.x, b.x), host::Random::range(a.y, b.y), 1});
}
