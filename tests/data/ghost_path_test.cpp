/*
 * Pins the byte form and the playback of a ghost path: what bytes() writes read() must restore,
 * damaged or foreign bytes must be refused with a reason, and at() must blend between samples. The
 * tests share one path of two samples, whose 18-byte header and 8-byte samples give the offsets
 * that the refusal cases overwrite.
 */
#include <gtest/gtest.h>

#include "data/ghost_path.hpp"

namespace {

using data::GhostPath;

// The angles 350 and 10 lie on either side of 0, and the images differ, so a wrong way of blending
// either shows.
GhostPath twoSamples()
{
    GhostPath p;
    p.level = 12;
    p.pilot = 3;
    p.samples = {{-40, 120, 350, 3}, {-20, 100, 10, 5}};
    return p;
}

TEST(GhostPath, ItsBytesReadBackAsTheSamePath)
{
    const GhostPath p = twoSamples();
    const auto bytes = p.bytes();
    EXPECT_EQ(bytes.size(), 18u + 2 * 8);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SKYGHOST");
    const GhostPath::Read r = GhostPath::read(bytes);
    ASSERT_TRUE(r.path) << r.error;
    EXPECT_EQ(r.path->level, 12);
    EXPECT_EQ(r.path->pilot, 3);
    ASSERT_EQ(r.path->samples.size(), 2u);
    EXPECT_FLOAT_EQ(r.path->samples[1].x, -20);
    EXPECT_FLOAT_EQ(r.path->samples[1].y, 100);
    EXPECT_NEAR(r.path->samples[0].angle, 350, 0.01);
    EXPECT_EQ(r.path->samples[1].image, 5);
}

TEST(GhostPath, FliesBetweenItsSamplesTheShortWayRoundAndEndsWithTheLast)
{
    const GhostPath p = twoSamples();
    const auto half = p.at(0.1f); // halfway between the samples, 1/5 s apart
    ASSERT_TRUE(half);
    EXPECT_FLOAT_EQ(half->x, -30);
    EXPECT_FLOAT_EQ(half->y, 110);
    EXPECT_NEAR(half->angle, 0, 0.01) << "from 350 to 10 degrees through 0, not through 180";
    // Images are not blended: the earlier sample's one holds until the next sample.
    EXPECT_EQ(half->image, 3);
    // The last sample's own time still belongs to the path.
    EXPECT_TRUE(p.at(0.2f));
    EXPECT_FALSE(p.at(0.21f)) << "the path has ended";
    EXPECT_FALSE(p.at(-0.01f));
    EXPECT_FALSE(GhostPath{}.at(0));
}

TEST(GhostPath, BytesThatAreNoGhostAreRefusedWithTheReason)
{
    const auto good = twoSamples().bytes();
    // Changes one byte of a valid copy, so nothing else can cause the refusal.
    auto with = [&good](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    auto cut = [&good](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
    auto longer = good;
    longer.push_back(0);
    // Levels are stored from 0 but reported from 1, so byte 30 reads as level 31. Half an hour is
    // 9000 samples at 5 a second; a larger count must be refused for its size, not for the samples
    // that are missing.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a Skyvale ghost"},
        {"another file", std::vector<std::uint8_t>{'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a Skyvale ghost"},
        {"a later version", with(8, 2), "version 2"},
        {"no such level", with(10, 30), "level 31"},
        {"no such pilot", with(11, 6), "pilot 6"},
        {"another rate", with(12, 10), "10 samples a second"},
        {"cut in its header", cut(12), "cut short in its header"},
        {"cut in its samples", cut(good.size() - 3), "cut short in its samples"},
        {"bytes after it", longer, "bytes after its last sample"},
        {"no such image", with(18 + 6, 9), "sample 1 shows no ship image"},
        {"a count beyond half an hour", with(17, 1), "longer than half an hour"},
    };
    for (const auto& c : cases) {
        const GhostPath::Read r = GhostPath::read(c.bytes);
        EXPECT_FALSE(r.path) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

} // namespace
