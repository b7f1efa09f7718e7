#pragma once
#include <memory>

#include "host/render/sprite.hpp"
#include "host/ui/graphic.hpp"

namespace host {

// A sprite stretched over the rectangle; a plain colour when it has none.
class Image : public Graphic {
public:
    Sprite sprite;
    void draw(Painter& painter, float alpha) const override;
    // Also when its picture is scrolled a whole height out of the rectangle (a medal before
    // its reveal) and does not wrap round.
    bool showsNothing() const override;
};

// A texture, or the part of it `uvRect` names (fractions from its lower-left corner),
// stretched over the rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    void draw(Painter& painter, float alpha) const override;
};

} // namespace host
