/*
 * Draws a label by taking its typeset picture from the cache and placing it in the object's
 * rectangle. Typesetting works in canvas-scaled pixels while the rectangle works in units, so the
 * picture's sizes are divided by the scale factor on the way back. The plate, if it shows, is
 * painted first so that the lines lie over it.
 */
#include "host/ui/text.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/rect.hpp"

namespace host {

void Text::draw(Painter& painter, float alpha) const
{
    if (text.empty()) return;
    // Set at the canvas's scale, so that only a resize sets it again; the object's own scale
    // (a pulse, a pop) stretches the picture.
    const Canvas* canvas = Canvas::of(gameObject());
    const float k = canvas ? canvas->scaleFactor() : 1;
    const Rect box = rectTransform().rect();
    const TextStyle style{color, static_cast<float>(fontSize), k, alignment, wrap, lineSpacing, richText};
    const Typeset& set = cache_.get(text, style, box.width * k);
    if (!set.image) return;

    // The free height is shared out by the anchor: a box 100 units high at scale 2 with a picture
    // 40 high leaves 160 pixels, and a middle anchor moves the lines down 80, or 40 units.
    const float down = (box.height * k - set.height()) * (1 - anchorFraction(alignment).y);
    const Vec3 topLeft{box.x + set.left / k, box.yMax() - down / k, 0};
    const Vec3 scale = transform().lossyScale();
    const Quad q{transform().transformPoint(topLeft).xy(),
                 {set.width() / k * std::abs(scale.x), set.height() / k * std::abs(scale.y)},
                 {0, 1},
                 transform().rotation()};
    if (plate.color.a > 0)
        painter.fill(plate.around(q, static_cast<float>(fontSize) * std::abs(scale.y)),
                     drawColor({plate.color.r, plate.color.g, plate.color.b, plate.color.a * color.a}, alpha));
    painter.draw(set.image, {0, 0, set.width(), set.height()}, q, drawColor({1, 1, 1, color.a}, alpha));
}

} // namespace host
