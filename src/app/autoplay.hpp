#pragma once
#include <string>

#include "autopilot/Autopilot.hpp"

namespace host {
class Runtime;
class Taps;
} // namespace host

namespace app {

// The game played by the autopilot, through the same touches a player gives. In a level it
// flies; in a demo it also moves on after each debrief, into the next level that has a map.
class Autoplay {
public:
    static constexpr const char* LEVEL_SCENE = "Skyvale2.0";
    static constexpr const char* DEBRIEF_SCENE = "Skyvale_Debriefing_2.0";
    static constexpr const char* NEXT_BUTTON = "btNext";
    static constexpr float DEBRIEF_WATCH = 6; // s the debrief is shown before moving on
    static constexpr int LEVEL_COUNT = 30;

    Autoplay(host::Runtime& runtime, host::Taps& taps, bool demo) : runtime_(runtime), taps_(taps), demo_(demo) {}
    // Once a frame, after the device's own input is read.
    void frame(float seconds);

private:
    void leaveDebrief();

    host::Runtime& runtime_;
    host::Taps& taps_;
    bool demo_;
    std::string scene_;
    autopilot::Autopilot pilot_;
    float inScene_ = 0;
    bool moved_ = false;
};

} // namespace app
