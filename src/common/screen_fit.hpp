#pragma once
#include "host/core/math.hpp"
#include "host/render/rect.hpp"

namespace common {

// Where a camera fitted to `viewport` (fractions of the screen) draws on a screen of
// `screen` pixels, in pixels.
host::Rect fittedPixels(host::Rect viewport, host::Vec2 screen);

// `position` with x and y clamped into that rectangle; z unchanged.
host::Vec3 clampIntoFitted(host::Vec3 position, host::Rect viewport, host::Vec2 screen);

// The scale that shrinks an interface drawn for the whole screen into the fitted viewport.
host::Vec3 fittedScale(host::Rect viewport);

} // namespace common
