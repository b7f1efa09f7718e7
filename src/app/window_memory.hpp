#pragma once
#include "host/render/window.hpp"

namespace host {
class Preferences;
}

namespace app {

// The window as the player left it last time: its size and whether it filled the screen, under
// keys of the program's own beside the game's.
struct WindowPlacement {
    int width = host::Window::defaultWidth;
    int height = host::Window::defaultHeight;
    bool fullscreen = false;
};

// What was stored, or the defaults for what is missing or makes no sense.
WindowPlacement storedPlacement(host::Preferences& prefs);
// Keeps the window's size (unless it fills the screen: then the last windowed size stays).
void storePlacement(host::Preferences& prefs, const host::Window& window);

} // namespace app
