#pragma once
#include "host/core/component.hpp"
#include "host/core/object.hpp"

namespace host {
class Camera;
class SpriteRenderer;
} // namespace host

class FollowCamera;

// How far a background layer lies behind the level.
enum class BackdropDistance { FAR = 0, NEAR = 1, CLOSE = 2 };

// Stretches a background layer to the camera's width and slides it with the camera's height:
// its top edge meets the view's top at the camera's highest point, its bottom edge the view's
// bottom at the lowest, so taller layers move more (the parallax).
class FullscreenSprite : public host::Component {
public:
    // Image heights, in pixels, that a layer of each depth shows unstretched vertically.
    static constexpr double referenceHeights[] = {256, 512, 768};
    // Screens taller than this are letterboxed to it, so the view is never narrower.
    static constexpr double fittedAspect = 0.5625;

    BackdropDistance dist = BackdropDistance::FAR;
    double dCamSizeHeight = 0;
    double dCamSizeWidth = 0;
    double dPercent = 0;
    double dInvDenom = 0;
    double dPosYMin = 0, dPosYMax = 0;
    double dRatioSpr = 1;

    // Recomputes the layer's scale and height range; call after giving it a new image.
    void recalcBackground();

    void start() override;
    void lateUpdate() override;

private:
    host::Ref<host::Camera> cam;
    host::Ref<FollowCamera> fcam;
    double dSpriteSizeX = 0;
    host::SpriteRenderer* spriteRenderer = nullptr;
};
