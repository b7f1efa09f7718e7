#pragma once
#include <string>
#include <vector>

#include "autopilot/autopilot.hpp"

namespace host {
class Runtime;
class Taps;
} // namespace host

namespace app {

// The game played by the autopilot, through the same touches a player gives. In a level it
// flies; in a demo it also goes through the menu and, after each debrief, on to the next level
// (or the same one again when no medal opened the next), pressing the buttons a player would.
class Autoplay {
public:
    static constexpr float SCREEN_WATCH = 6; // s a menu or a debrief is shown before moving on
    static constexpr float PRESS_GAP = 1.5f; // s between two presses, as a player reads

    Autoplay(host::Runtime& runtime, host::Taps& taps, bool demo) : runtime_(runtime), taps_(taps), demo_(demo) {}
    // Once a frame, after the device's own input is read.
    void frame(float seconds);
    // The level of each visit of the level scene, in order.
    const std::vector<int>& levelsPlayed() const { return levels_; }

private:
    void pressOn();
    void closeAdvert();
    void skipVideo();

    host::Runtime& runtime_;
    host::Taps& taps_;
    bool demo_;
    std::string scene_;
    autopilot::Autopilot pilot_;
    float inScene_ = 0;
    float sincePress_ = 0;
    bool liftFinger_ = false;
    std::vector<std::string> pressed_; // on this visit of the screen
    std::vector<int> levels_;
};

} // namespace app
