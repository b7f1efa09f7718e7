/*
 * Checks that interface pieces fit themselves to the screen: a panel widened by its anchors, a
 * panel scaled and clamped into the camera's viewport, and a frame rate label. The fixture's tests
 * write a screen size into the global input state, build an object, and read back its geometry or
 * text. The size must be set before the object is built, because components may read it as they
 * wake. The last test works on rendered pixels instead, through a headless display.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"
#include "ui/frame_rate_display.hpp"
#include "ui/width_expander.hpp"
#include "ui/viewport_placer.hpp"

namespace {

// The input state is global, so the destructor resets it to keep one test's screen size out of the
// next.
class Layout : public ::testing::Test {
protected:
    host::Runtime rt;
    ~Layout() override { host::Input::state() = {}; }

    static void screen(int w, int h)
    {
        host::Input::state().screenWidth = w;
        host::Input::state().screenHeight = h;
    }

    // A full-screen panel on a canvas, with `fill` authored on it before it wakes.
    template <class Fill>
    host::GameObject& panel(Fill fill)
    {
        // The build bracket holds back waking, so a field that fill assigns after addComponent,
        // such as ingame, is already set when the component first reads it.
        rt.world().beginBuild();
        host::GameObject& canvas = rt.world().create("Canvas");
        canvas.addComponent<host::Canvas>();
        host::GameObject& o = rt.world().create("Panel", &canvas);
        auto& r = host::rectOf(o);
        r.setAnchorMin({0, 0});
        r.setAnchorMax({1, 1});
        r.setSizeDelta({0, 0});
        fill(o);
        rt.world().endBuild();
        return o;
    }
};

struct Wide {
    int width, height;
    bool ingame;
    host::Vec2 anchorMin, anchorMax, sizeDelta;
};

TEST_F(Layout, ExpandWidthWidensPastNineBySixteenOnly)
{
    // 1200 x 1920 is 10/9 as wide as 9:16
    const float tenNinths = 10.0f / 9.0f;
    // 1080 / 1920 is 0.5625, a ratio of 1 to the ideal, so the anchors stay at 0 and 1. 1200 /
    // 1920 is 0.625, and 0.625 / 0.5625 = 1.111 becomes the right anchor. The ingame flag adds
    // 1440 to the width at either ratio and leaves the anchors alone.
    for (const Wide& c : {Wide{1080, 1920, false, {0, 0}, {1, 1}, {0, 0}}, Wide{1200, 1920, false, {0, 0}, {tenNinths, 1}, {0, 0}},
                          Wide{1080, 1920, true, {0, 0}, {1, 1}, {1440, 0}}, Wide{1200, 1920, true, {0, 0}, {tenNinths, 1}, {1440, 0}}}) {
        screen(c.width, c.height);
        host::GameObject& o = panel([&](host::GameObject& g) { g.addComponent<WidthExpander>().ingame = c.ingame; });
        const auto& e = *o.getComponent<WidthExpander>();
        const auto& r = *o.getComponent<host::RectTransform>();
        EXPECT_FLOAT_EQ(e.realRatio, static_cast<float>(c.width) / static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(e.idealRatio, 0.5625f);
        // The right anchor is the width ratio itself, so one expected value serves both checks.
        EXPECT_FLOAT_EQ(e.ratioRatio, c.anchorMax.x);
        EXPECT_EQ(r.anchorMin(), c.anchorMin) << c.width << " ingame " << c.ingame;
        EXPECT_EQ(r.anchorMax(), c.anchorMax) << c.width << " ingame " << c.ingame;
        EXPECT_EQ(r.sizeDelta(), c.sizeDelta) << c.width << " ingame " << c.ingame;
    }
}

// The viewport is in fractions of the screen, while at and placed are positions in screen pixels
// before and after the fit.
struct Fit {
    host::Rect viewport;
    bool smallest;
    host::Vec3 at, scale, placed;
};

TEST_F(Layout, RePositionUIScalesAndClampsIntoTheFittedViewport)
{
    screen(1080, 2340); // letterboxed: 1080 x 1920 of picture, 210 pixels of bar top and bottom
    const float h = 1920.0f / 2340.0f, bar = (1 - h) / 2;
    // The picture spans y from 210 to 2130, so a panel at y 100 is raised to 210, while one at
    // 1000 stays and only its x of -20 is pulled to 0. In the last case the viewport spans x from
    // 108 to 972, so 1075 becomes 972 and 2400 drops to 2340. With smallest set, both axes take
    // the lesser fraction, h or 0.8; otherwise each axis takes its own.
    for (const Fit& c : {Fit{{0, bar, 1, h}, false, {540, 100, 3}, {1, h, 1}, {540, bar * 2340, 3}},
                         Fit{{0, bar, 1, h}, true, {540, 100, 3}, {h, h, 1}, {540, bar * 2340, 3}},
                         Fit{{0, bar, 1, h}, false, {-20, 1000, 0}, {1, h, 1}, {0, 1000, 0}},
                         Fit{{0.1f, 0, 0.8f, 1}, true, {1075, 2400, 0}, {0.8f, 0.8f, 1}, {0.9f * 1080, 2340, 0}}}) {
        // The cases share one runtime, so the previous camera has to go, or two would carry the
        // main tag.
        rt.world().destroyAll();
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        eye.addComponent<host::Camera>().viewport = c.viewport;
        rt.world().beginBuild();
        host::GameObject& o = rt.world().create("Panel");
        o.transform().setPosition(c.at);
        o.transform().setLocalScale({2, 3, 1}); // the fractions replace it, whatever it was
        o.addComponent<ViewportPlacer>().smallest = c.smallest;
        rt.world().endBuild();
        rt.frame(0.02);
        const host::Vec3 s = o.transform().localScale(), p = o.transform().position();
        EXPECT_NEAR(s.x, c.scale.x, 1e-5);
        EXPECT_NEAR(s.y, c.scale.y, 1e-5);
        EXPECT_FLOAT_EQ(s.z, 1);
        EXPECT_NEAR(p.x, c.placed.x, 1e-3);
        EXPECT_NEAR(p.y, c.placed.y, 1e-3);
        // Depth is not clamped: the 3 given in the first two cases must come back unchanged.
        EXPECT_FLOAT_EQ(p.z, c.placed.z);
    }
}

TEST_F(Layout, FPSDisplaySizesItsLabelFromTheScreenAndShowsTheSmoothedRate)
{
    screen(1080, 1920);
    auto& fps = rt.world().create("FPSDisplay").addComponent<FrameRateDisplay>();
    rt.frame(1.0 / 60);
    // Two hundredths of the height: 1920 x 2 / 100 = 38.4, cut to 38.
    EXPECT_EQ(fps.fontSize(), 38);
    // The rate is smoothed, so it needs many frames to settle: 10 s at 60 frames a second, then 20
    // s at 30, before the label reads the new rate to one decimal.
    for (int i = 0; i < 600; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(fps.label(), "60.0");
    for (int i = 0; i < 600; ++i) rt.frame(1.0 / 30);
    EXPECT_EQ(fps.label(), "30.0");
}

// Dark blue text in the top-left corner, only when switched on.
TEST(FPSPicture, DrawnOnlyWhenSwitchedOn)
{
    host::Runtime rt;
    auto display = host::Display::headless(540, 960);
    display->install(rt);
    host::showInterface(*display, rt);
    rt.world().create("Main Camera").addComponent<host::Camera>().backgroundColor = {1, 1, 1, 1};
    rt.world().create("FPSDisplay").addComponent<FrameRateDisplay>();
    auto blueInCorner = [&] {
        const host::Texture t = display->target().capture();
        int n = 0;
        for (int y = t.height() - 19; y < t.height(); ++y) // the top 19 rows (2 x 960 / 100)
            for (int x = 0; x < 100; ++x) {
                const host::Rgba8 p = t.at(x, y);
                // The white background fails the red and green limits, so only dark, bluish pixels
                // count.
                n += p.b > 60 && p.r < 60 && p.g < 60;
            }
        return n;
    };
    for (bool on : {false, true}) {
        FrameRateDisplay::isEnabled = on;
        for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
        if (on) EXPECT_GT(blueInCorner(), 20);
        else EXPECT_EQ(blueInCorner(), 0);
    }
    // The switch is static and outlives this runtime, so it is put back for later tests.
    FrameRateDisplay::isEnabled = false;
}

} // namespace
