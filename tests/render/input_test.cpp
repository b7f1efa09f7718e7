#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/render/sdl_input.hpp"

using namespace host;

namespace {

constexpr int W = 200, H = 100;

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

struct Desk {
    Input::State state;
    SdlInput input;
    SdlInput::Requests requests;
    Vec2 pixelsPerPoint{1, 1};
    Desk()
    {
        state.screenWidth = W;
        state.screenHeight = H;
    }
    void feed(const SDL_Event& e)
    {
        input.handle(e, state, pixelsPerPoint, requests);
        input.apply(state);
    }
};

} // namespace

TEST(DevicePointer, StandInsForTouch)
{
    struct Case {
        const char* what;
        Devices devices;
        Pointer expected;
    };
    Devices mouse;
    mouse.mouseLeft = true;
    mouse.mouse = {30, 40};
    Devices right = mouse;
    right.mouseLeft = false;
    right.mouseRight = true;
    Devices shifted = mouse;
    shifted.shift = true;
    Devices leftKey;
    leftKey.left = true;
    Devices rightKey;
    rightKey.right = true;
    Devices bothKeys;
    bothKeys.left = bothKeys.right = true;
    Devices upKey;
    upKey.up = true;
    Devices shiftOnly;
    shiftOnly.shift = true;
    Devices touches;
    touches.fingers = {{7, {5, 6}}, {9, {150, 60}}};
    touches.mouseLeft = true; // a touch wins over the mouse
    const Case cases[] = {
        {"nothing", {}, {false, {}, 1}},
        {"left button", mouse, {true, {30, 40}, 1}},
        {"right button", right, {true, {30, 40}, 2}},
        {"left button with shift", shifted, {true, {30, 40}, 2}},
        {"left arrow", leftKey, {true, {50, 50}, 1}},
        {"right arrow", rightKey, {true, {150, 50}, 1}},
        {"both arrows", bothKeys, {true, {100, 50}, 2}},
        {"up arrow", upKey, {true, {100, 50}, 2}},
        {"shift alone holds nothing", shiftOnly, {false, {}, 2}},
        {"two fingers", touches, {true, {5, 6}, 2}},
    };
    for (const Case& c : cases) {
        const Pointer p = pointerOf(c.devices, W, H);
        EXPECT_EQ(p.held, c.expected.held) << c.what;
        EXPECT_EQ(p.position, c.expected.position) << c.what;
        EXPECT_EQ(p.fingers, c.expected.fingers) << c.what;
    }
}

TEST(SdlInput, MouseIsThePrimaryPointerInPixelsFromTheBottom)
{
    Desk d;
    d.pixelsPerPoint = {2, 2}; // a high-DPI window of 100 x 50 points
    d.feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5));
    EXPECT_TRUE(d.state.held);
    EXPECT_TRUE(d.state.down);
    EXPECT_EQ(d.state.position, (Vec2{20, 90}));
    d.state.beginFrame();
    d.feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 5));
    EXPECT_FALSE(d.state.held);
    EXPECT_TRUE(d.state.up);
}

TEST(SdlInput, IdleDevicesLeaveAScriptedTouchAlone)
{
    Desk d;
    d.state.press({70, 80}); // from an input script
    d.input.apply(d.state);
    EXPECT_TRUE(d.state.held);
    EXPECT_EQ(d.state.position, (Vec2{70, 80}));
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_UP));
    d.feed(keyEvent(SDL_KEYUP, SDLK_UP)); // the devices let go: so does the pointer
    EXPECT_FALSE(d.state.held);
}

TEST(SdlInput, ArrowKeysHoldATouchOnTheirHalf)
{
    Desk d;
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_TRUE(d.state.held);
    EXPECT_EQ(d.state.position, (Vec2{50, 50}));
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_EQ(d.state.fingers, 2);
    d.feed(keyEvent(SDL_KEYUP, SDLK_LEFT));
    EXPECT_EQ(d.state.position, (Vec2{150, 50}));
    EXPECT_EQ(d.state.fingers, 1);
    d.feed(keyEvent(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(d.state.held);
}

TEST(SdlInput, EscapeAndBackspaceAreTheBackKeyOnRelease)
{
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        Desk d;
        d.feed(keyEvent(SDL_KEYDOWN, key));
        EXPECT_FALSE(d.state.back);
        d.feed(keyEvent(SDL_KEYUP, key));
        EXPECT_TRUE(d.state.back);
    }
}

TEST(SdlInput, DesktopRequests)
{
    Desk d;
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(d.requests.screenshot);
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(d.requests.toggleFullscreen);
    d.feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(d.requests.paused, true);
    d.feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(d.requests.paused, false);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    d.feed(quit);
    EXPECT_TRUE(d.state.quitRequested);
}

TEST(SdlInput, DeviceLanguageFallsBackToSdlLocales)
{
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(v)) saved.emplace_back(v, value);
        unsetenv(v);
    }
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_DE,fr_FR");
    EXPECT_EQ(deviceLanguage(""), "de");
    EXPECT_EQ(deviceLanguage("pt_BR"), "pt");
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(deviceLanguage(""), "es");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "");
    unsetenv("LANG");
    EXPECT_EQ(deviceLanguage(""), "en");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}
