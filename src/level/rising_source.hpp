#pragma once
#include "host/core/component.hpp"

namespace host {
class GameObject;
}

// Drifts its object upward on game time.
class RisingSource : public host::Component {
public:
    static constexpr float riseSpeed = 20; // world units per second

    bool energyOn = false;
    host::GameObject* tLimitShipDownLeft = nullptr;
    host::GameObject* tLimitShipUpRight = nullptr;

    void awake() override;
    void update() override;
};
