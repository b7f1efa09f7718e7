/*
 * Splits the text into tokens, pairs opening tags with closing ones, then walks the tokens with a
 * stack of open styles to build the runs. Pairing has to come before the walk, which reads
 * unpaired tags as plain text. Tokens only view the caller's characters; the runs copy them.
 */
#include "host/ui/markup.hpp"

#include "host/core/standard_library.hpp" // floating from_chars / to_chars
#include <cstdint>

namespace host {

namespace {

enum class Kind { Text, Open, Close };
enum class Tag { Color, Size };

struct Token {
    Token(Kind k, Tag t, std::string_view r) : kind(k), tag(t), raw(r) {}
    // The tag here is a filler: pairing and the final walk test the kind first.
    static Token text(std::string_view r) { return {Kind::Text, Tag::Color, r}; }
    Kind kind;
    Tag tag;
    std::string_view raw;
    Color color;
    float size = 0;
    bool paired = false;
};

struct TagName {
    Tag tag;
    std::string_view open, close;
};
constexpr TagName tagNames[] = {{Tag::Color, "<color=", "</color>"}, {Tag::Size, "<size=", "</size>"}};

std::optional<Color> hexColor(std::string_view v)
{
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    std::uint32_t bits = 0;
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), bits, 16);
    // Parsing stops at the first non-hex character, so "#12G456" is refused for not reaching the
    // end.
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    // Six digits get an opaque alpha: FF8000 becomes FF8000FF, read as 1, 0.502, 0, 1.
    if (v.size() == 7) bits = bits << 8 | 0xFF;
    auto byte = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255.0f; };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

std::optional<float> sizeValue(std::string_view v)
{
    float size = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // Written as a negation so that a parsed NaN is refused too.
    if (ec != std::errc() || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
    return size;
}

// The tag at the start of `s`, if it is one.
std::optional<Token> tagAt(std::string_view s)
{
    const auto close = s.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view raw = s.substr(0, close + 1);
    for (const TagName& n : tagNames) {
        if (raw == n.close) return Token{Kind::Close, n.tag, raw};
        if (!raw.starts_with(n.open)) continue;
        // Drops the prefix and the final '>': "<size=20>" leaves 9 - 6 - 1 = 2 characters, "20".
        const std::string_view value = raw.substr(n.open.size(), raw.size() - n.open.size() - 1);
        Token t{Kind::Open, n.tag, raw};
        if (n.tag == Tag::Color) {
            auto c = hexColor(value);
            if (!c) return std::nullopt;
            t.color = *c;
        } else {
            auto v = sizeValue(value);
            if (!v) return std::nullopt;
            t.size = *v;
        }
        return t;
    }
    return std::nullopt;
}

std::vector<Token> tokens(std::string_view text)
{
    std::vector<Token> out;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        auto tag = tagAt(text.substr(i));
        // A '<' that starts no tag stays in the plain stretch, and the scan resumes right after
        // it: "a<<size=20>" gives "a<", then the tag.
        if (!tag) continue;
        if (i > plain) out.push_back(Token::text(text.substr(plain, i - plain)));
        out.push_back(*tag);
        i += tag->raw.size() - 1;
        plain = i + 1;
    }
    if (plain < text.size()) out.push_back(Token::text(text.substr(plain)));
    return out;
}

// Marks every opening tag that a matching closing tag ends, innermost first.
void pair(std::vector<Token>& tokens)
{
    // Points into `tokens`, which must not grow meanwhile.
    std::vector<Token*> open;
    for (Token& t : tokens) {
        if (t.kind == Kind::Open) open.push_back(&t);
        // Only the innermost open tag can be closed, so pairs nest strictly: in
        // "<size=20><color=#FF0000>a</size>" nothing pairs.
        if (t.kind != Kind::Close || open.empty() || open.back()->tag != t.tag) continue;
        open.back()->paired = t.paired = true;
        open.pop_back();
    }
}

} // namespace

std::vector<TextRun> parseMarkup(std::string_view text)
{
    std::vector<Token> all = tokens(text);
    pair(all);
    std::vector<TextRun> runs;
    std::vector<const Token*> styles;
    for (const Token& t : all) {
        if (t.kind != Kind::Text && t.paired) {
            // Strict nesting means the style popped is the one this tag closes.
            if (t.kind == Kind::Open) styles.push_back(&t);
            else styles.pop_back();
            continue;
        }
        TextRun run;
        run.text = t.raw;
        // Outermost first, so an inner tag overrides an outer one of its kind.
        for (const Token* s : styles) {
            if (s->tag == Tag::Color) run.color = s->color;
            else run.size = s->size;
        }
        // Joins neighbours of equal style: "a</size>b" is three tokens but one run.
        if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size) runs.back().text += run.text;
        else runs.push_back(std::move(run));
    }
    return runs;
}

} // namespace host
