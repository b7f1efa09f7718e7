/*
 * Places a sprite by its object's transform, once as a world rectangle for visibility and once as
 * a pixel quad for the painter, with the colour combined from sprite, material and light.
 */
#include "host/render/sprite_renderer.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/render/painter.hpp"
#include "host/render/view.hpp"

namespace host {

Color tinted(Color own, const MaterialLook& look, Color light)
{
    Color c{own.r * look.tint.r, own.g * look.tint.g, own.b * look.tint.b, own.a * look.tint.a};
    // The light scales the colour channels but not alpha, so darkness does not make a picture
    // transparent.
    if (look.lit) c = {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
    return c;
}

std::optional<Rect> SpriteRenderer::bounds() const
{
    if (!sprite) return std::nullopt;
    const Vec2 size = sprite.size();
    // Offsets run from the pivot: a sprite 2 units wide with pivot 0.5 spans -1 to 1.
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const Transform& t = transform();
    auto corner = [&](float x, float y) { return t.transformPoint({x, y, 0}).xy(); };
    return Rect::around(corner(x0, y0), corner(x0 + size.x, y0), corner(x0, y0 + size.y),
                        corner(x0 + size.x, y0 + size.y));
}

void SpriteRenderer::draw(Painter& painter, const View& view)
{
    if (!sprite) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const float k = view.pixelsPerUnit();
    const Vec2 size = sprite.size();
    const Quad quad{view.toPixels(t.position().xy()),
                    {size.x * std::abs(scale.x) * k, size.y * std::abs(scale.y) * k},
                    sprite.pivot,
                    t.rotation(),
                    flipX != (scale.x < 0),
                    flipY != (scale.y < 0)};
    const MaterialLook look = lookOf(sharedMaterial.get(), view.time);
    painter.draw(sprite.texture, sprite.rect, quad, tinted(color, look, view.light), look.scroll);
}

} // namespace host
