/*
 * Repaints a shared material from the ship's blink state once per frame, resting on onEnable
 * having found that material.
 */
#include "ship/ship_tint.hpp"

#include "common/required.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/render/sprite_renderer.hpp"
#include "ship/blink.hpp"

void ShipTint::start()
{
    direction = 1;
    laps = 0;
}

void ShipTint::onEnable()
{
    if (!sr) sr = gameObject().getComponent<host::SpriteRenderer>();
    mat = sr ? sr->sharedMaterial : nullptr;
    // update dereferences mat unchecked, so a missing renderer or material switches the component
    // off here.
    if (!common::haveAll(*this, "ShipColorTint", {{"sprite renderer", sr != nullptr}, {"material", mat != nullptr}}))
        setEnabled(false);
}

void ShipTint::update()
{
    if (!ship::blinking()) {
        ship::paint(*mat, {});
        laps = 0; // the direction is kept for the next blink
        return;
    }
    ship::advancePingPong(laps, direction, host::Time::deltaTime());
    ship::paint(*mat, ship::blinkLook(laps));
}
