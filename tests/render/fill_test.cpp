// A fill on the offscreen surface is blended by the painter itself: the same pixels as the
// renderer blending a white picture with the colour, over every value a channel can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "host/render/target.hpp"

using namespace host;

namespace {

constexpr int width = 256, height = 64;

// Every byte in every channel somewhere, alpha included.
Texture everyValue()
{
    Texture t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(255 - x),
                          static_cast<std::uint8_t>((x * 7 + y * 13) % 256), static_cast<std::uint8_t>((x + y * 4) % 256)};
    return t;
}

// The renderer's own blend: a white picture drawn the way a fill is.
Texture byRenderer(const Quad& q, Color c)
{
    auto target = Target::offscreen(width, height);
    target->painter().setSoftwarePaths(false); // the renderer scales the picture itself
    target->painter().write({0, 0, width, height}, everyValue());
    auto white = std::make_shared<Texture>(1, 1);
    white->at(0, 0) = {255, 255, 255, 255};
    target->painter().draw(white, {0, 0, 1, 1}, q, c);
    return target->capture();
}

Texture filled(const Quad& q, Color c)
{
    auto target = Target::offscreen(width, height);
    target->painter().write({0, 0, width, height}, everyValue());
    target->painter().fill(q, c);
    return target->capture();
}

int differing(const Texture& a, const Texture& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !(a.at(x, y) == b.at(x, y));
    return n;
}

} // namespace

TEST(PainterFill, BlendsAsTheRendererDoes)
{
    const Color colours[] = {{0, 0, 0, 0.65f}, {0.3f, 0.7f, 1, 0.5f}, {1, 1, 1, 1},     {1, 1, 1, 0.2f},
                             {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 0.004f}, {0.9f, 0.1f, 0.4f, 0.999f}};
    const Quad quads[] = {
        {{128, 32}, {256, 64}},                     // the whole surface
        {{100.6f, 20.3f}, {81.7f, 30.2f}},          // fractional, inside
        {{-5, 60}, {90, 40}, {0, 0}},               // past two edges, pivot at a corner
        {{200, 10}, {60, 50}, {0.3f, 0.8f}, 0, true, true}, // mirrored both ways
    };
    for (const Quad& q : quads)
        for (const Color& c : colours) {
            const Texture want = byRenderer(q, c), got = filled(q, c);
            EXPECT_EQ(differing(want, got), 0) << q.pivot.x << "," << q.pivot.y << " colour " << c.r << " " << c.g << " "
                                               << c.b << " " << c.a;
        }
}

// Through a clip as the renderer blits a white picture of the quad's own size (a picture it
// scales itself it resamples against the clip).
TEST(PainterFill, KeepsToTheClip)
{
    const Quad q{{128, 32}, {256, 64}};
    const Color c{0.2f, 0.4f, 0.6f, 0.5f};
    auto clippedBy = [&](bool ownBlend) {
        auto target = Target::offscreen(width, height);
        Painter& p = target->painter();
        p.write({0, 0, width, height}, everyValue());
        p.clip(Rect{30, 10, 100, 20});
        if (ownBlend) {
            p.fill(q, c);
        } else {
            auto white = std::make_shared<Texture>(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) white->at(x, y) = {255, 255, 255, 255};
            p.draw(white, {0, 0, width, height}, q, c);
        }
        p.clip(std::nullopt);
        return target->capture();
    };
    const Texture own = clippedBy(true);
    EXPECT_EQ(differing(own, clippedBy(false)), 0);
    EXPECT_EQ(own.at(0, 0), everyValue().at(0, 0)) << "outside the clip";
    EXPECT_FALSE(own.at(60, 20) == everyValue().at(60, 20)) << "inside the clip";
}
