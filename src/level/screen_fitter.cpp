/*
 * On waking, picks a camera and narrows its viewport on whichever axis the screen has to spare,
 * with a second camera painting the bars. The camera is shared by the whole class, so the static
 * queries work without an instance. They derive pixels from its viewport and the current screen
 * size at each call and store none.
 */
#include "level/screen_fitter.hpp"

#include <algorithm>

#include "common/screen_fit.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"

namespace {
float width() { return static_cast<float>(host::Input::screenWidth()); }
float height() { return static_cast<float>(host::Input::screenHeight()); }
// Comparing whole hundredths lets near matches through: 0.5625 becomes 56, so ratios from 0.56 to
// just under 0.57 go without bars.
int hundredths(float ratio) { return static_cast<int>(ratio * 100); }
} // namespace

void ScreenFitter::awake()
{
    host::Camera* own = gameObject().getComponent<host::Camera>();
    // A camera on the same object wins over the main one.
    cam = own ? own : host::Camera::main();
    if (!cam) {
        host::logError("No camera available");
        return;
    }
    fit();
}

void ScreenFitter::fit()
{
    const float a = width() / height();
    if (hundredths(a) == hundredths(wantedAspectRatio)) {
        cam->viewport = {0, 0, 1, 1};
        if (backgroundCam) host::world().destroy(backgroundCam->gameObject());
        backgroundCam = nullptr;
        return;
    }
    if (a > wantedAspectRatio) {
        // Bars left and right: a ratio of 0.75 gives an inset of 0.25, so the picture starts at
        // 0.125 and is 0.75 wide.
        const float inset = 1 - wantedAspectRatio / a;
        cam->viewport = {inset / 2, 0, 1 - inset, 1};
    } else {
        // Bars above and below: a ratio of 0.45 gives an inset of 0.2, so the picture starts at
        // 0.1 and is 0.8 high.
        const float inset = 1 - a / wantedAspectRatio;
        cam->viewport = {0, inset / 2, 1, 1 - inset};
    }
    // One background camera serves every later fit.
    if (backgroundCam) return;
    auto& behind = host::world().create("BackgroundCam").addComponent<host::Camera>();
    behind.depth = backgroundDepth;
    behind.clearFlags = host::CameraClear::SolidColor;
    behind.backgroundColor = {0, 0, 0, 1};
    // Draws no objects; it only clears the screen to black, and its lowest depth puts it before
    // the fitted camera.
    behind.cullingMask = 0;
    backgroundCam = &behind;
}

host::Rect ScreenFitter::viewport() { return cam ? cam->viewport : host::Rect{0, 0, 1, 1}; }

int ScreenFitter::screenHeight() { return static_cast<int>(height() * viewport().height); }
int ScreenFitter::screenWidth() { return static_cast<int>(width() * viewport().width); }
int ScreenFitter::xOffset() { return static_cast<int>(width() * viewport().x); }
int ScreenFitter::yOffset() { return static_cast<int>(height() * viewport().y); }

host::Rect ScreenFitter::screenRect() { return common::fittedPixels(viewport(), {width(), height()}); }

host::Vec3 ScreenFitter::mousePosition()
{
    const host::Vec2 p = host::Input::pointerPosition();
    // Measured from the picture's lower left corner, so a pointer over the left or bottom bar
    // gives negative values.
    return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), 0};
}

host::Vec2 ScreenFitter::clampIntoScreenRect(host::Vec2 p)
{
    const host::Rect r = screenRect();
    return {std::clamp(p.x, r.x, r.xMax()), std::clamp(p.y, r.y, r.yMax())};
}

host::Vec2 ScreenFitter::guiMousePosition()
{
    // The immediate-mode GUI counts rows from the top of the screen.
    const host::Vec2 p = host::Input::pointerPosition();
    return clampIntoScreenRect({p.x, height() - p.y});
}

host::Vec2 ScreenFitter::guiAspectPosition(host::Vec3 v3pos) { return clampIntoScreenRect(v3pos.xy()); }

host::Vec3 ScreenFitter::guiRePosition(host::Vec3 v3pos) { return common::clampIntoFitted(v3pos, viewport(), {width(), height()}); }

// The argument is ignored; the scale depends on the viewport alone.
host::Vec3 ScreenFitter::guiReScale(host::Vec3 /*v3sca*/) { return common::fittedScale(viewport()); }
