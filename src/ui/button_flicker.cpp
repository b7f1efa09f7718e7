/*
 * Drives an arrow button with up to two sequences on unscaled time. onEnable resets the state and
 * starts them; flicker() then swaps the sprites, moves the opacity toward what shouldBeUsable asks
 * for and steps the label's fade, while pulse() touches just the scale. Other code steers it
 * through the public fields, which are read again on each frame.
 */
#include "ui/button_flicker.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/button.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"

namespace {
constexpr float DEFAULT_SPEED_ALPHA = 2, DEFAULT_SPEED_FLICK = 1, DEFAULT_SPEED_PULSE = 2;
constexpr float PULSE_BASE = 0.95f, PULSE_DEPTH = 0.05f;

// A speed of exactly 0 counts as not set; left at 0 it would freeze the effect it drives.
float orDefault(float v, float fallback) { return v == 0 ? fallback : v; }
} // namespace

void ButtonFlicker::onEnable()
{
    bis = false;
    speedAlpha = orDefault(speedAlpha, DEFAULT_SPEED_ALPHA);
    speedFlick = orDefault(speedFlick, DEFAULT_SPEED_FLICK);
    speedPulse = orDefault(speedPulse, DEFAULT_SPEED_PULSE);
    img = gameObject().getComponent<host::Image>();
    // Ends the loops of an earlier enable, which would otherwise run beside the new ones and
    // double the speeds.
    stopAllSequences();
    if (!img) return;
    percentAlpha = 0;
    setImageAlpha(0);
    startSequence(flicker(FLICK_INTERVAL));
    if (isPulse) startSequence(pulse());
}

void ButtonFlicker::setImageAlpha(float a) { img->color.a = a; }

void ButtonFlicker::fadeText(float dt)
{
    if (!textStart || percentAlphaText == percentAlphaTextTarget) return;
    const float step = speedAlpha * dt;
    // The step is cut off at the target, so the equality test above can end the fade: from 0.9
    // toward 1 with a step of 0.2, min(1.1, 1) gives exactly 1.
    percentAlphaText = percentAlphaText < percentAlphaTextTarget ? std::min(percentAlphaText + step, percentAlphaTextTarget)
                                                                 : std::max(percentAlphaText - step, percentAlphaTextTarget);
    if (textButton) textButton->color.a = percentAlphaText;
}

host::Sequence ButtonFlicker::flicker(float interval)
{
    if (exceptPause) {
        setImageAlpha(0);
        co_await host::realSeconds(EXCEPT_PAUSE_DELAY);
        setImageAlpha(1);
    }
    auto* button = gameObject().getComponent<host::Button>();
    float r = interval;
    while (true) {
        co_await host::nextFrame();
        const float dt = host::Time::unscaledDeltaTime();
        r -= speedFlick * dt;
        if (r <= 0) {
            img->sprite = bis ? secondImageSprite : imageSprite;
            bis = !bis;
            // Adding the interval instead of resetting to it carries the overshoot into the next
            // swap, so the average rate holds. A frame makes at most one swap, however long it
            // took.
            r += interval;
        }
        if (shouldBeUsable) {
            if (percentAlpha < 1) {
                percentAlpha += speedAlpha * dt;
                // At speed 2 a fade from 0 reaches 0.25 after an eighth of a second, so presses
                // count well before full opacity.
                if (percentAlpha >= INTERACTABLE_FROM && button && !button->interactable) button->interactable = true;
                if (percentAlpha >= 1) {
                    percentAlpha = 1;
                    img->raycastTarget = true;
                }
                setImageAlpha(percentAlpha);
            }
        } else {
            // Presses are refused on the first frame of the fade-out, while the image is still
            // visible.
            if (button && button->interactable) {
                button->interactable = false;
                img->raycastTarget = false;
            }
            if (percentAlpha > 0) {
                percentAlpha = std::max(0.0f, percentAlpha - speedAlpha * dt);
                setImageAlpha(percentAlpha);
            }
        }
        fadeText(dt);
    }
}

host::Sequence ButtonFlicker::pulse()
{
    percentPulse = 0;
    while (true) {
        co_await host::nextFrame();
        percentPulse += speedPulse * host::Time::unscaledDeltaTime();
        // The absolute sine makes the scale run between 0.95 and 1. A swell lasts pi radians,
        // about 1.6 seconds at speed 2.
        const float s = PULSE_BASE + PULSE_DEPTH * std::abs(std::sin(percentPulse));
        transform().setLocalScale({s, s, s});
    }
}
