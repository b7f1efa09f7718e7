#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "host/render/painter.hpp"
#include "host/render/texture.hpp"

namespace host {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Horizontal and vertical place of an anchor: 0 left or bottom, 0.5 centre, 1 right or top.
Vec2 anchorFraction(TextAnchor a);

struct TextStyle {
    Color color{0.196f, 0.196f, 0.196f, 1}; // alpha is left out of the picture: drawing applies it
    float fontSize = 14;                    // in the text's own units, as "<size=N>" is
    float pixelsPerUnit = 1;                // pixels of the picture per unit of size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                       // break lines at spaces (words, if need be) to stay inside the box
    float lineSpacing = 1;
    bool richText = true;
    bool operator==(const TextStyle&) const = default;
};

// A text set in pixels: the picture of its lines, aligned in a box of the given width.
struct Typeset {
    std::shared_ptr<Texture> image; // empty when there is nothing to show
    float left = 0;                  // the picture's left edge, from the box's left edge
    float width() const { return image ? static_cast<float>(image->width()) : 0; }
    float height() const { return image ? static_cast<float>(image->height()) : 0; }
};

// A plate drawn under a text's lines, reaching `padding` of its font size past them on every
// side, so that the text reads whatever is behind it; it fades with the text. Clear by
// default: no plate.
struct TextPlate {
    Color color{0, 0, 0, 0};
    float padding = 0.25f;
    // The plate's place: the lines' quad grown by `padding` ems of `pixelsPerEm` on each side.
    Quad around(const Quad& lines, float pixelsPerEm) const;
};

// The most of a text that is set: far past any line the game writes, short of one whose
// picture would take the machine's memory (a hand-edited catalogue's).
inline constexpr std::size_t LONGEST_TEXT_BYTES = 4096;

// `boxWidth` 0 means no box: lines are as long as they are and aligned among themselves. With
// `wrap`, a word wider than the box is broken where it stops fitting.
Typeset typeset(std::string_view text, const TextStyle& style, float boxWidth);

// Sets a text again only when it, its style or its box changed.
class TypesetCache {
public:
    const Typeset& get(std::string_view text, const TextStyle& style, float boxWidth);

private:
    std::string text_;
    TextStyle style_;
    float boxWidth_ = -1;
    Typeset set_;
};

} // namespace host
