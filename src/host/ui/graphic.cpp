/*
 * Supplies the geometry and colour of a graphic, working them out anew from its rectangle,
 * transform and material on each call.
 */
#include "host/ui/graphic.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/rect.hpp"

namespace host {

RectTransform& Graphic::rectTransform() const { return rectOf(gameObject()); }

void Graphic::awake() { rectOf(gameObject()); }

bool Graphic::contains(Vec2 screenPoint) const
{
    // Taking the point into local space lets one plain rectangle test serve moved, scaled and
    // turned graphics.
    const Vec3 local = transform().inverseTransformPoint({screenPoint, 0});
    return rectTransform().rect().contains(local.xy());
}

Quad Graphic::quad() const
{
    const RectTransform& r = rectTransform();
    const Vec3 scale = transform().lossyScale();
    const Vec2 size = r.size();
    // Sizes stay positive and a negative scale becomes a flip flag: width 100 at scale -2 is 200
    // wide and flipped.
    return {transform().position().xy(),
            {size.x * std::abs(scale.x), size.y * std::abs(scale.y)},
            r.pivot(),
            transform().rotation(),
            scale.x < 0,
            scale.y < 0};
}

Color Graphic::drawColor(Color own, float alpha) const
{
    const MaterialLook look = lookOf(material.get(), Time::time());
    return {own.r * tint.r * look.tint.r, own.g * tint.g * look.tint.g, own.b * tint.b * look.tint.b,
            own.a * tint.a * look.tint.a * alpha};
}

bool Graphic::showsNothing() const { return drawColor(color, 1).a <= 0; }

float Graphic::scroll() const { return lookOf(material.get(), Time::time()).scroll; }

} // namespace host
