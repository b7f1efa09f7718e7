#pragma once
#include "host/core/component.hpp"

namespace host {
class Image;
}

// A full-screen black image that fades out when the level starts and back in when the level
// controller asks; a finished fade out hides the fader (the image's parent).
class LevelFade : public host::Component {
public:
    static constexpr float defaultLapsRef = 1.4f;

    float lapsRef = 0; // fade length, seconds
    float laps = 0;    // time left
    bool pong = true; // true fades out of black, false into it

    void awake() override;
    void update() override;

private:
    host::Image* img = nullptr;
};
