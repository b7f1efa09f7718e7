#pragma once
#include <memory>
#include <string>

#include "host/core/math.hpp"
#include "host/render/target.hpp"
#include "host/render/texture.hpp"

struct SDL_Window;

namespace host {

// A desktop window, portrait by default, resizable, drawn at its full pixel resolution on
// high-DPI screens.
class Window {
public:
    static constexpr int defaultWidth = 540, defaultHeight = 960;

    // Whether the environment names a display (X, Wayland) or a video driver to open one with.
    static bool displayNamed();
    // Empty (logged) when there is no display to open it on. A size larger than every display
    // is refused (logged): the window opens at the default size, within the display.
    static std::unique_ptr<Window> open(const std::string& title, int width = defaultWidth, int height = defaultHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Target& target() { return *target_; }
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool fullscreen() const;
    // The window's size in window coordinates (the screen's while full screen).
    Vec2 size() const;
    // The picture the desktop shows for the window (taskbar, title bar).
    void setIcon(const Texture& picture);
    // Drawable pixels per window coordinate (2 on a doubled high-DPI screen).
    Vec2 pixelsPerPoint() const;

private:
    Window(SDL_Window* window, std::unique_ptr<Target> target) : window_(window), target_(std::move(target)) {}
    SDL_Window* window_;
    std::unique_ptr<Target> target_;
};

} // namespace host
