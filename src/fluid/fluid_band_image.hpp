#pragma once
#include "host/core/component.hpp"
#include "host/render/rect.hpp"

namespace host {
class Camera;
}
class FluidField;

// Keeps the fluid's raw image over the world its texture shows: the band of the last
// drawing, seen through the camera that draws the image's canvas. The image's rectangle
// is anchored to that camera's view, so the band lines up whatever the screen.
class FluidBandImage : public host::Component {
public:
    const FluidField* fluid = nullptr;
    const host::Camera* cam = nullptr;

    void lateUpdate() override;
};

// The band's anchors in a camera's view: fractions of it from its lower-left corner.
host::Rect fluidBandAnchors(const host::Rect& band, const host::Rect& view);
