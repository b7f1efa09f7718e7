/*
 * Smooths the unscaled frame time in update and draws its inverse as text in onGUI, sized from the
 * screen height read once at start.
 */
#include "ui/frame_rate_display.hpp"

#include <cstdio>

#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/ui/label.hpp"

namespace {
const host::Color LABEL_COLOUR{0, 0, 0.5f, 1};
}

void FrameRateDisplay::start()
{
    w = host::Input::screenWidth();
    h = host::Input::screenHeight();
    // Two percent of the height, rounded down: 1080 gives 21.
    calc = (2 * h) / 100;
}

// Real frame time: the rate of frames drawn, which a pause (time scale 0) does not stop.
void FrameRateDisplay::update() { deltaTime += (host::Time::unscaledDeltaTime() - deltaTime) * SMOOTHING; }

std::string FrameRateDisplay::label() const
{
    // Zero is the value before the first update, and dividing by it would print infinity.
    if (deltaTime <= 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 1 / deltaTime);
    return text;
}

void FrameRateDisplay::onGUI()
{
    if (!isEnabled) return;
    host::guiLabel({0, 0, static_cast<float>(w), static_cast<float>(calc)}, label(),
                   {.fontSize = calc, .textColor = LABEL_COLOUR, .alignment = host::TextAnchor::UpperLeft});
}
