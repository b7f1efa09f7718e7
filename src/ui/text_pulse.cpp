/*
 * Swells a text and varies its opacity together, in a one-second loop on game time that starts
 * with each enable.
 */
#include "ui/text_pulse.hpp"

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/button.hpp"
#include "host/ui/text.hpp"

namespace {
constexpr float PULSE_LOW = 0.975f, PULSE_HIGH = 1.025f;
// Faintest is still readable (3 : 1 on its plate).
constexpr float ALPHA_LOW = 0.6f, ALPHA_HIGH = 1;
} // namespace

// The authored scale, taken once: an enable in mid-pulse would take a swollen one.
void TextPulse::awake() { oldScale = transform().localScale(); }

void TextPulse::onEnable()
{
    if (host::GameObject* parent = gameObject().parent())
        if (auto* button = parent->getComponent<host::Button>()) button->interactable = true;
    toPulseText = gameObject().getComponent<host::Text>();
    // Both curves end on the value they start with, so wrapping from 1 to 0 shows no jump.
    animPulse = common::KeyedCurve{{0, PULSE_LOW}, {0.5f, PULSE_HIGH}, {1, PULSE_LOW}};
    animAlpha = common::KeyedCurve{{0, ALPHA_LOW}, {0.5f, ALPHA_HIGH}, {1, ALPHA_LOW}};
    startSequence(pulse());
}

host::Sequence TextPulse::pulse()
{
    float p = 0;
    while (true) {
        const float f = animPulse.evaluate(p);
        // Multiplies the scale saved in awake, not the current one, so the factors do not build up
        // over frames.
        transform().setLocalScale({f * oldScale.x, f * oldScale.y, 1});
        if (toPulseText) toPulseText->color.a = animAlpha.evaluate(p);
        p += host::Time::deltaTime();
        // Subtracting keeps the remainder: 1.03 goes on from 0.03, so the rhythm does not drift.
        if (p > 1) p -= 1;
        co_await host::nextFrame();
    }
}
