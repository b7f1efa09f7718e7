/*
 * Describes a rectangle by one corner and its size, and computes the far edges on demand. The
 * tests count edges as inside, so rectangles that merely touch overlap.
 */
#pragma once
#include <algorithm>

#include "host/core/math.hpp"

namespace host {

// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    constexpr bool overlaps(const Rect& o) const
    {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;

    // The smallest rectangle holding every point given.
    template <class... Points>
    static constexpr Rect around(Vec2 first, Points... rest)
    {
        // Starting from the first point makes a lone point give a rectangle of zero size. Points
        // (1, 5) and (4, 2) give corner (1, 2), width 3 and height 3.
        float x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
        ((x0 = std::min(x0, rest.x), y0 = std::min(y0, rest.y), x1 = std::max(x1, rest.x),
          y1 = std::max(y1, rest.y)),
         ...);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace host
