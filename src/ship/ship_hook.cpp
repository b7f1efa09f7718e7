/*
 * Runs the head of the hook hanging from the ship. onEnable() finds the ship and gathers the
 * chain, and start() relies on that when it switches the component off for a missing ship or body.
 * During play each physics step measures the stretch, snaps the chain back when it is too long,
 * and sets sleep, which lets update() skip choosing the swing image while the head is nearly
 * still.
 */
#include "ship/ship_hook.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/rounding.hpp"
#include "common/required.hpp"
#include "host/audio/sound_source.hpp"
#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "level/level_controller.hpp"

using host::Vec2;
using host::Vec3;

int ShipHook::imageIndex(float degrees)
{
    const float signedDegrees = std::remainder(degrees, 360.0f);
    // 350 degrees reads as -10, rounds to step -3 and gives image 0; 10 degrees gives image 6.
    // Larger swings stay at the end images.
    const int step = common::roundHalfEven(signedDegrees / DEGREES_PER_IMAGE);
    return std::clamp(step + UPRIGHT_IMAGE, 0, static_cast<int>(IMAGE_COUNT) - 1);
}

void ShipHook::start()
{
    rb2d = gameObject().getComponent<host::physics::Rigidbody2D>();
    grabbing = false;
    if (!common::haveAll(*this, "hooker", {{"rigid body", rb2d != nullptr}, {"ship above its chain (tPlayer)", tPlayer != nullptr}}))
        setEnabled(false);
}

void ShipHook::onEnable()
{
    host::Transform* whole = transform().parent();
    tPlayer = whole ? whole->parent() : nullptr;
    // the chain starts gathered at the hook's origin
    for (host::Transform* link : chainLinks()) link->setLocalPosition({});
    if (auto* sound = gameObject().getComponent<host::audio::SoundSource>()) {
        audioGrab = &sound->source;
        audioGrab->play();
    }
    if (distBreak <= 0) distBreak = FALLBACK_DIST_BREAK;
}

// The chain's links beside the head, the limit piece left out.
std::vector<host::Transform*> ShipHook::chainLinks() const
{
    std::vector<host::Transform*> links;
    if (host::Transform* whole = transform().parent())
        for (host::Transform* t : whole->children())
            if (t->gameObject().compareTag(CHAIN_TAG)) links.push_back(t);
    return links;
}

void ShipHook::update()
{
    if (sleep || grabbing) return;
    const int shown = imageIndex(transform().rotation());
    for (std::size_t i = 0; i < IMAGE_COUNT; ++i) {
        if (!Grapin[i]) continue;
        Grapin[i]->setActive(static_cast<int>(i) == shown);
        Grapin[i]->transform().setRotation(0);
    }
}

void ShipHook::fixedUpdate()
{
    if (LevelController::gameState != GameState::Playing || !rb2d || !tPlayer) return;
    const Vec3 d = tPlayer->position() - transform().position();
    // distBreak is a squared distance, so no root is needed: 1600 means 40 units.
    if (d.x * d.x + d.y * d.y + d.z * d.z > distBreak) snapBack();
    rb2d->addForce(EXTRA_WEIGHT);
    const Vec2 v = rb2d->velocity();
    sleep = v.x * v.x + v.y * v.y < SLEEP_SQR_SPEED;
}

void ShipHook::snapBack()
{
    const Vec3 ship = tPlayer->position();
    // Taken before the head moves onto the ship, while there is still a direction between them.
    const Vec3 toShip = ship - transform().position();
    const float length = toShip.length();
    const Vec3 d = length <= MIN_DIRECTION ? Vec3{} : toShip * (1 / length);
    rb2d->setPosition(ship.xy());
    rb2d->setVelocity({});
    for (host::Transform* link : chainLinks()) {
        link->setPosition(ship);
        if (auto* body = link->gameObject().getComponent<host::physics::Rigidbody2D>()) body->setVelocity({});
    }
    if (auto* shipBody = tPlayer->gameObject().getComponent<host::physics::Rigidbody2D>())
        shipBody->addImpulse(d.xy() * (SNAP_IMPULSE / distBreak * SNAP_IMPULSE_SHARE));
}
