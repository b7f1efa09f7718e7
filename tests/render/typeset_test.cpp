// Setting a text never leaves its box nor takes the machine's memory, whatever the text.
#include "host/ui/typeset.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::typeset;

constexpr float BOX = 600;

host::TextStyle style()
{
    host::TextStyle s;
    s.fontSize = 40;
    return s;
}

} // namespace

// A word wider than the box is broken where it stops fitting, not drawn past the box.
TEST(Typesetting, AWordWiderThanTheBoxIsBrokenToFit)
{
    const host::Typeset one = typeset("W", style(), BOX);
    ASSERT_TRUE(one.image);
    for (const std::string& word : {std::string(60, 'W'), std::string(40, 'W') + " short", "é" + std::string(50, 'M')}) {
        const host::Typeset set = typeset(word, style(), BOX);
        ASSERT_TRUE(set.image) << word;
        EXPECT_LE(set.width(), BOX) << word;
        EXPECT_GE(set.height(), 2 * one.height()) << word;
    }
    EXPECT_GT(typeset(std::string(60, 'W'), style(), 0).width(), BOX) << "with no box, a line is as long as it is";
}

// A 1 MB line with no space (a hand-edited dialog) is cut to the longest text set, broken into
// lines in its box: its picture stays within a few megabytes.
TEST(Typesetting, AHugeTextIsBoundedAndItsPictureStaysSmall)
{
    const std::string huge(1 << 20, 'x');
    const host::Typeset set = typeset(huge, style(), BOX);
    ASSERT_TRUE(set.image);
    EXPECT_LE(set.width(), BOX);
    const host::Typeset longest = typeset(huge.substr(0, host::LONGEST_TEXT_BYTES), style(), BOX);
    EXPECT_EQ(set.height(), longest.height());
    EXPECT_LT(set.width() * set.height() * 4, 64.0f * 1024 * 1024);
    // cut between characters: a two-byte letter across the bound is left out whole
    const std::string accents = std::string(host::LONGEST_TEXT_BYTES - 1, 'x') + "éé";
    EXPECT_TRUE(typeset(accents, style(), BOX).image);
}
