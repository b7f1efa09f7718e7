/*
 * Runs the lesson as a sequence started by onEnable, which walks through the STEPS table and waits
 * in each step until its gesture has been held long enough. Alongside it, update flicks the arrow
 * and thumb sprites on their own countdowns. The two meet in pressing: the sequence writes it each
 * frame of a step, and update reads it to hold the thumbs still. The sequence handles colours and
 * alpha, update handles sprites.
 */
#include "level/tutorial.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/ui/image.hpp"

namespace {

using host::Image;

// White with no opacity, so hiding an image also wipes the tint an arrow picked up during its
// step.
constexpr host::Color CLEAR{1, 1, 1, 0};

// Sprites count as equal when texture and rectangle match. A missing image shows nothing.
bool shows(const Image* image, const host::Sprite& sprite)
{
    return image && image->sprite.texture == sprite.texture && image->sprite.rect == sprite.rect;
}
void show(Image* image, const host::Sprite& sprite)
{
    if (image) image->sprite = sprite;
}
void setAlpha(Image* image, float alpha)
{
    if (image) image->color.a = alpha;
}
void setColor(Image* image, host::Color color)
{
    if (image) image->color = color;
}

float halfWidth() { return static_cast<float>(host::Input::screenWidth()) / 2; }
// The middle column itself counts for neither side.
bool heldRight() { return host::Input::pointerHeld() && host::Input::pointerPosition().x > halfWidth(); }
bool heldLeft() { return host::Input::pointerHeld() && host::Input::pointerPosition().x < halfWidth(); }
bool heldTwoFingers() { return host::Input::touchCount() >= 2; }

// The step functions leave their own arrows out, because the loop in tutorial colours those right
// after.
void showRightStep(Tutorial& t, float timeFade)
{
    setAlpha(t.lineImage, timeFade);
    for (Image* hidden : {t.leftThumbImage, t.leftArrowImage, t.straightArrowImage1, t.straightArrowImage2}) setColor(hidden, CLEAR);
    setAlpha(t.rightThumbImage, timeFade);
}
// timeFade restarts at 0 in each step, so the right-hand images fade out as the left thumb fades
// in.
void showLeftStep(Tutorial& t, float timeFade)
{
    setAlpha(t.leftThumbImage, timeFade);
    for (Image* hidden : {t.straightArrowImage1, t.straightArrowImage2}) setColor(hidden, CLEAR);
    setAlpha(t.rightThumbImage, 1 - timeFade);
    setAlpha(t.rightArrowImage, 1 - timeFade);
}
void showTwoFingersStep(Tutorial& t, float timeFade)
{
    setAlpha(t.leftThumbImage, timeFade);
    setAlpha(t.leftArrowImage, 1 - timeFade);
    setAlpha(t.rightThumbImage, timeFade);
    setAlpha(t.rightArrowImage, 0);
}

struct Step {
    bool (*held)();
    void (*showImages)(Tutorial&, float timeFade);
    std::array<Image* Tutorial::*, 2> arrows; // the arrows that redden away as the gesture is held
};
// The order here is the order of teaching. A nullptr fills the second place where a step has a
// single arrow.
const std::array<Step, 3> STEPS{{
    {heldRight, showRightStep, {&Tutorial::rightArrowImage, nullptr}},
    {heldLeft, showLeftStep, {&Tutorial::leftArrowImage, nullptr}},
    {heldTwoFingers, showTwoFingersStep, {&Tutorial::straightArrowImage1, &Tutorial::straightArrowImage2}},
}};

// Counts a countdown down by `rate` per second; true (and back above 0) when it ran out.
bool ranOut(float& laps, float rate)
{
    // A countdown spans 1 unit, so a rate of 10 runs out every 0.1 s. The overshoot is kept: -0.15
    // becomes 0.85. After a long frame, -2.3 becomes 0.7 and still counts as one flick.
    laps -= rate * host::Time::deltaTime();
    if (laps > 0) return false;
    while (laps <= 0) laps += 1;
    return true;
}

} // namespace

void Tutorial::onEnable()
{
    for (auto [image, name] : {std::pair{lineImage, "imgLine"}, {leftThumbImage, "imgLeftThumb"}, {leftArrowImage, "imgLeftArrow"},
                               {rightThumbImage, "imgRightThumb"}, {rightArrowImage, "imgRightArrow"},
                               {straightArrowImage1, "img1StraightArrow"}, {straightArrowImage2, "img2StraightArrow"}}) {
        // A missing image is only logged; the helpers and the arrow loop skip null, so the lesson
        // still runs.
        if (!image) host::logError(std::string("tuto: no ") + name + " on " + gameObject().name());
    }
    startSequence(tutorial());
    lapsFlickArrow = 1;
}

void Tutorial::update()
{
    flickArrows();
    if (pressing) {
        show(rightThumbImage, rightThumbSprite0);
        show(leftThumbImage, leftThumbSprite0);
        // Returning here also stops the thumb countdown while the gesture is held.
        return;
    }
    flickThumbs();
}

void Tutorial::flickArrows()
{
    if (!ranOut(lapsFlickArrow, ARROW_FLICKS_PER_SECOND)) return;
    // The first straight arrow decides for all four, which keeps them on the same frame.
    const bool second = shows(straightArrowImage1, straightArrowSprite0);
    show(straightArrowImage1, second ? straightArrowSprite1 : straightArrowSprite0);
    show(straightArrowImage2, second ? straightArrowSprite1 : straightArrowSprite0);
    show(leftArrowImage, second ? leftArrowSprite1 : leftArrowSprite0);
    show(rightArrowImage, second ? rightArrowSprite1 : rightArrowSprite0);
}

void Tutorial::flickThumbs()
{
    if (!ranOut(lapsFlickThumb, THUMB_FLICKS_PER_SECOND)) return;
    if (shows(rightThumbImage, leftThumbSprite0)) {
        show(rightThumbImage, rightThumbSprite1);
        show(leftThumbImage, leftThumbSprite1);
    } else {
        show(rightThumbImage, leftThumbSprite0);
        show(leftThumbImage, rightThumbSprite0);
    }
}

host::Sequence Tutorial::tutorial()
{
    for (const Step& step : STEPS) {
        float timeInput = HOLD_NEEDED, timeFade = 0;
        while (timeInput > 0) {
            const float dt = host::Time::deltaTime();
            step.showImages(*this, timeFade);
            timeFade = std::min(timeFade + FADE_PER_SECOND * dt, 1.0f);
            pressing = step.held();
            // Releasing gives time back, up to the full 0.5 s. Holding 0.3 s leaves 0.2, letting
            // go for 0.1 s raises it to 0.3, and another 0.3 s of holding finishes the step.
            timeInput = std::clamp(timeInput + (pressing ? -dt : dt), 0.0f, HOLD_NEEDED);
            for (Image* Tutorial::*field : step.arrows) {
                // Red runs from 1 at 0.5 s left down to 0 when the hold is complete, so the factor
                // 2 belongs to HOLD_NEEDED and must change with it.
                if (Image* arrow = field ? this->*field : nullptr)
                    arrow->color = {2 * timeInput, arrow->color.g, arrow->color.b, timeFade};
            }
            co_await host::nextFrame();
        }
        // pressing is still true here, since only a held frame can bring timeInput to 0, so the
        // thumbs rest during the pause.
        if (audioBlip) audioBlip->play();
        co_await host::seconds(PAUSE_AFTER_BLIP);
    }

    const std::array<Image*, 5> fading{lineImage, leftThumbImage, straightArrowImage1, straightArrowImage2, rightThumbImage};
    float timeFade = 0;
    while (timeFade < 1) {
        for (Image* image : fading) setAlpha(image, 1 - timeFade);
        timeFade = std::min(timeFade + FADE_PER_SECOND * host::Time::deltaTime(), 1.0f);
        co_await host::nextFrame();
    }
    // The loop above ends before it writes an alpha of 0, so this finishes the fade and also
    // clears the two side arrows it left out.
    for (Image* image : {lineImage, leftThumbImage, rightThumbImage, leftArrowImage, rightArrowImage, straightArrowImage1, straightArrowImage2})
        setColor(image, CLEAR);
}
