#pragma once
#include <cstdint>
#include <vector>

#include "host/core/component.hpp"
#include "host/render/rect.hpp"

namespace host {

class Painter;
class World;

enum class CameraClear { SolidColor, Nothing };

// An orthographic camera looking down the view axis. Cameras draw in depth order into
// their viewport; the main camera is the first live one tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* mainTag = "MainCamera";

    float orthographicSize = 5;  // half the visible height, in world units
    Rect viewport{0, 0, 1, 1};   // fractions of the screen
    float depth = 0;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = ~0u; // bit n draws layer n

    static Camera* main();
    // The live cameras of a world, lowest depth first.
    static std::vector<Camera*> all(const World& world);

    bool draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }
    // The viewport in pixels of the screen, clipped to it.
    Rect pixelRect() const;
    float aspect() const;
    // The world rectangle the camera sees.
    Rect view() const;
    Vec2 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec2 screen) const;

    // Clears and draws the camera's renderers, then its post-processing pass.
    void render(Painter& painter) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace host
