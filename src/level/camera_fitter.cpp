/*
 * Fits the camera by screen shape at start.
 */
#include "level/camera_fitter.hpp"

#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"

void CameraFitter::start()
{
    auto* camera = gameObject().getComponent<host::Camera>();
    if (!camera) return;
    const float screen = static_cast<float>(host::Input::screenWidth()) / static_cast<float>(host::Input::screenHeight());
    const float r = screen / targetAspect;
    // On 1080 x 1920, r = 0.5625 / 0.4865 = 1.156: the view is 0.865 wide, starting at x = 0.068.
    camera->viewport = r < 1 ? host::Rect{0, (1 - r) / 2, 1, r} : host::Rect{(1 - 1 / r) / 2, 0, 1 / r, 1};
}
