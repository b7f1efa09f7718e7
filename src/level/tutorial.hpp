#pragma once
#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
namespace audio {
class Source;
}
} // namespace host

// The first level's overlay teaching the three touch gestures: hold right, hold left, two
// fingers. Each must be held for half a second net of releases; it only watches the input.
class Tutorial : public host::Component {
public:
    static constexpr float HOLD_NEEDED = 0.5f;        // seconds of net hold per gesture
    static constexpr float ARROW_FLICKS_PER_SECOND = 10;
    static constexpr float THUMB_FLICKS_PER_SECOND = 2;
    static constexpr float FADE_PER_SECOND = 2;
    static constexpr float PAUSE_AFTER_BLIP = 0.25f;

    host::Image* imgLine = nullptr;
    host::Image* imgLeftThumb = nullptr;
    host::Sprite sprLeftThumb0, sprLeftThumb1;
    host::Image* imgLeftArrow = nullptr;
    host::Sprite sprLeftArrow0, sprLeftArrow1;
    host::Image* imgRightThumb = nullptr;
    host::Sprite sprRightThumb0, sprRightThumb1;
    host::Image* imgRightArrow = nullptr;
    host::Sprite sprRightArrow0, sprRightArrow1;
    host::Image* img1StraightArrow = nullptr;
    host::Image* img2StraightArrow = nullptr;
    host::Sprite sprStraightArrow0, sprStraightArrow1;
    host::audio::Source* audioBlip = nullptr;
    float lapsFlickArrow = 0;
    float lapsFlickThumb = 0;
    bool bPressing = false;

    void onEnable() override;
    void update() override;

private:
    host::Sequence tutorial();
    void flickArrows();
    void flickThumbs();
};
