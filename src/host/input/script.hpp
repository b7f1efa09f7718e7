#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/input/input.hpp"

namespace host {

// Timed input events, one a line: "T press X Y", "T move X Y", "T release", "T fingers N",
// "T back", "T tap NAME", "T quit", "T focus STEP"; '#' starts a comment. X and Y are fractions
// of the screen from its top-left corner; T is seconds on the run's clock. A tap names a button:
// the script only hands the name on, whoever knows the interface finds the button and presses it.
// A focus step (next, previous, up, down, left, right, press) is what a key or a pad button
// gives an interface's focus that frame.
class InputScript {
public:
    enum class Kind { Press, Move, Release, Fingers, Back, Tap, Quit, Focus };
    struct Event {
        double time;
        Kind kind;
        float x = 0, y = 0;
        int fingers = 0;
        std::string name; // of the button a tap presses; the word of a focus step
        FocusStep step = FocusStep::Next;
        int line = 0;     // where the script has it, counted from 1
        std::string text; // as written there, without its comment
    };
    using TapHandler = std::function<void(const std::string& name)>;

    // Bad lines are reported (logged with their line number) and skipped.
    static InputScript parse(const std::string& text);
    static std::optional<InputScript> load(const std::string& path);

    // Applies every event whose time has come; returns how many. Taps go to `tap` (logged as
    // lost when there is none).
    int feed(Input::State& state, double now, const TapHandler& tap = {});
    bool finished() const { return next_ >= events_.size(); }
    // The first event not applied yet, or null.
    const Event* next() const { return finished() ? nullptr : &events_[next_]; }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

// The word of a focus step in a script line ("next", "press", ...).
const char* focusStepWord(FocusStep step);

} // namespace host
