/*
 * Drives a real SDL window by pushing events into SDL's queue and letting the next frame handle
 * them. It checks that a click, a loss of focus, the screenshot key and the full-screen key each
 * reach the part of the host that acts on them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"

using namespace host;

namespace {

// Keeps the calls in order, so the test can tell one pause from several.
struct PauseWatcher : Component {
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

// SDL copies the event into its queue, so passing the address of the parameter is fine.
void push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event key(Uint32 type, SDL_Keycode k, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

} // namespace

// Needs a display (run under xvfb-run where there is none); skipped without one.
TEST(Window, DrawsTakesEventsSavesAndGoesFullScreen)
{
    Runtime rt;
    LogCapture quiet;
    auto display = Display::windowed("Skyvale test", 270, 480);
    // Without a display there is no window object, and the test ends here as skipped.
    if (!display) GTEST_SKIP() << "no display";
    display->install(rt);
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-render" / "window";
    // A screenshot left by an earlier run would satisfy the existence check below.
    std::filesystem::remove_all(dir);
    display->setScreenshotDir(dir);
    GameObject& eye = rt.world().create("Main Camera");
    eye.setTag(Camera::mainTag);
    eye.addComponent<Camera>().backgroundColor = {0, 1, 0, 1};
    auto& watcher = eye.addComponent<PauseWatcher>();

    rt.frame(1.0 / 60);
    EXPECT_EQ(Input::screenWidth(), display->target().width());
    const Vec2 ppp = display->window()->pixelsPerPoint();

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    push(down);
    push(key(SDL_KEYDOWN, SDLK_F12));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(Input::pointerDown());
    // SDL gives the mouse in window points from the top left, while Input uses pixels from the
    // bottom left. At one pixel per point and a height of 480, (10, 20) becomes (10, 460).
    EXPECT_EQ(Input::pointerPosition(), (Vec2{10 * ppp.x, static_cast<float>(Input::screenHeight()) - 20 * ppp.y}));
    EXPECT_EQ(watcher.calls, std::vector<bool>{true});
    // The screenshot is looked for after one more frame, not straight after the one that took the
    // key.
    rt.frame(1.0 / 60);
    ASSERT_TRUE(std::filesystem::exists(dir / "screenshot-000001.png"));

    // The test compares with the earlier state, so it holds whichever mode the window started in.
    const bool before = display->window()->fullscreen();
    push(key(SDL_KEYDOWN, SDLK_F11));
    rt.frame(1.0 / 60);
    EXPECT_NE(display->window()->fullscreen(), before);
}
