#include "autopilot/flight.hpp"

#include <cmath>
#include <limits>

#include "host/core/time.hpp"

namespace autopilot {

namespace {

// The ship's flight model, as a player learns it: the tilt follows the touch quickly, thrust
// pushes along the tilt, two fingers level the ship and brake its sideways drift.
constexpr float ROLL_FOLLOW = 10;    // per second, towards the touched tilt
constexpr float ROLL_SETTLE = 5;     // per second, back to level without a touch
constexpr float LEVEL_BRAKE = 2;     // of the sideways speed, per second

constexpr Touch TOUCHES[] = {Touch::None, Touch::Left, Touch::Right, Touch::Level};

float targetRoll(Touch t, float attackAngle)
{
    return t == Touch::Left ? attackAngle : t == Touch::Right ? -attackAngle : 0;
}

} // namespace

Flight::State Flight::predict(const level::PlayerView::ShipView& ship, Touch t, float seconds)
{
    const float dt = host::Time::fixedDeltaTime();
    State s{ship.velocity, ship.roll};
    for (float done = 0; done < seconds; done += dt) {
        host::Vec2 a{0, -ship.gravity};
        if (t == Touch::None) {
            s.roll *= 1 - std::min(ROLL_SETTLE * dt, 1.0f);
        } else {
            s.roll += (targetRoll(t, ship.attackAngle) - s.roll) * std::min(ROLL_FOLLOW * dt, 1.0f);
            const float r = host::degToRad(s.roll);
            a += host::Vec2{-std::sin(r), std::cos(r)} * ship.thrust;
            if (t == Touch::Level) s.velocity.x *= 1 - LEVEL_BRAKE * dt;
        }
        s.velocity = (s.velocity + a * dt) * (1 / (1 + dt * ship.drag));
    }
    return s;
}

Touch Flight::steer(const level::PlayerView::ShipView& ship, host::Vec2 wanted) const
{
    const float safeFall = -SAFE_FALL_SHARE * ship.crashSpeed;
    Touch best = Touch::Level;
    float bestCost = std::numeric_limits<float>::max();
    for (Touch t : TOUCHES) {
        const State s = predict(ship, t, LOOK_AHEAD);
        const host::Vec2 miss = s.velocity - wanted;
        float cost = miss.x * miss.x + VERTICAL_WEIGHT * miss.y * miss.y;
        if (s.velocity.y < safeFall) cost += 1e6f * (safeFall - s.velocity.y);
        if (cost < bestCost) {
            bestCost = cost;
            best = t;
        }
    }
    return best;
}

} // namespace autopilot
