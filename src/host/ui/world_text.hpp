#pragma once
#include <string>

#include "host/render/renderer.hpp"
#include "host/ui/typeset.hpp"

namespace host {

// Rich text placed in the world and drawn by the cameras with the sprites: the level
// timer, the point pop-ups. One pixel of its font is `characterSize` / 10 world units,
// times the object's scale; `anchor` is the point of the text at the object's position.
class WorldText : public Renderer {
public:
    static constexpr float unitsPerPixel = 0.1f;

    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 32;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool richText = true;
    TextPlate plate;

    std::optional<Rect> bounds() const override;
    void draw(Painter& painter, const View& view) override;

private:
    const Typeset& set() const;
    Vec2 worldSize(const Typeset& s) const;
    mutable TypesetCache cache_;
};

} // namespace host
