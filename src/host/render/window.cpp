#include "host/render/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/log.hpp"
#include "host/render/sdl_format.hpp"

namespace host {

namespace {
// SDL falls back to these when there is no screen: a window there is seen by nobody.
constexpr std::array<std::string_view, 3> displaylessDrivers{"offscreen", "dummy", "evdev"};

bool hasScreen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::find(displaylessDrivers.begin(), displaylessDrivers.end(), driver) == displaylessDrivers.end();
}

// The widest and the tallest of the displays, in window coordinates; 0 when none says.
Vec2 largestDisplay()
{
    Vec2 largest{0, 0};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        largest = {std::max(largest.x, static_cast<float>(bounds.w)), std::max(largest.y, static_cast<float>(bounds.h))};
    }
    return largest;
}

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }
} // namespace

bool Window::displayNamed()
{
#ifdef __EMSCRIPTEN__
    return true; // a page always has its canvas
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
#endif
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height)
{
    // Asking the video libraries would have them complain on the console about what is missing.
    if (!displayNamed()) {
        log("no window: no display");
        return nullptr;
    }
    // Touches arrive as touches; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Only the kinds of display named are tried: asking Wayland where there is none has it
    // complain on the console.
#ifndef __EMSCRIPTEN__
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    if (!hasScreen()) {
        logWarning(std::string("no window: no display (SDL video driver \"") + SDL_GetCurrentVideoDriver() + "\")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A window larger than any display (a stored size gone wrong) would be seen in part, and
    // its pictures would take the memory of a much larger screen.
    if (const Vec2 largest = largestDisplay(); largest.x > 0 && (width > largest.x || height > largest.y)) {
        const int fitWidth = std::min(defaultWidth, static_cast<int>(largest.x));
        const int fitHeight = std::min(defaultHeight, static_cast<int>(largest.y));
        logWarning("window: " + sizeText(width, height) + " is larger than any display (at most " +
                   sizeText(static_cast<int>(largest.x), static_cast<int>(largest.y)) + "): it opens at " +
                   sizeText(fitWidth, fitHeight));
        width = fitWidth;
        height = fitHeight;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = nullptr;
    if (window) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logWarning(std::string("no window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, std::make_unique<Target>(renderer, nullptr)));
}

Window::~Window()
{
    // The target holds the renderer made for this window, so it goes first. Left to member
    // destruction it would outlive the window.
    target_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::toggleFullscreen() { setFullscreen(!fullscreen()); }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

Vec2 Window::size() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::setIcon(const Texture& picture)
{
    // The texture's pixels run from the top row, in the order the surface format names.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(picture.data()), picture.width(),
                                                           picture.height(), 32, picture.width() * 4, pixelFormat);
    if (!icon) {
        logError(std::string("window icon: ") + SDL_GetError());
        return;
    }
    // SDL makes its own copy of the icon. The surface only borrows the texture's pixels, so
    // freeing it leaves them alone.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// The desktop flag includes the plain full-screen bit, so either mode counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

Vec2 Window::pixelsPerPoint() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Avoids dividing by zero. Otherwise a 540-wide window on a 1080-wide target gives 2.
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(target_->width()) / w, static_cast<float>(target_->height()) / h};
}

} // namespace host
