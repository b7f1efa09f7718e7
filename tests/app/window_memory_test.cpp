#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window_memory.hpp"
#include "host/core/log.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"

namespace {

TEST(WindowMemory, AStoreWithoutASensibleSizeOpensTheDefaultWindow)
{
    // In the inputs -1 means that the key is not written at all. An empty expected value stands
    // for the default placement: one bad side drops both, so 10 by 1280 does not keep its 1280. A
    // full-screen value of 7 counts as off and leaves the size alone.
    const struct {
        const char* name;
        int width, height, fullscreen;
        app::WindowPlacement expected;
    } cases[] = {
        {"nothing stored", -1, -1, -1, {}},
        {"a size", 720, 1280, 0, {720, 1280, false}},
        {"full screen", 720, 1280, 1, {720, 1280, true}},
        {"too small", 10, 1280, 0, {}},
        {"absurd", 720, 999999, 0, {}},
        {"a stray switch", 720, 1280, 7, {720, 1280, false}},
    };
    for (const auto& c : cases) {
        host::Preferences prefs = host::Preferences::inMemory();
        if (c.width >= 0) prefs.setInt("windowWidth", c.width);
        if (c.height >= 0) prefs.setInt("windowHeight", c.height);
        if (c.fullscreen >= 0) prefs.setInt("windowFullscreen", c.fullscreen);
        const app::WindowPlacement p = app::storedPlacement(prefs);
        EXPECT_EQ(p.width, c.expected.width) << c.name;
        EXPECT_EQ(p.height, c.expected.height) << c.name;
        EXPECT_EQ(p.fullscreen, c.expected.fullscreen) << c.name;
    }
}

// Needs a display (run under xvfb-run where there is none); skipped without one.
TEST(WindowMemory, TheWindowOpensAgainAsItWasLeft)
{
    host::LogCapture quiet;
    host::Preferences prefs = host::Preferences::inMemory();
    {
        auto display = host::Display::windowed("Skyvale test", 300, 500);
        if (!display) GTEST_SKIP() << "no display";
        SDL_Window* w = SDL_GetWindowFromID(1);
        // SDL numbers its windows from 1, but another window may have had that number earlier in
        // the process, so the next ones are tried up to 15.
        for (int id = 1; !w && id < 16; ++id) w = SDL_GetWindowFromID(static_cast<Uint32>(id));
        ASSERT_TRUE(w);
        SDL_SetWindowSize(w, 360, 640);
        // The X server answers a resize when it can: a loaded machine takes a while.
        int width = 0, height = 0;
        // At most 200 waits of 10 ms, about 2 s. The loop ends as soon as both sides fit.
        for (int tries = 0; tries < 200 && (width != 360 || height != 640); ++tries) {
            SDL_PumpEvents();
            SDL_GetWindowSize(w, &width, &height);
            if (width != 360 || height != 640) SDL_Delay(10);
        }
        // The placement has to be stored while the window exists; the end of this block closes the
        // display before the second one is opened.
        app::storePlacement(prefs, *display->window());
    }
    const app::WindowPlacement p = app::storedPlacement(prefs);
    EXPECT_EQ(p.width, 360);
    EXPECT_EQ(p.height, 640);
    EXPECT_FALSE(p.fullscreen);
    // A loaded X server may turn a second connection away for a moment.
    auto again = host::Display::windowed("Skyvale test", p.width, p.height);
    // Up to 50 more attempts 100 ms apart, about 5 s.
    for (int tries = 0; tries < 50 && !again; ++tries) {
        SDL_Delay(100);
        again = host::Display::windowed("Skyvale test", p.width, p.height);
    }
    // On failure the last captured log line is shown, if there is one, because the capture holds
    // the reason.
    ASSERT_TRUE(again) << (quiet.lines().empty() ? "" : quiet.lines().back().text);
    EXPECT_EQ(again->window()->size(), (host::Vec2{360, 640}));
}

// A stored size that no display can show (a damaged store's 16384 x 16384) is refused as the
// window opens: it opens at the default size, within the largest display. Needs a display.
TEST(WindowMemory, AWindowLargerThanEveryDisplayOpensAtTheDefaultSize)
{
    host::LogCapture log;
    host::Preferences prefs = host::Preferences::inMemory();
    prefs.setInt("windowWidth", 16384);
    prefs.setInt("windowHeight", 16384);
    const app::WindowPlacement stored = app::storedPlacement(prefs);
    auto display = host::Display::windowed("Skyvale test", stored.width, stored.height);
    if (!display) GTEST_SKIP() << "no display";
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
    const host::Vec2 size = display->window()->size();
    EXPECT_LE(size.x, static_cast<float>(bounds.w));
    EXPECT_LE(size.y, static_cast<float>(bounds.h));
    EXPECT_TRUE(log.contains("16384 x 16384 is larger than any display"));
}

} // namespace
