/*
 * Turns the ship's static blink flags and a counter into a colour and brightness, and writes them
 * to a material's "_Color" and "_Intensity".
 */
#include "ship/blink.hpp"

#include <algorithm>

#include "host/render/material.hpp"
#include "ship/ship.hpp"

namespace ship {

bool blinking() { return Ship::isCrashing || Ship::isScooping; }

Look blinkLook(float laps)
{
    const float ramp = host::clamp01(laps / BLINK_RAMP);
    // With percentEject 0.5 and laps 0.05 the ramp is 0.5, giving 1 + 4 * 0.5 * 0.5 = 2.
    if (Ship::isCrashing) return {RED, 1 + BLINK_PEAK * Ship::percentEject * ramp};
    return {SCOOP, 1 + SCOOP_PEAK * ramp};
}

void paint(host::Material& material, const Look& look)
{
    material.setColor("_Color", look.color);
    material.setFloat("_Intensity", look.intensity);
}

void advancePingPong(float& laps, float& dir, float dt)
{
    laps += dt * dir;
    if (laps < 0) {
        laps = 0;
        dir = 1;
    } else if (laps > BLINK_RAMP) {
        laps = BLINK_RAMP;
        dir = -1;
    }
}

} // namespace ship
