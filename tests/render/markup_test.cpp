/*
 * Feeds marked-up strings to parseMarkup and compares the runs it returns, each a piece of text
 * with an optional colour and size. rgb and run build the expected runs briefly, and PrintTo makes
 * a mismatch readable. Whole lists are compared, so where one run ends and the next begins is
 * checked as well as the text.
 */
#include <gtest/gtest.h>

#include "host/ui/markup.hpp"

using namespace host;

namespace {

// Takes the colour as 0xRRGGBB and alpha apart: 0xFE0072 gives 254/255, 0 and 114/255. In the
// markup the alpha is the last pair of eight digits.
constexpr Color rgb(unsigned v, unsigned alpha = 0xFF)
{
    return {static_cast<float>(v >> 16 & 0xFF) / 255.0f, static_cast<float>(v >> 8 & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

TextRun run(std::string text, std::optional<Color> color = std::nullopt, std::optional<float> size = std::nullopt)
{
    return {std::move(text), color, size};
}

} // namespace

namespace host {
// GoogleTest finds this by the argument's namespace, so it has to stand in host beside TextRun and
// not in the unnamed namespace above.
void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << "\"" << r.text << "\"";
    if (r.color) *os << " colour " << r.color->r << "," << r.color->g << "," << r.color->b << "," << r.color->a;
    if (r.size) *os << " size " << *r.size;
}
} // namespace host

TEST(Markup, DebriefLines)
{
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A size inside a colour keeps the colour, and a blank between two size tags is a run of its
    // own, coloured but with no size.
    const Case cases[] = {
        {"<color=#FE0072><size=150>120</size> <size=60>pts</size></color>",
         {run("120", rgb(0xFE0072), 150), run(" ", rgb(0xFE0072)), run("pts", rgb(0xFE0072), 60)}},
        {"<color=#FF0000><size=60>2</size></color><color=#FFFFFF><size=60> zombies on board</size></color>",
         {run("2", rgb(0xFF0000), 60), run(" zombies on board", rgb(0xFFFFFF), 60)}},
        {"<size=60><color=#FF0000>BONUSKILL</color><color=#FFFFFF> ZOMBIEs</color></size>",
         {run("BONUSKILL", rgb(0xFF0000), 60), run(" ZOMBIEs", rgb(0xFFFFFF), 60)}},
        {"<color=#00F8FF><size=60>TIME BONUS  </size></color><color=#FFFFFF><size=70>01:05</size></color>",
         {run("TIME BONUS  ", rgb(0x00F8FF), 60), run("01:05", rgb(0xFFFFFF), 70)}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMarkup(c.text), c.runs) << c.text;
}

TEST(Markup, SkillDescriptionsWithRgbaColours)
{
    EXPECT_EQ(parseMarkup("The more <color=#00ffffff>powerful</color> the better to reach all your "
                          "<color=#00ff00ff>goals</color>"),
              (std::vector<TextRun>{run("The more "), run("powerful", rgb(0x00FFFF)), run(" the better to reach all your "),
                                    run("goals", rgb(0x00FF00))}));
    // Repeated blanks are part of the text.
    EXPECT_EQ(parseMarkup("can be the   <color=#00ff00ff>fastest</color>"),
              (std::vector<TextRun>{run("can be the   "), run("fastest", rgb(0x00FF00))}));
    EXPECT_EQ(parseMarkup("<color=#ffa50080>half</color>"), (std::vector<TextRun>{run("half", rgb(0xFFA500, 0x80))}));
}

TEST(Markup, TagsThatDoNotWorkStayAsWritten)
{
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // In the last case the closing size tag meets an open colour and stays text, the closing
    // colour tag then ends the red run, and the size tag, left unclosed, becomes text too.
    const Case cases[] = {
        {"Plus de <color=#00ff", {run("Plus de <color=#00ff")}},                    // typed half-way
        {"Plus de <color=#00ffffff>puiss", {run("Plus de <color=#00ffffff>puiss")}}, // not closed yet
        {"a</color>b", {run("a</color>b")}},
        {"<color=red>x</color>", {run("<color=red>x</color>")}},
        {"<color=#12345>x</color>", {run("<color=#12345>x</color>")}},
        {"<size=0>x</size>", {run("<size=0>x</size>")}},
        {"<size=big>x</size>", {run("<size=big>x</size>")}},
        {"<b>bold</b>", {run("<b>bold</b>")}},
        {"1 < 2 > 0", {run("1 < 2 > 0")}},
        // A closing tag closes only the innermost open tag, and only of its own kind.
        {"<size=20>a<color=#FF0000>b</size>c</color>", {run("<size=20>a"), run("b</size>c", rgb(0xFF0000))}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMarkup(c.text), c.runs) << c.text;
}

TEST(Markup, InnerTagsWin)
{
    EXPECT_EQ(parseMarkup("<color=#FF0000>r<color=#0000FF>b</color>r</color>"),
              (std::vector<TextRun>{run("r", rgb(0xFF0000)), run("b", rgb(0x0000FF)), run("r", rgb(0xFF0000))}));
    // No text gives no runs, not one empty run.
    EXPECT_EQ(parseMarkup(""), std::vector<TextRun>{});
}
