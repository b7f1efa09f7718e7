/*
 * Each physics step pushes the hook's body down and, past SIDE_LIMIT on either side, cancels its
 * horizontal velocity only.
 */
#include "ship/lying_hook.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/physics/body.hpp"

void LyingHook::start() { rb2d = gameObject().getComponent<host::physics::Rigidbody2D>(); }

void LyingHook::fixedUpdate()
{
    if (!rb2d) return;
    rb2d->addForce(PRESS_DOWN);
    if (std::abs(rb2d->position().x) > SIDE_LIMIT) rb2d->setVelocity({0, rb2d->velocity().y});
}
