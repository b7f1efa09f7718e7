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

    host::Image* lineImage = nullptr;
    host::Image* leftThumbImage = nullptr;
    host::Sprite leftThumbSprite0, leftThumbSprite1;
    host::Image* leftArrowImage = nullptr;
    host::Sprite leftArrowSprite0, leftArrowSprite1;
    host::Image* rightThumbImage = nullptr;
    host::Sprite rightThumbSprite0, rightThumbSprite1;
    host::Image* rightArrowImage = nullptr;
    host::Sprite rightArrowSprite0, rightArrowSprite1;
    host::Image* straightArrowImage1 = nullptr;
    host::Image* straightArrowImage2 = nullptr;
    host::Sprite straightArrowSprite0, straightArrowSprite1;
    host::audio::Source* audioBlip = nullptr;
    float lapsFlickArrow = 0;
    float lapsFlickThumb = 0;
    bool pressing = false;

    void onEnable() override;
    void update() override;

private:
    host::Sequence tutorial();
    void flickArrows();
    void flickThumbs();
};
