/*
 * Fits a background layer to the main camera once, then places it on each late update. The fit
 * turns the camera's size and its lowest and highest heights into a scale and two end positions;
 * the late update blends between those two by how far up its range the camera stands.
 */
#include "level/fullscreen_sprite.hpp"

#include <algorithm>
#include <iterator>

#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/render/sprite_renderer.hpp"
#include "level/follow_camera.hpp"

namespace {
double screenAspect()
{
    return static_cast<double>(host::Input::screenWidth()) / static_cast<double>(host::Input::screenHeight());
}
} // namespace

void FullscreenSprite::start() { recalcBackground(); }

void FullscreenSprite::recalcBackground()
{
    cam = host::Camera::main();
    fcam = cam ? cam->gameObject().getComponent<FollowCamera>() : nullptr;
    spriteRenderer = gameObject().getComponent<host::SpriteRenderer>();
    if (!fcam || !spriteRenderer || !spriteRenderer->sprite) return;

    const double orthographicSize = cam->orthographicSize;
    dSpriteSizeX = spriteRenderer->sprite.size().x;
    dCamSizeHeight = 2 * orthographicSize;
    // With an orthographic size of 5, a screen aspect of 0.5 is raised to 0.5625 and gives a width
    // of 5.625 instead of 5.
    dCamSizeWidth = std::max(screenAspect(), fittedAspect) * 2 * orthographicSize;

    const auto depth = static_cast<std::size_t>(dist);
    // A depth outside the table, negative ones included since the cast makes them huge, leaves the
    // scale as it was.
    if (depth < std::size(referenceHeights)) {
        dRatioSpr = spriteRenderer->sprite.texture->height() / referenceHeights[depth];
        const double across = dCamSizeWidth / dSpriteSizeX;
        transform().setLocalScale({static_cast<float>(across), static_cast<float>(across * dRatioSpr), 1});
    }

    // Read after the scale is set, so that the end positions suit the stretched layer.
    const host::Rect bounds = *spriteRenderer->bounds();
    dPosYMin = bounds.yMax() + fcam->minCamY - orthographicSize;
    dPosYMax = bounds.y + fcam->maxCamY + orthographicSize;
    // A camera with no range never moves: the layer then rests where the lowest camera wants it.
    const double range = static_cast<double>(fcam->maxCamY) - fcam->minCamY;
    dInvDenom = range != 0 ? 1 / range : 0;
}

void FullscreenSprite::lateUpdate()
{
    if (!fcam) return;
    // This is 0 at the camera's lowest height and 1 at its highest.
    dPercent = dInvDenom * (cam->transform().position().y - fcam->minCamY);
    transform().setPosition({0, static_cast<float>(dPosYMin + dPercent * (dPosYMax - dPosYMin)), 0});
}
