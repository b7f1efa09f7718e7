/*
 * Turns a string into a picture of its lines. The text is cut to a length limit, split into styled
 * pieces, broken to the box's width if it wraps, and gathered into lines; the lines are measured
 * to size the image, then their glyphs are blended into it. Lines hold pointers into the vector of
 * pieces, so that vector must stay alive and unchanged until the picture is done. A cache in front
 * repeats this work only for changed input.
 */
#include "host/ui/typeset.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/ui/font.hpp"
#include "host/ui/markup.hpp"

namespace host {

namespace {

struct Piece {
    std::string text;
    Color color;
    int pixels;
    TTF_Font* font;
    float width = 0;
    bool space = false, newline = false;
};

struct Line {
    std::vector<std::pair<const Piece*, float>> placed; // piece and its x in the line
    float width = 0;
    int ascent = 0, skip = 0;
    bool wrapped = false; // began at a break made to fit the box
};

float widthOf(TTF_Font* font, const std::string& text)
{
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

std::vector<TextRun> runsOf(std::string_view text, bool rich)
{
    return rich ? parseMarkup(text) : std::vector<TextRun>{{std::string(text), std::nullopt, std::nullopt}};
}

// Words, runs of blanks and line breaks, each in its run's style.
std::vector<Piece> piecesOf(std::string_view text, const TextStyle& style)
{
    std::vector<Piece> pieces;
    for (const TextRun& run : runsOf(text, style.richText)) {
        const Color color = run.color.value_or(Color{style.color.r, style.color.g, style.color.b, 1});
        const int pixels = std::max(1, static_cast<int>(std::lround(run.size.value_or(style.fontSize) * style.pixelsPerUnit)));
        TTF_Font* font = Fonts::at(pixels);
        // One run without a font gives up the whole text: no pieces means an empty Typeset.
        if (!font) return {};
        for (std::size_t i = 0; i < run.text.size();) {
            Piece p{"", color, pixels, font};
            if (run.text[i] == '\n') {
                p.newline = true;
                ++i;
            } else {
                p.space = run.text[i] == ' ';
                std::size_t j = i;
                while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == p.space) ++j;
                p.text = run.text.substr(i, j - i);
                p.width = widthOf(font, p.text);
                i = j;
            }
            pieces.push_back(std::move(p));
        }
    }
    return pieces;
}

// In UTF-8 a byte of the form 10xxxxxx continues a character; any other begins one.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The bytes of the longest start of `word` that fits in `boxWidth`, and at least one character.
std::size_t fittingStart(const Piece& word, float boxWidth)
{
    std::vector<std::size_t> ends; // after each character but the last
    for (std::size_t i = 1; i < word.text.size(); ++i)
        if (startsCharacter(word.text[i])) ends.push_back(i);
    if (ends.empty()) return word.text.size();
    std::size_t low = 0, high = ends.size() - 1; // ends[low] always kept: one character
    while (low < high) {
        // Rounded up so that `low` moves whenever `mid` fits: with low 0 and high 1, rounding down
        // would give mid 0 and could loop for ever.
        const std::size_t mid = (low + high + 1) / 2;
        if (widthOf(word.font, word.text.substr(0, ends[mid])) <= boxWidth) low = mid;
        else high = mid - 1;
    }
    return ends[low];
}

// A word wider than the box is broken where it stops fitting, so no line leaves the box.
std::vector<Piece> brokenToFit(std::vector<Piece> pieces, float boxWidth)
{
    std::vector<Piece> fitted;
    for (Piece& p : pieces) {
        while (!p.space && !p.newline && p.width > boxWidth) {
            const std::size_t cut = fittingStart(p, boxWidth);
            if (cut >= p.text.size()) break; // one character wider than the box
            Piece head = p;
            head.text = p.text.substr(0, cut);
            head.width = widthOf(p.font, head.text);
            fitted.push_back(std::move(head));
            p.text.erase(0, cut);
            p.width = widthOf(p.font, p.text);
        }
        fitted.push_back(std::move(p));
    }
    return fitted;
}

// At most LONGEST_TEXT_BYTES, cut between characters.
std::string_view bounded(std::string_view text)
{
    if (text.size() <= LONGEST_TEXT_BYTES) return text;
    // The text is longer than the limit here, so text[end] can be read. If that byte continues a
    // character, the cut moves back to where the character began.
    std::size_t end = LONGEST_TEXT_BYTES;
    while (end > 0 && !startsCharacter(text[end])) --end;
    return text.substr(0, end);
}

void measure(Line& line, TTF_Font* font)
{
    line.ascent = std::max(line.ascent, TTF_FontAscent(font));
    line.skip = std::max(line.skip, TTF_FontLineSkip(font));
}

// Fills lines greedily, each piece starting at the width reached so far. In a box of 100, a word
// of 60, a blank of 10 and a word of 50 would reach 120, so the second word starts a new line and
// the first line's width falls back to 60. A blank never causes a break itself. Pieces of one
// broken word are parted here too, with no blank between them.
std::vector<Line> linesOf(const std::vector<Piece>& pieces, float boxWidth, bool wrap, TTF_Font* baseFont)
{
    std::vector<Line> lines(1);
    for (const Piece& p : pieces) {
        Line* line = &lines.back();
        if (p.newline) {
            measure(*line, p.font);
            lines.emplace_back();
            continue;
        }
        if (wrap && boxWidth > 0 && !p.space && !line->placed.empty() && line->width + p.width > boxWidth) {
            // Blanks left before a break would count in the width and shift centred or
            // right-aligned lines. A blank's x is the line's width before it was placed.
            while (!line->placed.empty() && line->placed.back().first->space) {
                line->width = line->placed.back().second;
                line->placed.pop_back();
            }
            lines.emplace_back().wrapped = true;
            // Fetched again, because adding a line may move the vector's elements.
            line = &lines.back();
        }
        // Blanks are dropped only at the start of a line made by wrapping; at the start of the
        // text or after a line break they stay as an indent.
        if (p.space && line->wrapped && line->placed.empty()) continue;
        line->placed.emplace_back(&p, line->width);
        line->width += p.width;
        measure(*line, p.font);
    }
    // A line that held nothing, such as the one after a final line break, still takes the base
    // font's height.
    for (Line& line : lines) {
        if (line.skip == 0) measure(line, baseFont);
    }
    return lines;
}

// Lays a glyph picture of `color` into the image at (x, y) from the image's top-left, over
// what is there.
void compose(Texture& image, const SDL_Surface* glyphs, int x, int y, Color color)
{
    for (int row = 0; row < glyphs->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= image.height()) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + row * glyphs->pitch);
        Rgba8* dst = image.data() + static_cast<std::ptrdiff_t>(ty) * image.width();
        for (int col = 0; col < glyphs->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= image.width()) continue;
            const float sa = static_cast<float>(src[col] >> 24) / 255.0f * color.a;
            if (sa <= 0) continue;
            Rgba8& d = dst[tx];
            // Colours are not stored multiplied by alpha, hence the division by `oa`, which is
            // above zero because `sa` is. Half coverage over an opaque pixel gives `oa` 1 and an
            // even mix of the two colours.
            const float da = d.a / 255.0f, oa = sa + da * (1 - sa);
            auto mix = [&](float s, std::uint8_t dc) { return (s * sa + dc / 255.0f * da * (1 - sa)) / oa; };
            d = toRgba8({mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), oa});
        }
    }
}

} // namespace

Vec2 anchorFraction(TextAnchor a)
{
    // Relies on the enum running row by row from the upper left: MiddleRight is 5, so column 2
    // gives x 1 and row 1 gives y 0.5.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2, 1 - static_cast<float>(i / 3) / 2};
}

Typeset typeset(std::string_view text, const TextStyle& style, float boxWidth)
{
    std::vector<Piece> pieces = piecesOf(bounded(text), style);
    if (style.wrap && boxWidth > 0) pieces = brokenToFit(std::move(pieces), boxWidth);
    TTF_Font* base = Fonts::at(std::max(1, static_cast<int>(std::lround(style.fontSize * style.pixelsPerUnit))));
    if (pieces.empty() || !base) return {};
    const std::vector<Line> lines = linesOf(pieces, boxWidth, style.wrap, base);

    float widest = 0, height = 0;
    for (const Line& l : lines) {
        widest = std::max(widest, l.width);
        height += std::round(static_cast<float>(l.skip) * style.lineSpacing);
    }
    const float box = boxWidth > 0 ? boxWidth : widest;
    const float along = anchorFraction(style.alignment).x;
    // The picture widens for lines that overflow the box. A centred line of 140 in a box of 100
    // starts at -20, so x0 is -20, x1 is 120, and the picture is 140 wide with `left` -20.
    float x0 = 0, x1 = box;
    for (const Line& l : lines) {
        x0 = std::min(x0, (box - l.width) * along);
        x1 = std::max(x1, (box - l.width) * along + l.width);
    }
    const int w = static_cast<int>(std::ceil(x1 - x0)), h = static_cast<int>(height);
    if (w <= 0 || h <= 0 || widest <= 0) return {};

    auto image = std::make_shared<Texture>(w, h);
    float top = 0;
    for (const Line& l : lines) {
        const float start = (box - l.width) * along - x0;
        for (const auto& [p, x] : l.placed) {
            if (p->space) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p->font, p->text.c_str(), {255, 255, 255, 255});
            if (!glyphs) continue;
            // Pieces in smaller fonts are lowered to the line's baseline: a font ascent of 20 on a
            // line whose ascent is 30 goes down 10.
            compose(*image, glyphs, static_cast<int>(std::lround(start + x)),
                    static_cast<int>(top) + l.ascent - TTF_FontAscent(p->font), p->color);
            SDL_FreeSurface(glyphs);
        }
        // Has to be the same step as the one summed into `height`, or the lines would not fill the
        // image exactly.
        top += std::round(static_cast<float>(l.skip) * style.lineSpacing);
    }
    return {image, x0};
}

const Typeset& TypesetCache::get(std::string_view text, const TextStyle& style, float boxWidth)
{
    TextStyle key = style;
    // With alpha fixed in the key, a fading text keeps its picture. The returned reference is to
    // the one stored setting, which a later call with other input replaces.
    key.color.a = 1;
    if (text != text_ || !(key == style_) || boxWidth != boxWidth_) {
        text_ = text;
        style_ = key;
        boxWidth_ = boxWidth;
        set_ = typeset(text, key, boxWidth);
    }
    return set_;
}

Quad TextPlate::around(const Quad& lines, float pixelsPerEm) const
{
    // With padding 0.25 and an em of 16 pixels the pad is 4, so a 100 by 20 quad becomes 108 by
    // 28. A centred pivot does not move, since 2 * 0.5 - 1 is 0.
    const float pad = padding * pixelsPerEm;
    const Vec2 grown{lines.size.x + 2 * pad, lines.size.y + 2 * pad};
    // the pivot keeps its fraction of the grown quad, so the plate grows evenly about the lines
    const Vec2 pivot{lines.pivot.x + pad * (2 * lines.pivotFraction.x - 1), lines.pivot.y + pad * (2 * lines.pivotFraction.y - 1)};
    return {pivot, grown, lines.pivotFraction, lines.rotation};
}

} // namespace host
