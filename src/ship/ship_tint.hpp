#pragma once
#include <memory>

#include "host/core/component.hpp"

namespace host {
class Material;
class SpriteRenderer;
} // namespace host

// Makes a ship image pulse red after a crash and blue after a pick-up, following the ship's
// blink flags. Every tinted image shares one ping-pong counter, so they pulse together.
class ShipTint : public host::Component {
public:
    host::SpriteRenderer* sr = nullptr;
    std::shared_ptr<host::Material> mat; // the renderer's shared material

    static inline float direction = 1;
    static inline float laps = 0;

    void start() override;
    void onEnable() override;
    void update() override;
};
