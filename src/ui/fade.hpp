#pragma once
#include "host/core/component.hpp"

namespace host {
class Image;
class Text;
namespace audio {
class Source;
}
} // namespace host

// The splash: its chime plays, its picture fades in, then out while the loading label fades
// in, and the menu scene loads.
class Fade : public host::Component {
public:
    host::Image* img = nullptr;
    host::Text* loadingText = nullptr;
    host::audio::Source* audioSplash = nullptr;
    float lapsRef = 2;
    float laps = 0;
    bool pong = false;

    void start() override;
    void update() override;

private:
    bool loadAsked_ = false; // a refused load is logged once, not every frame
};
