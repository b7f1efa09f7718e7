/*
 * Converts a viewport in screen fractions to pixels, and keeps positions inside it.
 */
#include "common/screen_fit.hpp"

#include <algorithm>

namespace common {

host::Rect fittedPixels(host::Rect viewport, host::Vec2 screen)
{
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

host::Vec3 clampIntoFitted(host::Vec3 position, host::Rect viewport, host::Vec2 screen)
{
    const host::Rect r = fittedPixels(viewport, screen);
    // std::clamp needs its low bound no greater than its high one, so the fitted width and height
    // must not be negative.
    return {std::clamp(position.x, r.x, r.xMax()), std::clamp(position.y, r.y, r.yMax()), position.z};
}

host::Vec3 fittedScale(host::Rect viewport) { return {viewport.width, viewport.height, 1}; }

} // namespace common
