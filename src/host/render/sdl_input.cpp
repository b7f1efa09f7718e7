#include "host/render/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace host {

namespace {

struct KeyHold {
    SDL_Keycode key;
    bool Devices::*held;
};
constexpr std::array<KeyHold, 5> keyHolds{{
    {SDLK_LEFT, &Devices::left},
    {SDLK_RIGHT, &Devices::right},
    {SDLK_UP, &Devices::up},
    {SDLK_LSHIFT, &Devices::shift},
    {SDLK_RSHIFT, &Devices::shift},
}};
constexpr std::array<SDL_Keycode, 3> backKeys{SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK};

// Where the arrow keys hold their touch, as fractions of the screen width.
constexpr float leftHalfX = 0.25f, rightHalfX = 0.75f, middleX = 0.5f;

Vec2 toPixels(float x, float y, Vec2 pixelsPerPoint, int screenHeight)
{
    return {x * pixelsPerPoint.x, static_cast<float>(screenHeight) - y * pixelsPerPoint.y};
}

void key(const SDL_KeyboardEvent& e, Devices& devices, Input::State& state, SdlInput::Requests& requests)
{
    const bool down = e.type == SDL_KEYDOWN;
    for (const KeyHold& k : keyHolds) {
        if (k.key == e.keysym.sym) devices.*k.held = down;
    }
    if (e.repeat) return;
    if (!down && std::find(backKeys.begin(), backKeys.end(), e.keysym.sym) != backKeys.end()) state.pressBack();
    if (!down) return;
    if (e.keysym.sym == SDLK_F12) requests.screenshot = true;
    if (e.keysym.sym == SDLK_F11 || (e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT)))
        requests.toggleFullscreen = true;
}

void finger(const SDL_TouchFingerEvent& e, Devices& devices, int w, int h)
{
    auto& f = devices.fingers;
    auto it = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == e.fingerId; });
    const Vec2 at{e.x * static_cast<float>(w), (1 - e.y) * static_cast<float>(h)};
    if (e.type == SDL_FINGERUP) {
        if (it != f.end()) f.erase(it);
    } else if (it == f.end()) {
        f.emplace_back(e.fingerId, at);
    } else {
        it->second = at;
    }
}

} // namespace

Pointer pointerOf(const Devices& d, int w, int h)
{
    const bool keys = d.left || d.right || d.up;
    Pointer p;
    if (!d.fingers.empty()) {
        p = {true, d.fingers.front().second, static_cast<int>(d.fingers.size())};
    } else if (d.mouseLeft || d.mouseRight) {
        p = {true, d.mouse, d.mouseRight ? 2 : 1};
    } else if (keys) {
        const float x = d.left == d.right ? middleX : (d.left ? leftHalfX : rightHalfX);
        p = {true, {x * static_cast<float>(w), static_cast<float>(h) / 2}, (d.left && d.right) || d.up ? 2 : 1};
    }
    if (d.shift) p.fingers = std::max(p.fingers, 2);
    return p;
}

void SdlInput::handle(const SDL_Event& e, Input::State& state, Vec2 pixelsPerPoint, Requests& requests)
{
    switch (e.type) {
    case SDL_QUIT: state.requestQuit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key, devices_, state, requests); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            devices_.mouse = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), pixelsPerPoint,
                                      state.screenHeight);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        devices_.mouse = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), pixelsPerPoint,
                                  state.screenHeight);
        if (e.button.button == SDL_BUTTON_LEFT) devices_.mouseLeft = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_RIGHT) devices_.mouseRight = e.type == SDL_MOUSEBUTTONDOWN;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger, devices_, state.screenWidth, state.screenHeight); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) requests.paused = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) requests.paused = false;
        break;
    default: break;
    }
}

void SdlInput::apply(Input::State& state)
{
    const Pointer p = pointerOf(devices_, state.screenWidth, state.screenHeight);
    if (p.fingers != last_.fingers) state.setFingers(p.fingers);
    if (p.held != last_.held) {
        if (p.held) state.press(p.position);
        else state.release();
    } else if (p.held && p.position != last_.position) {
        state.move(p.position);
    }
    last_ = p;
}

SdlInput::Requests SdlInput::poll(Input::State& state, Vec2 pixelsPerPoint)
{
    Requests requests;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, state, pixelsPerPoint, requests);
    apply(state);
    return requests;
}

std::string preferredLanguage()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language) {
        for (const char* c = locales[0].language; *c; ++c) code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    SDL_free(locales);
    return code;
}

std::string deviceLanguage(const std::string& override)
{
    constexpr std::array<const char*, 3> localeVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
    const bool localeSet = std::any_of(localeVariables.begin(), localeVariables.end(),
                                       [](const char* v) { return std::getenv(v) && *std::getenv(v); });
    if (!override.empty() || localeSet) return languageFromEnvironment(override);
    std::string sdl = preferredLanguage();
    return sdl.empty() ? "en" : sdl;
}

} // namespace host
