#pragma once
#include <cstdint>
#include <string_view>

#include "host/core/component.hpp"
#include "host/core/object.hpp"

enum class RockMotion : std::int32_t { IMMOBILE = 0, LEFT = 1, RIGHT = 2 };

// A stone piece of the level: an immobile one is a surface characters land on, a moving one
// drifts sideways and comes back from the other side of the level. Ground pieces carry one
// on their "collWallHuman" child with the extent of their platform, where characters walk.
class Rock : public host::Component {
public:
    static constexpr float SPEED = 10;        // units per second
    static constexpr float WRAP_MARGIN = 18;  // beyond the level's limits

    host::GameObject* bloodyRock = nullptr;
    host::GameObject* normalRock = nullptr;
    bool isPlatform = false;
    float platformXMin = 0, platformXMax = 0;
    bool diagonalUpLeft = false, diagonalUpRight = false;
    RockMotion typeRock = RockMotion::IMMOBILE;
    host::Transform* tLimitDownLeft = nullptr;
    host::Transform* tLimitUpRight = nullptr;

    // A character died on it: the blood-stained image from now on.
    void msgBlooded();

    void start() override;
    void fixedUpdate() override;
    void onMessage(std::string_view name) override;
};
