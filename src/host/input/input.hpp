#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/math.hpp"

namespace host {

// A step of keyboard or pad focus through the interface's buttons.
enum class FocusStep { Next, Previous, Up, Down, Left, Right, Press };

// What made a press or a release: a touch (a device, a script's line) or a tap by name.
enum class Origin { Touch, Tap };

// One thing a device, a script, a focus or a tap did to the input (what a recording keeps).
struct InputChange {
    enum class Kind { Press, Move, Release, Fingers, Back, Quit, Focus, Tap };
    Kind kind;
    Vec2 position{}; // press and move, in pixels from the bottom-left
    int fingers = 0; // fingers
    FocusStep step = FocusStep::Next; // focus
    std::string name{}; // tap: the button it presses
    Origin origin = Origin::Touch; // press and release (a tap's are kept as the tap)
};

// The device as the game sees it this frame. Pointer positions are pixels from the screen's
// bottom-left corner.
class Input {
public:
    static bool pointerHeld() { return state().held; }
    static bool pointerDown() { return state().down; }   // went down this frame
    static bool pointerUp() { return state().up; }       // released this frame
    static Vec2 pointerPosition() { return state().position; }
    static int touchCount() { return state().held ? std::max(state().fingers, 1) : 0; }
    static bool backReleased() { return state().back; }
    static int screenWidth() { return state().screenWidth; }
    static int screenHeight() { return state().screenHeight; }
    // ISO 639-1 code, lower case ("fr", "en", ...).
    static const std::string& deviceLanguage() { return state().language; }
    static void setKeepAwake(bool on) { state().keepAwake = on; }
    static bool keepAwake() { return state().keepAwake; }
    // A pulse of the device's vibration, where it has one; asks within one frame make one pulse,
    // the longest. The device's backend takes it (and nothing happens where none does).
    static void vibrate(float seconds) { state().vibration = std::max(state().vibration, seconds); }
    static float takeVibration() { return std::exchange(state().vibration, 0.0f); }
    static void quit() { state().quitRequested = true; }
    static bool quitRequested() { return state().quitRequested; }

    struct State {
        bool held = false, down = false, up = false, back = false;
        Origin pressOrigin = Origin::Touch; // of the last press
        Vec2 position{};
        int fingers = 1;
        int screenWidth = 540, screenHeight = 960;
        std::string language = "en";
        bool keepAwake = false;
        float vibration = 0; // seconds of the pulse asked for and not yet taken
        bool quitRequested = false;
        // Set by an interface that moves a focus: the arrows, Tab, Enter, Space, the D-pad
        // and A then step the focus (this frame's steps) instead of holding touches.
        bool focusWanted = false;
        std::vector<FocusStep> focusSteps;

        // Told of every change below as it is made (not of the frame's bookkeeping, nor of a
        // quit the game asks for itself).
        std::function<void(const InputChange&)> observer;

        void beginFrame()
        {
            down = up = back = false;
            focusSteps.clear();
        }
        void press(Vec2 p, Origin origin = Origin::Touch);
        void move(Vec2 p);
        void release(Origin origin = Origin::Touch);
        void pressBack();
        void setFingers(int n);
        void requestQuit();
        // What an interface made of the keys: a focus step it took, a tap by name it began. They
        // change nothing here; a recording keeps them in place of the touches a tap makes.
        void tookFocusStep(FocusStep s);
        void beganTap(const std::string& name);
        // Something drawn over the whole game keeps this frame's new press and back key: the
        // game sees neither, and no release ends that press.
        void takeNewTouches();
    };
    static State& state();
};

// Language code from `--lang`, else LC_ALL / LC_MESSAGES / LANG ("fr_FR.UTF-8" -> "fr");
// "C", "POSIX" or nothing -> "en".
std::string languageFromEnvironment(const std::string& override);

} // namespace host
