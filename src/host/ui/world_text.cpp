/*
 * Sets a text with no box and no wrapping, and gives its picture a size and place in the world.
 * The bounds and the drawing share one cached setting and one size calculation. Drawing then
 * converts world units to the view's pixels and paints the plate before the lines.
 */
#include "host/ui/world_text.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/render/painter.hpp"
#include "host/render/view.hpp"

namespace host {

const Typeset& WorldText::set() const
{
    const TextStyle style{color, static_cast<float>(fontSize), 1, anchor, false, lineSpacing, richText};
    return cache_.get(text, style, 0);
}

Vec2 WorldText::worldSize(const Typeset& s) const
{
    const Vec3 scale = transform().lossyScale();
    // At character size 1 and scale 1, a picture 200 pixels wide is 200 * 0.1 = 20 units wide.
    const float k = characterSize * unitsPerPixel;
    return {s.width() * k * std::abs(scale.x), s.height() * k * std::abs(scale.y)};
}

std::optional<Rect> WorldText::bounds() const
{
    const Typeset& s = set();
    if (!s.image) return std::nullopt;
    const Vec2 size = worldSize(s), f = anchorFraction(anchor), at = transform().position().xy();
    // Turned text stays inside the circle about its anchor that holds it unturned.
    const float reach = std::hypot(std::max(f.x, 1 - f.x) * size.x, std::max(f.y, 1 - f.y) * size.y);
    // A 6 by 8 text anchored at its centre reaches hypot(3, 4) = 5, giving a 10 by 10 square;
    // anchored at a corner it reaches hypot(6, 8) = 10.
    return Rect{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
}

void WorldText::draw(Painter& painter, const View& view)
{
    const Typeset& s = set();
    if (!s.image) return;
    const Vec2 size = worldSize(s) * view.pixelsPerUnit();
    const Quad q{view.toPixels(transform().position().xy()), size, anchorFraction(anchor), transform().rotation()};
    if (plate.color.a > 0) {
        const float pixelsPerEm = static_cast<float>(fontSize) * characterSize * unitsPerPixel * std::abs(transform().lossyScale().y) *
                                  view.pixelsPerUnit();
        painter.fill(plate.around(q, pixelsPerEm), {plate.color.r, plate.color.g, plate.color.b, plate.color.a * color.a});
    }
    painter.draw(s.image, {0, 0, s.width(), s.height()}, q, {1, 1, 1, color.a});
}

} // namespace host
