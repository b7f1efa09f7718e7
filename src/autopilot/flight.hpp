#pragma once
#include "autopilot/touch.hpp"
#include "host/core/math.hpp"
#include "level/player_view.hpp"

namespace autopilot {

// Flies the ship at a wanted velocity: each frame it tries every touch on a short look ahead of
// the ship's own flight model and keeps the one that brings the velocity closest, never one
// that would make the ship fall fast enough to crash.
class Flight {
public:
    static constexpr float LOOK_AHEAD = 0.2f;      // s
    static constexpr float SAFE_FALL_SHARE = 0.8f;  // of the crash speed
    static constexpr float VERTICAL_WEIGHT = 1.5f;

    Touch steer(const level::PlayerView::ShipView& ship, host::Vec2 wanted) const;

    // The ship's velocity and roll after `seconds` of holding `t`.
    struct State {
        host::Vec2 velocity;
        float roll;
    };
    static State predict(const level::PlayerView::ShipView& ship, Touch t, float seconds);
};

} // namespace autopilot
