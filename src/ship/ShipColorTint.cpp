/*
 * Tints the ship's shared material every frame: the resting look while no blink flag is set,
 * otherwise blinkLook() driven by a private ping-pong counter.
 */
#include "ship/ShipColorTint.hpp"

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/render/sprite_renderer.hpp"
#include "ship/blink.hpp"

void ShipColorTint::start()
{
    sr = gameObject().getComponent<host::SpriteRenderer>();
    mat = sr->sharedMaterial;
    _dir = 1;
    _laps = 0;
}

void ShipColorTint::onEnable()
{
    // Covers an enable that comes before start() has found the renderer.
    if (!sr) sr = gameObject().getComponent<host::SpriteRenderer>();
    mat = sr->sharedMaterial;
}

void ShipColorTint::update()
{
    if (!ship::blinking()) {
        ship::paint(*mat, {});
        _laps = 0; // the direction is kept for the next blink
        return;
    }
    ship::advancePingPong(_laps, _dir, host::Time::deltaTime());
    ship::paint(*mat, ship::blinkLook(_laps));
}
