#pragma once
#include <SDL_pixels.h>

namespace host {

// How texture pixels sit in memory (see Rgba8), and the format of the offscreen surface: the
// one the SDL software renderer blends fastest.
inline constexpr SDL_PixelFormatEnum pixelFormat = SDL_PIXELFORMAT_BGRA32;

} // namespace host
