#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/input/input.hpp"

union SDL_Event;

namespace host {

// The desktop's stand-ins for touch, as SDL reports them: the left button or a touch is the
// primary pointer; a second finger, the right button, Shift or Up make two touches; Left
// and Right hold a touch on that half of the screen.
struct Devices {
    bool mouseLeft = false, mouseRight = false;
    Vec2 mouse;                                           // pixels from the lower-left corner
    std::vector<std::pair<std::int64_t, Vec2>> fingers; // in the order they went down
    bool left = false, right = false, up = false, shift = false;
};

struct Pointer {
    bool held = false;
    Vec2 position;
    int fingers = 1;
};
Pointer pointerOf(const Devices& devices, int screenWidth, int screenHeight);

// SDL events into the game's input state, plus what the desktop asks of the display.
class SdlInput {
public:
    struct Requests {
        bool screenshot = false;           // F12
        bool toggleFullscreen = false;     // F11 or Alt+Enter
        std::optional<bool> paused;        // focus lost (true) or regained (false)
    };

    // Drains the event queue. `pixelsPerPoint` maps window coordinates to pixels.
    Requests poll(Input::State& state, Vec2 pixelsPerPoint);
    // One event; public so that tests can feed made-up events.
    void handle(const SDL_Event& event, Input::State& state, Vec2 pixelsPerPoint, Requests& requests);
    // The devices' pointer into the state as it changes: press, move, release, finger
    // count. Left alone, the state keeps what others (an input script) put there.
    void apply(Input::State& state);

private:
    Devices devices_;
    Pointer last_;
};

// ISO 639-1 code of the first locale SDL reports, or empty.
std::string preferredLanguage();
// --lang, else the locale variables, else SDL's preferred locales, else "en".
std::string deviceLanguage(const std::string& override);

} // namespace host
