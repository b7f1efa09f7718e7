#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/input/input.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace host {

// A game controller's buttons that stand for touches: the left and right shoulders or
// triggers for that half of the screen, the south button (A) for two fingers.
struct Pad {
    bool leftShoulder = false, rightShoulder = false, leftTrigger = false, rightTrigger = false, south = false;
    bool left() const { return leftShoulder || leftTrigger; }
    bool right() const { return rightShoulder || rightTrigger; }
};

// The desktop's stand-ins for touch, as SDL reports them: the left button or a touch is the
// primary pointer; a second finger, the right button, Shift or Up make two touches; Left
// and Right hold a touch on that half of the screen; the pads do as the arrows do.
struct Devices {
    bool mouseLeft = false, mouseRight = false;
    Vec2 mouse;                                           // pixels from the lower-left corner
    std::vector<std::pair<std::int64_t, Vec2>> fingers; // in the order they went down
    bool left = false, right = false, up = false, shift = false;
    std::map<std::int32_t, Pad> pads; // by SDL instance id: several pads act as one

    bool anyPad(bool (Pad::*held)() const) const;
    bool anyPad(bool Pad::*held) const;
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
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Opens every game controller SDL knows, now and as they are plugged in (SDL reports the
    // ones already there as plugged in). False (logged) when SDL has no controller support.
    bool watchPads();
    int padsOpen() const { return static_cast<int>(controllers_.size()); }

    struct Requests {
        bool screenshot = false;           // F12
        bool toggleFullscreen = false;     // F11 or Alt+Enter
        std::optional<bool> paused;        // focus lost (true) or regained (false)
        // Hidden at some moment (a page in the background, a phone's screen off, a window
        // minimised): a pause, even when it was shown again before the poll.
        bool hidden = false;
    };

    // Drains the event queue. `pixelsPerPoint` maps window coordinates to pixels.
    Requests poll(Input::State& state, Vec2 pixelsPerPoint);
    // One event; public so that tests can feed made-up events.
    void handle(const SDL_Event& event, Input::State& state, Vec2 pixelsPerPoint, Requests& requests);
    // The devices' pointer into the state as it changes: press, move, release, finger
    // count. Left alone, the state keeps what others (an input script) put there.
    void apply(Input::State& state);

    const Devices& devices() const { return devices_; }

private:
    void plugged(const SDL_Event& e);
    Devices devices_;
    Pointer last_;
    bool watching_ = false;
    std::map<std::int32_t, _SDL_GameController*> controllers_;
};

// ISO 639-1 code of the first locale SDL reports, or empty.
std::string preferredLanguage();
// --lang, else the locale variables, else SDL's preferred locales, else "en".
std::string deviceLanguage(const std::string& override);

} // namespace host
