/*
 * Scales the object to the main camera's viewport, then clamps its position using that viewport
 * and the screen size.
 */
#include "ui/viewport_placer.hpp"

#include <algorithm>

#include "common/screen_fit.hpp"
#include "host/core/transform.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"

void ViewportPlacer::start()
{
    // The main camera is the one the scene's screen fitting fits.
    const host::Camera* cam = host::Camera::main();
    const host::Rect viewport = cam ? cam->viewport : host::Rect{0, 0, 1, 1};
    const host::Vec2 screen{static_cast<float>(host::Input::screenWidth()), static_cast<float>(host::Input::screenHeight())};

    const host::Vec3 s = common::fittedScale(viewport);
    const float m = std::min(s.x, s.y);
    // With fractions 0.8 and 0.6, smallest gives 0.6 both ways; otherwise each axis keeps its own.
    transform().setLocalScale(smallest ? host::Vec3{m, m, 1} : host::Vec3{s.x, s.y, 1});
    transform().setPosition(common::clampIntoFitted(transform().position(), viewport, screen));
}
