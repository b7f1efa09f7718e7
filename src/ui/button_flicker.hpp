#pragma once
#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
class Text;
} // namespace host

// An arrow button that flickers between two images, fades in and out as it becomes usable or
// not, and can fade its label and pulse its size on its own. Runs on real time.
class ButtonFlicker : public host::Component {
public:
    static constexpr float FLICK_INTERVAL = 0.1f;
    static constexpr float INTERACTABLE_FROM = 0.25f; // opacity from which a press counts
    static constexpr float EXCEPT_PAUSE_DELAY = 5;

    host::Sprite imageSprite, secondImageSprite;
    float percentAlpha = 0;
    bool shouldBeUsable = true;
    float percentAlphaTextTarget = 1;
    float percentAlphaText = 1;
    bool textStart = false;
    host::Text* textButton = nullptr;
    float speedAlpha = 2;
    float speedFlick = 1;
    bool isPulse = false;
    float percentPulse = 0;
    float speedPulse = 2;
    bool exceptPause = false;

    void onEnable() override;

private:
    host::Sequence flicker(float interval);
    host::Sequence pulse();
    void setImageAlpha(float a);
    void fadeText(float dt);

    bool bis = false;
    host::Image* img = nullptr;
};
