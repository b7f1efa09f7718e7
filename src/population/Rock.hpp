#pragma once
#include <cstdint>

#include "host/core/component.hpp"
#include "host/core/object.hpp"

enum class rockMove : std::int32_t { IMMOBILE = 0, LEFT = 1, RIGHT = 2 };

// A stone piece of the level. Ground pieces carry one on their "collWallHuman" child with the
// extent of their platform, where characters walk.
class Rock : public host::Component {
public:
    host::GameObject* bloodyRock = nullptr;
    host::GameObject* normalRock = nullptr;
    bool bPlatform = false;
    float platformXMin = 0, platformXMax = 0;
    bool bDiagUL = false, bDiagUR = false;
    rockMove typeRock = rockMove::IMMOBILE;
    host::Transform* tLimitDownLeft = nullptr;
    host::Transform* tLimitUpRight = nullptr;
};
