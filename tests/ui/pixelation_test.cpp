/*
 * Checks the pixelation effect both through the cell count that its animations write into the
 * material and through the colours of the rendered picture. playIn raises the count from 1 and
 * ends by switching the effect off; playOut lowers it from 512 to 1 and leaves the effect on. The
 * animations advance only as frames run, so a test starts one, steps the runtime, and samples the
 * material after each frame. Both animations write the same count, which matters when they
 * overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/material.hpp"
#include "host/render/post.hpp"
#include "host/render/sprite_renderer.hpp"
#include "scenes/screen_effects.hpp"
#include "ui/pixelation.hpp"

namespace {

// The level camera with the authored screen effects, over a picture with a different colour
// in every pixel column and row.
class PixelationTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 54, HEIGHT = 96;
    host::LogCapture log;
    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(WIDTH, HEIGHT);
    host::Camera* cam = nullptr;
    Pixelation* pix = nullptr;

    PixelationTest()
    {
        display->install(rt);
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        eye.transform().setPosition({0, 0, -10});
        cam = &eye.addComponent<host::Camera>();
        // Half the picture's height, so the 96 rows fill the view and each picture pixel lands on
        // one screen pixel.
        cam->orthographicSize = HEIGHT / 2.0f;
        auto gradient = std::make_shared<host::Texture>(WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                gradient->setPixel(x, y, {static_cast<float>(x) / WIDTH, static_cast<float>(y) / HEIGHT, 0.5f, 1});
        rt.world().create("Picture").addComponent<host::SpriteRenderer>().sprite = host::Sprite::whole(gradient, 1);
        scenes::addScreenEffects(rt.world(), *cam);
        // addScreenEffects is what puts the component on the camera's object, so the lookup has to
        // follow it.
        pix = eye.getComponent<Pixelation>();
    }

    // The fallback of -1 cannot be a real count, so it marks a material that has not been written
    // yet.
    float cells() const { return pix->shaderMat->getFloat("_Colonne", -1); }
    bool effectOn() const { return pix->effectOn(); }

    // Every count written, in order, over `seconds` of frames of 0.02 s.
    std::vector<int> counts(double seconds)
    {
        // A step lasts about five of these frames, so repeats are dropped and the list holds one
        // entry per change. The row count is checked against the column count on every frame.
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            rt.frame(0.02);
            const int n = static_cast<int>(cells());
            EXPECT_EQ(pix->shaderMat->getFloat("_Ligne", -1), cells());
            if (n >= 0 && (out.empty() || out.back() != n)) out.push_back(n); // -1: nothing written yet
        }
        return out;
    }

    // Counts the different colours in the last frame drawn. Each cell is drawn in one colour, so
    // over this gradient the result shows how many cells there are. Alpha is left out of the key.
    int distinctColours()
    {
        const host::Texture image = display->target().capture();
        std::set<std::uint32_t> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const host::Rgba8 p = image.at(x, y);
                seen.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
            }
        return static_cast<int>(seen.size());
    }
};

TEST_F(PixelationTest, AuthoredOnTheCameraAsTheInstanceWithItsPassOff)
{
    // The tests start animations through static calls and read the results from pix, so the two
    // must be the same object.
    EXPECT_EQ(Pixelation::instance.get(), pix);
    EXPECT_EQ(pix->shaderMat->shader(), host::PostProcess::pixelateShader);
    EXPECT_EQ(cam->gameObject().getComponent<host::PostProcess>()->material, pix->shaderMat);
    EXPECT_EQ(pix->maxSize, 512);
    EXPECT_EQ(pix->minSize, 1);
    EXPECT_FLOAT_EQ(pix->timeBetweenFrame, 0.1f);
    EXPECT_FALSE(effectOn());
    EXPECT_FALSE(log.containsError(""));
}

TEST_F(PixelationTest, InCountsUpFromOneThenSwitchesTheEffectOff)
{
    Pixelation::playIn();
    EXPECT_TRUE(effectOn());
    const std::vector<int> in = counts(6);
    ASSERT_GE(in.size(), 6u);
    EXPECT_EQ(std::vector<int>(in.begin(), in.begin() + 5), (std::vector<int>{1, 11, 31, 59, 95}));
    // The last count may stop one short of 512, so 511 is accepted.
    EXPECT_GE(in.back(), 511);
    for (std::size_t i = 1; i < in.size(); ++i) EXPECT_GT(in[i], in[i - 1]);
    EXPECT_FALSE(effectOn());
}

TEST_F(PixelationTest, OutCountsDownToOneAndLeavesTheEffectOn)
{
    Pixelation::playOut();
    EXPECT_TRUE(effectOn());
    // The way down takes longer to settle than the way up, so it gets 8 s instead of 6.
    const std::vector<int> out = counts(8);
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 5), (std::vector<int>{512, 501, 481, 452, 415}));
    EXPECT_EQ(out.back(), 1);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i], out[i - 1]);
    EXPECT_TRUE(effectOn());
}

TEST_F(PixelationTest, OneStepEveryTenthOfASecond)
{
    Pixelation::playIn();
    std::vector<double> changes;
    float last = cells();
    for (int i = 0; i < 100; ++i) { // 1 s of 0.01 s frames
        rt.frame(0.01);
        if (cells() != last) changes.push_back(i * 0.01);
        last = cells();
    }
    ASSERT_GE(changes.size(), 9u);
    // A step can only land on a frame, so a gap may be off by one 0.01 s frame; the tolerance is
    // just above that.
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.1, 0.011) << i;
}

// Both run on the one count: each frame shows the last step taken. In steps first (Out waits a
// frame), Out then raises the count to 512, In's second step finds it there and switches the
// effect off, and Out goes on down to 1, unseen.
TEST_F(PixelationTest, OutThenInRunTogetherOnTheSameCount)
{
    Pixelation::playOut();
    Pixelation::playIn();
    // Two frames: In writes 1 in the first, and Out writes 512 in the second.
    EXPECT_EQ(counts(0.04), (std::vector<int>{1, 512}));
    EXPECT_TRUE(effectOn());
    // Each call starts an empty list, so the 512 still held from the last frame is recorded again
    // as the first entry.
    const std::vector<int> rest = counts(8);
    ASSERT_GE(rest.size(), 6u);
    EXPECT_EQ(std::vector<int>(rest.begin(), rest.begin() + 5), (std::vector<int>{512, 501, 481, 452, 415}));
    EXPECT_EQ(rest.back(), 1);
    EXPECT_FALSE(effectOn());
}

TEST_F(PixelationTest, WithDebugEachAnimationStartsTheOppositeOneWhenItEnds)
{
    pix->debug = true;
    Pixelation::playIn();
    const std::vector<int> loop = counts(12);
    const auto top = std::find(loop.begin(), loop.end(), 512);
    ASSERT_NE(top, loop.end()) << "In reached the top and Out started from 512";
    EXPECT_EQ(std::vector<int>(top, top + 3), (std::vector<int>{512, 501, 481}));
    // The search starts at the top, so the 1 that In wrote at the very beginning cannot satisfy
    // it.
    EXPECT_NE(std::find(top, loop.end(), 1), loop.end()) << "Out came down to 1 and In started again";
    EXPECT_TRUE(effectOn());
}

TEST_F(PixelationTest, ThePassDrawsTheCameraImageAsThatManyCells)
{
    rt.frame(0.02);
    const int sharp = distinctColours();
    // The gradient has 54 x 96 = 5184 different pixels, so the limit of 1000 leaves wide room and
    // still rules out a coarse picture.
    EXPECT_GT(sharp, 1000);

    Pixelation::playOut();
    rt.frame(0.02); // Out waits a frame; the effect is on with no count yet written
    pix->shaderMat->setFloat("_Colonne", 3);
    pix->shaderMat->setFloat("_Ligne", 4);
    // Out is still running and would write its own count in the next frame, replacing the 3 and 4
    // set by hand. With it stopped, the frame shows 3 x 4 = 12 cells, one colour each.
    pix->stopAllSequences();
    rt.frame(0.02);
    EXPECT_EQ(distinctColours(), 12);

    Pixelation::playIn();
    rt.frame(0.02); // first step: one cell
    EXPECT_EQ(distinctColours(), 1);
}

} // namespace
