#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"

namespace host::physics {
class Rigidbody2D;
}

// The grappling hook lying in the level until the ship touches it: pressed hard to the
// ground, and held from sliding sideways beyond the middle of the level.
class LyingHook : public host::Component {
public:
    static constexpr host::Vec2 PRESS_DOWN{0, -20000};
    static constexpr float SIDE_LIMIT = 60;
    static constexpr const char* TAG = "TagHookerInLevel";

    host::physics::Rigidbody2D* rb2d = nullptr;

    void start() override;
    void fixedUpdate() override;
};
