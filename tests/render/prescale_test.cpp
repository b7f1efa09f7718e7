// The software renderer's pre-scaled pictures against the renderer scaling them itself: the
// same pixels where a picture reaches past the screen's edge (the renderer then scales before
// it blends, as the kept pictures are), within a few levels of rounding elsewhere, and the
// same everywhere for what is opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/render/target.hpp"

using namespace host;

namespace {

constexpr int screenSize = 120;
// The renderer blends a scaled picture and an unscaled one with different roundings: one
// blend differs by at most this many levels a channel.
constexpr int blendRounding = 2;

// A picture in rows from the bottom: transparent, half-transparent stripes, opaque (long
// enough to be copied once scaled), a transparent hole, then a short opaque run.
std::shared_ptr<Texture> banded()
{
    auto t = std::make_shared<Texture>(13, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 13; ++x) {
            const auto r = static_cast<std::uint8_t>(x * 19), g = static_cast<std::uint8_t>(y * 12);
            std::uint8_t a = 0;
            if (y >= 2 && y < 6) a = static_cast<std::uint8_t>((x % 3 == 0) ? 0 : 60 + 40 * (x % 4));
            if (y >= 6 && y < 14) a = 255;
            if (y >= 14 && y < 16) a = x < 4 ? 0 : 255;
            if (y == 18) a = 255;
            t->at(x, y) = {r, g, 90, a};
        }
    return t;
}

// A background that is not one colour, so blending shows.
std::shared_ptr<Texture> backdrop()
{
    auto t = std::make_shared<Texture>(screenSize, screenSize);
    for (int y = 0; y < screenSize; ++y)
        for (int x = 0; x < screenSize; ++x)
            t->at(x, y) = {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(255 - y * 2), 128, 255};
    return t;
}

struct Case {
    const char* name;
    Vec2 pivot, size;
    Color color;
    float scroll;
    int tolerance; // 0: the same pixels
};

int largestDifference(const Texture& a, const Texture& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}) most = std::max(most, std::abs(d));
        }
    return most;
}

Texture drawn(const Case& c, bool prescaling, const std::shared_ptr<Texture>& picture)
{
    auto target = Target::offscreen(screenSize, screenSize);
    Painter& p = target->painter();
    p.setSoftwarePaths(prescaling);
    p.clear({0, 0, 0, 1});
    const float side = static_cast<float>(screenSize);
    p.draw(backdrop(), {0, 0, side, side}, Quad{{0, 0}, {side, side}, {0, 0}}, {1, 1, 1, 1});
    Quad q{c.pivot, c.size};
    p.draw(picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())}, q, c.color,
           c.scroll);
    return target->capture();
}

const Case cases[] = {
    {"inside, three times", {60, 60}, {39, 60}, {1, 1, 1, 1}, 0, blendRounding},
    {"inside, by a fraction", {50.3f, 61.7f}, {29.6f, 45.2f}, {1, 1, 1, 1}, 0, blendRounding},
    {"past the left edge", {5, 60}, {39, 60}, {1, 1, 1, 1}, 0, 0},
    {"past the top and right", {110.5f, 100.2f}, {52, 80}, {1, 1, 1, 1}, 0, 0},
    {"tinted and faded, past the bottom", {60, 8}, {39, 60}, {0.5f, 0.8f, 1, 0.6f}, 0, 0},
    {"brightened, past the edge", {2, 60}, {39, 60}, {1.6f, 1.2f, 1, 1}, 0, 0},
    {"scrolled, past the edge", {60, 2}, {39, 60}, {1, 1, 1, 1}, 0.3f, 0},
    {"tinted and faded, inside", {60, 60}, {52, 80}, {0.5f, 0.8f, 1, 0.6f}, 0, blendRounding},
    {"brightened, inside", {60, 60}, {26, 40}, {2.5f, 1.5f, 1, 1}, 0, blendRounding},
};

} // namespace

TEST(Prescaling, DrawsWhatTheRendererDrawsScalingItself)
{
    const auto picture = banded();
    for (const Case& c : cases) {
        const Texture plain = drawn(c, false, picture), prescaled = drawn(c, true, picture);
        EXPECT_LE(largestDifference(plain, prescaled), c.tolerance) << c.name;
        EXPECT_GT(largestDifference(plain, drawn(c, false, backdrop())), 0) << c.name << ": the picture shows";
    }
}

// An opaque picture is copied, not blended: the same pixels anywhere.
TEST(Prescaling, AnOpaquePictureIsTheSameAnywhere)
{
    auto opaque = std::make_shared<Texture>(7, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 7; ++x) opaque->at(x, y) = {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 20), 40, 255};
    for (Vec2 at : {Vec2{60, 60}, Vec2{33.4f, 71.9f}, Vec2{0, 60}}) {
        const Case c{"opaque", at, {35, 55}, {1, 1, 1, 1}, 0, 0};
        EXPECT_EQ(largestDifference(drawn(c, false, opaque), drawn(c, true, opaque)), 0) << at.x << ", " << at.y;
    }
}

// A kept picture follows its texture: a change applied shows at the next frame.
TEST(Prescaling, AChangedTextureIsScaledAgain)
{
    auto picture = banded();
    auto target = Target::offscreen(screenSize, screenSize);
    Painter& p = target->painter();
    p.setSoftwarePaths(true);
    const Quad q{{5, 60}, {39, 60}};
    auto frame = [&] {
        p.clear({0, 0, 0, 1});
        p.draw(picture, {0, 0, 13, 20}, q, {1, 1, 1, 1});
        Texture shot = target->capture();
        target->present();
        return shot;
    };
    const Texture before = frame();
    for (int x = 0; x < 13; ++x) picture->at(x, 10) = {255, 255, 255, 255};
    EXPECT_EQ(largestDifference(before, frame()), 0) << "not applied yet";
    picture->apply();
    const Texture after = frame();
    EXPECT_GT(largestDifference(before, after), 0);
    auto plainTarget = Target::offscreen(screenSize, screenSize);
    plainTarget->painter().setSoftwarePaths(false);
    plainTarget->painter().clear({0, 0, 0, 1});
    plainTarget->painter().draw(picture, {0, 0, 13, 20}, q, {1, 1, 1, 1});
    EXPECT_EQ(largestDifference(after, plainTarget->capture()), 0);
}

// Many thin stripes with gaps between them: blended whole within what they cover, the same
// pixels past the edge and within rounding inside.
TEST(Prescaling, ManyStripesAreBlendedAsOne)
{
    auto stripes = std::make_shared<Texture>(9, 40);
    for (int y = 0; y < 40; y += 2)
        for (int x = 2; x < 9; ++x) stripes->at(x, y) = {200, static_cast<std::uint8_t>(y * 6), 40, static_cast<std::uint8_t>(y % 4 ? 255 : 120)};
    for (const Case& c : {Case{"stripes past the edge", {4, 60}, {27, 120}, {1, 1, 1, 1}, 0, 0},
                          Case{"stripes inside", {60, 60}, {27, 110}, {1, 1, 1, 1}, 0, blendRounding}}) {
        EXPECT_LE(largestDifference(drawn(c, false, stripes), drawn(c, true, stripes)), c.tolerance) << c.name;
    }
}

// Opaque and clear pixels only, as pixel art is: written by the painter from its kept strip,
// tinted, faded, scrolled and cut by the screen's edge, the same pixels as the renderer's.
TEST(Prescaling, OpaqueAndClearPixelsAreTheSameAnywhere)
{
    auto art = std::make_shared<Texture>(9, 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool clear = (x + y) % 5 == 0 || (y > 9 && x < 3);
            art->at(x, y) = {static_cast<std::uint8_t>(x * 28), static_cast<std::uint8_t>(y * 18), 200, static_cast<std::uint8_t>(clear ? 0 : 255)};
        }
    art->wrapMode = WrapMode::Repeat;
    const Case cases[] = {
        {"plain, inside", {60, 60}, {39, 60}, {1, 1, 1, 1}, 0, 0},
        {"tinted, by a fraction", {50.3f, 61.7f}, {29.6f, 45.2f}, {0.75f, 0.8f, 0.95f, 1}, 0, 0},
        {"tinted and faded, inside", {60, 60}, {52, 80}, {0.78f, 0.78f, 0.78f, 0.5f}, 0, 0},
        {"faded, past the left edge", {5, 60}, {39, 60}, {1, 1, 1, 0.3f}, 0, 0},
        {"scrolled and tinted, past the top", {60, 100}, {39, 70}, {0.5f, 1, 0.7f, 1}, 0.37f, 0},
        {"scrolled, whole screen", {60, 60}, {120, 120}, {0.75f, 0.8f, 0.95f, 1}, 0.61f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largestDifference(drawn(c, false, art), drawn(c, true, art)), 0) << c.name;
        EXPECT_GT(largestDifference(drawn(c, false, art), drawn(c, false, backdrop())), 0) << c.name << ": the picture shows";
    }
}

// A kept strip follows its texture and its tint.
TEST(Prescaling, AKeptStripFollowsItsTextureAndTint)
{
    auto art = std::make_shared<Texture>(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) art->at(x, y) = {40, 90, 160, 255};
    auto target = Target::offscreen(screenSize, screenSize);
    Painter& p = target->painter();
    auto frame = [&](Color tint) {
        p.clear({0, 0, 0, 1});
        p.draw(art, {0, 0, 6, 6}, Quad{{60, 60}, {60, 60}}, tint);
        Texture shot = target->capture();
        target->present();
        return shot.at(60, 60);
    };
    EXPECT_EQ(frame({1, 1, 1, 1}), (Rgba8{40, 90, 160, 255}));
    EXPECT_EQ(frame({0.5f, 1, 1, 1}), (Rgba8{20, 90, 160, 255}));
    for (int x = 0; x < 6; ++x) art->at(x, 3) = {200, 10, 10, 255};
    art->apply();
    EXPECT_EQ(frame({1, 1, 1, 1}), (Rgba8{200, 10, 10, 255}));
}
