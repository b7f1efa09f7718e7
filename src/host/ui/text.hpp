#pragma once
#include <string>

#include "host/ui/graphic.hpp"
#include "host/ui/typeset.hpp"

namespace host {

// A label in its rectangle: rich text, aligned, wrapped at the rectangle's width. The
// font size is in the canvas's reference units.
class Text : public Graphic {
public:
    Text() { color = TextStyle{}.color; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    TextPlate plate;

    void draw(Painter& painter, float alpha) const override;

private:
    mutable TypesetCache cache_;
};

} // namespace host
