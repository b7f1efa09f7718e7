#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "level/level_controller.hpp"
#include "level/tutorial.hpp"
#include "scenes/scenes.hpp"
#include "scenes/tutorial_overlay.hpp"
#include "ui/pixelation.hpp"

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

// The real first level at 540 x 960, with its tutorial overlay and screen effects; pictures go
// to the build's pictures/ folder.
struct FirstLevel {
    host::LogCapture log;
    host::Runtime rt;
    host::physics::PhysicsWorld physics{rt};
    std::unique_ptr<host::Display> display = host::Display::headless(WIDTH, HEIGHT);
    std::filesystem::path out = std::filesystem::path(SKYVALE_BINARY_DIR) / "pictures";
    Tutorial* t = nullptr;

    FirstLevel()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, 0);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        host::Input::state() = {};
        display->install(rt);
        host::showInterface(*display, rt);
        scenes::registerScenes(rt.scenes());
        rt.scenes().load("Skyvale2.0"); // at once, outside a frame: the level builds in the first one
        LevelController* e = rt.world().findComponent<LevelController>();
        t = e && e->tTuto ? e->tTuto->getComponent<Tutorial>() : nullptr;
        std::filesystem::create_directories(out);
    }
    ~FirstLevel() { host::Input::state() = {}; }

    void seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) rt.frame(1.0 / 60);
    }
    static void touch(float xFraction, int fingers = 1)
    {
        host::Input::state().fingers = fingers;
        host::Input::state().press({xFraction * WIDTH, HEIGHT * 0.4f});
    }
    static void letGo() { host::Input::state().release(); }

    host::Texture picture(const std::string& name)
    {
        host::Texture shot = display->target().capture();
        EXPECT_TRUE(host::savePng(shot, out / name));
        return shot;
    }
};

// Neighbours along a row that differ, over the middle of the screen (clear of the texts).
int edges(const host::Texture& t)
{
    int n = 0;
    for (int y = t.height() / 4; y < t.height() * 3 / 4; ++y)
        for (int x = 1; x < t.width(); ++x) {
            const host::Rgba8 a = t.at(x - 1, y), b = t.at(x, y);
            n += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    return n;
}

TEST(TutorialPicture, TheThreeStepsOverTheFirstLevelThenAPixelatedFrame)
{
    FirstLevel level;
    ASSERT_NE(level.t, nullptr);
    level.seconds(1.5); // the level's fade from black is over and the first step has faded in
    ASSERT_TRUE(level.t->isActiveAndEnabled()) << "the level activates the overlay on its first level";

    struct Shot {
        float x;
        int fingers;
        const char* name;
    };
    for (const Shot& s : {Shot{0.8f, 1, "tutorial_step1.png"}, Shot{0.2f, 1, "tutorial_step2.png"}, Shot{0.5f, 2, "tutorial_step3.png"}}) {
        FirstLevel::touch(s.x, s.fingers);
        level.seconds(0.25); // half the hold: the arrow half way from white to cyan
        level.picture(s.name);
        level.seconds(0.5);  // the step done
        FirstLevel::letGo();
        level.seconds(0.8);  // the next step faded in
    }
    const host::Texture sharp = level.picture("tutorial_done.png");

    Pixelation::playOut();
    level.seconds(1.6);
    const host::Texture coarse = level.picture("pixelated.png");
    EXPECT_LT(edges(coarse) * 4, edges(sharp));
    EXPECT_TRUE(Pixelation::instance->effectOn());
}

} // namespace

namespace {

// The overlay alone at 1080 x 1920 in its two-finger step: every art pixel is 6 x 6 screen
// pixels, so the outline of the thumbs and arrows stays crisp.
TEST(TutorialPicture, TwoFingerStepAtFullHD)
{
    constexpr int W = 1080, H = 1920;
    host::LogCapture log;
    host::Runtime rt;
    auto display = host::Display::headless(W, H);
    display->install(rt);
    host::showInterface(*display, rt);
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    host::Input::state() = {};
    rt.world().create("Main Camera").addComponent<host::Camera>().backgroundColor = {0.35f, 0.5f, 0.75f, 1};
    host::GameObject& overlay = scenes::buildTutorialOverlay(rt.world());
    Tutorial& t = *overlay.getComponent<Tutorial>();
    overlay.setActive(true);
    auto run = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) rt.frame(1.0 / 60);
    };
    for (float x : {0.75f, 0.25f}) {
        host::Input::state().press({x * W, H / 2.0f});
        run(0.6);
        host::Input::state().release();
        run(0.3);
    }
    run(0.6); // the two-finger step faded in
    const host::Texture shot = display->target().capture();
    const std::filesystem::path out = std::filesystem::path(SKYVALE_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(host::savePng(shot, out / "tutorial_step3_1080.png"));
    EXPECT_FLOAT_EQ(t.straightArrowImage1->color.a, 1);

    // Runs of one colour along the arrow's middle row come in whole art pixels.
    const host::Quad q = t.straightArrowImage1->quad();
    EXPECT_EQ(q.size, (host::Vec2{120, 192}));
    const int y = static_cast<int>(q.pivot.y - q.size.y / 4), x0 = static_cast<int>(q.pivot.x - q.size.x / 2);
    std::vector<int> runs{1};
    for (int x = x0 + 1; x < x0 + static_cast<int>(q.size.x); ++x) {
        const host::Rgba8 a = shot.at(x - 1, y), b = shot.at(x, y);
        if (a.r == b.r && a.g == b.g && a.b == b.b) ++runs.back();
        else runs.push_back(1);
    }
    ASSERT_GE(runs.size(), 5u) << "background, outline, shaft, outline, background";
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i] % 6, 0) << "run " << i << " is " << runs[i];
    host::Input::state() = {};
}

} // namespace
