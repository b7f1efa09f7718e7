/*
 * Renders one whole level frame to an off-screen target and judges it by its pixels. Picture owns
 * a runtime and a headless display, and its layer method adds fullscreen sprites painted from
 * small colour functions. The test builds a camera with follow and fitter components, runs the
 * frames, then captures the target once and makes its pixel checks on that one copy. Row 0 is the
 * bottom of the image, so the ground is looked for just above the lower bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"
#include "level/screen_fitter.hpp"
#include "level/follow_camera.hpp"
#include "level/fullscreen_sprite.hpp"

using host::Color;

namespace {

// A 2340-by-1080 phone at a tenth of its size.
constexpr int screenW = 108, screenH = 234;
// No painted colour comes near it: the sky's green is at least 0.4 and the ship has no blue.
const Color magenta{1, 0, 1, 1};

// Colours are sampled at pixel centres, so for a width of 10 u runs from 0.05 to 0.95 and never
// reaches 0 or 1.
std::shared_ptr<host::Texture> painted(int w, int h, Color (*at)(float u, float v))
{
    auto t = std::make_shared<host::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, at((x + 0.5f) / w, (y + 0.5f) / h));
    return t;
}

// Opaque at every height, so it can back the two layers that have see-through parts.
Color sky(float, float v) { return {0.2f + 0.5f * v, 0.4f + 0.4f * v, 0.9f, 1}; }
// The edge waves between v = 0.27 and 0.43; above it alpha is 0 and the layers behind show
// through.
Color hills(float u, float v)
{
    return v < 0.35f + 0.08f * std::sin(u * 12) ? Color{0.3f, 0.6f, 0.3f, 1} : Color{0, 0, 0, 0};
}
Color ridge(float u, float v)
{
    return v < 0.32f + 0.04f * std::sin(u * 25 + 1) ? Color{0.15f, 0.35f, 0.15f, 1} : Color{0, 0, 0, 0};
}

struct Picture {
    host::Runtime rt;
    // Declared after the runtime, so it is destroyed before the runtime it was installed in.
    std::unique_ptr<host::Display> display = host::Display::headless(screenW, screenH);

    Picture() { display->install(rt); }

    void layer(BackdropDistance dist, std::shared_ptr<host::Texture> image, int order)
    {
        rt.world().beginBuild();
        host::GameObject& o = rt.world().create("layer");
        auto& r = o.addComponent<host::SpriteRenderer>();
        r.sprite = host::Sprite::whole(std::move(image));
        r.sortingOrder = order;
        o.addComponent<FullscreenSprite>().dist = dist;
        rt.world().endBuild();
    }
};

// Allows two levels of 255 per channel, since a value such as 0.3 falls between two bytes (76.5).
// Alpha is not compared.
bool isColour(const host::Texture& t, int x, int y, Color c)
{
    const host::Rgba8 p = t.at(x, y), want = host::toRgba8(c);
    return std::abs(p.r - want.r) <= 2 && std::abs(p.g - want.g) <= 2 && std::abs(p.b - want.b) <= 2;
}

// The level camera fitted to a tall phone, following a ship over three layers.
TEST(LevelPicture, TallPhoneShowsBlackBarsAndLayersAcrossTheFittedView)
{
    Picture pic;
    host::GameObject& eye = pic.rt.world().create("Main Camera");
    eye.setTag(host::Camera::mainTag);
    auto& camera = eye.addComponent<host::Camera>();
    camera.orthographicSize = 100;
    camera.backgroundColor = magenta; // shows wherever no layer covers the view
    auto& follow = eye.addComponent<FollowCamera>();
    follow.maxCamY = 300;
    follow.offset = {0, 0, -10};
    eye.addComponent<ScreenFitter>();

    // 253, 300 and 400 units high once stretched to the 112.5-unit-wide view.
    pic.layer(BackdropDistance::FAR, painted(36, 144, sky), 0);
    pic.layer(BackdropDistance::NEAR, painted(48, 256, hills), 1);
    pic.layer(BackdropDistance::CLOSE, painted(54, 384, ridge), 2);

    host::GameObject& ship = pic.rt.world().create("ship");
    ship.transform().setPosition({0, 150, 0});
    auto& body = ship.addComponent<host::SpriteRenderer>();
    body.sprite = host::Sprite::whole(painted(10, 10, [](float, float) { return Color{1, 0, 0, 1}; }), 1);
    body.sortingOrder = 3;
    follow.target = &ship;

    // The ship stands at y = 150 and the camera starts elsewhere; the centre pixel checked below
    // turns red only once the follow has caught up.
    for (int i = 0; i < 120; ++i) pic.rt.frame(host::Time::fixedStep);
    const host::Texture f = pic.display->target().capture();
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-camera";
    std::filesystem::create_directories(dir);
    // Written before the pixel checks, so a failing run still leaves the picture to look at.
    EXPECT_TRUE(host::savePng(f, dir / "tall-phone-level.png"));

    // Rounded, because a plain cast would cut 20.99 to 20 and shift every row checked below.
    const int bar = static_cast<int>(std::lround(ScreenFitter::screenRect().y)); // 20.99 px
    ASSERT_EQ(bar, 21);
    // Left, middle and right columns, at the outer and inner row of each bar: rows 0 and 20, then
    // 213 and 233.
    for (int x : {0, screenW / 2, screenW - 1}) {
        EXPECT_TRUE(isColour(f, x, 0, {0, 0, 0, 1}));
        EXPECT_TRUE(isColour(f, x, bar - 1, {0, 0, 0, 1}));
        EXPECT_TRUE(isColour(f, x, screenH - bar, {0, 0, 0, 1}));
        EXPECT_TRUE(isColour(f, x, screenH - 1, {0, 0, 0, 1}));
    }
    // Rows 21 to 212, the 192 between the bars. The assertion stops at the first bare pixel
    // instead of reporting thousands.
    for (int y = bar; y < screenH - bar; ++y)
        for (int x = 0; x < screenW; ++x) ASSERT_FALSE(isColour(f, x, y, magenta)) << "uncovered at " << x << ", " << y;
    EXPECT_TRUE(isColour(f, screenW / 2, screenH / 2, {1, 0, 0, 1})); // the ship, at the middle
    EXPECT_TRUE(isColour(f, screenW / 2, bar + 1, {0.3f, 0.6f, 0.3f, 1}) ||
                isColour(f, screenW / 2, bar + 1, {0.15f, 0.35f, 0.15f, 1})); // ground layers at the bottom
}

} // namespace
