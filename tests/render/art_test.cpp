#include <gtest/gtest.h>

#include "host/render/sprite.hpp"
#include "host/store/resources.hpp"

using namespace host;

// The probe sheet is drawn from tests/render/art/probe.art by the art tool at build time.
TEST(ArtPipeline, SourceBecomesTheSheetTheGameLoads)
{
    resources().setRoots({SKYVALE_TEST_ART_DIR});
    auto frames = loadSheet("probe", 4, 3, 4);
    ASSERT_EQ(frames.size(), 2u);
    const Texture& sheet = *frames[0].texture;
    // The source's first row is the picture's top row (row 2 from the bottom).
    EXPECT_EQ(sheet.at(0, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(sheet.at(3, 2), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(sheet.at(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(sheet.at(3, 0), (Rgba8{255, 255, 255, 128}));
    EXPECT_EQ(sheet.at(1, 1).a, 0);
    // The mirrored frame sits to the right.
    EXPECT_EQ(frames[1].rect, (Rect{4, 0, 4, 3}));
    EXPECT_EQ(sheet.at(4, 2), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(sheet.at(7, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(frames[0].size(), (Vec2{1, 0.75f}));
}
