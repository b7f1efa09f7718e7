#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/render/rect.hpp"

namespace host {
class Camera;
}

// Fits a camera to a 9:16 portrait viewport with black bars, and tells the interface where
// the fitted picture lies on the screen in pixels. The last fitted camera is the one the
// class-level operations describe; before any is fitted they describe the whole screen.
class ScreenFitter : public host::Component {
public:
    // Behind every other camera.
    static constexpr float backgroundDepth = -2147483648.0f;

    static inline host::Ref<host::Camera> cam;
    static inline host::Ref<host::Camera> backgroundCam;

    static int screenHeight();
    static int screenWidth();
    static int xOffset();
    static int yOffset();
    static host::Rect screenRect();
    static host::Vec3 mousePosition();
    static host::Vec2 guiMousePosition();
    static host::Vec2 guiAspectPosition(host::Vec3 v3pos);
    static host::Vec3 guiRePosition(host::Vec3 v3pos);
    static host::Vec3 guiReScale(host::Vec3 v3sca);

    void awake() override;

private:
    static constexpr float wantedAspectRatio = 0.5625f;
    static void fit();
    static host::Rect viewport();
    static host::Vec2 clampIntoScreenRect(host::Vec2 p);
};
