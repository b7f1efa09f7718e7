#pragma once
#include "host/render/rect.hpp"

namespace host {

// One camera's picture: the world rectangle it sees and where that lands on the target.
struct View {
    Rect world;
    Rect pixels;
    Color light{1, 1, 1, 1}; // what lit materials are tinted by
    float time = 0;           // game seconds, for scrolling materials

    float pixelsPerUnit() const { return world.height > 0 ? pixels.height / world.height : 0; }
    Vec2 toPixels(Vec2 p) const
    {
        const float k = pixelsPerUnit();
        return {pixels.x + (p.x - world.x) * k, pixels.y + (p.y - world.y) * k};
    }
};

} // namespace host
