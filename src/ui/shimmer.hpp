#pragma once
#include "host/core/component.hpp"
#include "host/core/object.hpp"

// A sparkle that swells and vanishes, then reappears somewhere else in its box, turned and
// sized anew.
class Shimmer : public host::Component {
public:
    static constexpr float FIRST_SCALE = 2;

    host::GameObject* tLowLeft = nullptr;
    host::GameObject* tUpRight = nullptr;
    float t = 0;
    float tlast = 1;
    float tdiff = 1;

    void start() override;
    void update() override;

private:
    void jump();

    float decal = 0;
    float scale = FIRST_SCALE;
    float speed = 0;
};
