/*
 * Loads and saves the window's size and full-screen state as whole numbers in the preferences, so
 * that a later start can bring back what storePlacement last kept.
 */
#include "app/window_memory.hpp"

#include <string_view>

#include "host/store/preferences.hpp"

namespace app {

namespace {

constexpr std::string_view WIDTH_KEY = "windowWidth", HEIGHT_KEY = "windowHeight", FULLSCREEN_KEY = "windowFullscreen";
// A stored size outside these is a damaged store, not a window anybody had.
constexpr int MIN_SIDE = 120, MAX_SIDE = 16384;

bool sensible(int side) { return side >= MIN_SIDE && side <= MAX_SIDE; }

} // namespace

WindowPlacement storedPlacement(host::Preferences& prefs)
{
    WindowPlacement p;
    const int width = prefs.getInt(WIDTH_KEY), height = prefs.getInt(HEIGHT_KEY);
    // Both sides are taken or neither: a stored 1280 by 50 gives the default width as well as the
    // default height.
    if (prefs.hasKey(WIDTH_KEY) && prefs.hasKey(HEIGHT_KEY) && sensible(width) && sensible(height)) {
        p.width = width;
        p.height = height;
    }
    // Any stored value but 1 means windowed.
    p.fullscreen = prefs.getInt(FULLSCREEN_KEY) == 1;
    return p;
}

void storePlacement(host::Preferences& prefs, const host::Window& window)
{
    const bool full = window.fullscreen();
    prefs.setInt(FULLSCREEN_KEY, full ? 1 : 0);
    if (full) return;
    const host::Vec2 size = window.size();
    prefs.setInt(WIDTH_KEY, static_cast<int>(size.x));
    prefs.setInt(HEIGHT_KEY, static_cast<int>(size.y));
}

} // namespace app
