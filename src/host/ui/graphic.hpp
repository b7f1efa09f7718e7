#pragma once
#include <memory>

#include "host/core/component.hpp"
#include "host/render/material.hpp"
#include "host/render/painter.hpp"

namespace host {

class RectTransform;

// Something an interface draws in its rectangle: an image, a raw image, a text.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    std::shared_ptr<Material> material; // "_Color", "_Intensity", "_ScrollY" and "_Speed" apply
    Color tint{1, 1, 1, 1};             // a button's state colour, on top of `color`

    RectTransform& rectTransform() const;
    // The point, in screen pixels, falls inside the rectangle.
    bool contains(Vec2 screenPoint) const;
    // The rectangle on the screen.
    Quad quad() const;
    // `alpha` is what the canvas groups above leave.
    virtual void draw(Painter& painter, float alpha) const = 0;
    // Draws nothing now, whatever the groups above: fully clear (its colour, tint or material).
    virtual bool showsNothing() const;

    void awake() override;

protected:
    // The colour to draw with: `own` (the graphic's colour, unless its picture holds it
    // already), tint, material and the groups' alpha.
    Color drawColor(Color own, float alpha) const;
    float scroll() const;
};

} // namespace host
