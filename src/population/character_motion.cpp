/*
 * Moves a character at each physics step according to its status. Walkers are placed directly by
 * position inside the range stored at landing, at a pace taken from the WALKS table, and start to
 * fall once they sink too fast. Falling and ejected characters stay with the physics body, with
 * their sideways speed damped and the level's sides enforced. Each step ends by storing the
 * vertical speed, which the landing code reads to tell a hard landing.
 */
#include <algorithm>
#include <cmath>

#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "host/render/sprite_renderer.hpp"
#include "population/character.hpp"

namespace {

using S = CharacterState;

// A walking status: its pace, the downward speed below which it has walked off its surface,
// and the status it then falls in.
struct Walk {
    S status;
    float k;
    float fallOff;
    // A pointer, so that the hash is read when the fall starts and the table does not depend on
    // the order in which statics are initialised.
    const int* fallHash;
    bool zombie;
};

const Walk WALKS[] = {
    {S::Run, 4.5f, -0.5f, &Character::triggerFallFreeHash, false},
    {S::RunScream, 2, -0.05f, &Character::triggerFallFreeHash, false},
    {S::ZRun, 2.5f, -0.05f, &Character::triggerZFallFree, true},
    {S::ZWalk, 1.5f, -0.5f, &Character::triggerZFallFree, true},
};

// Gives null for a status without a row. walk uses the result unchecked, so a status sent there by
// fixedUpdate needs a row in WALKS.
const Walk* walkOf(S status)
{
    for (const Walk& w : WALKS)
        if (w.status == status) return &w;
    return nullptr;
}

constexpr float SHIP_STAND_DISTANCE = 0.5f; // within it of the ship's x a walker stands still
constexpr int HELP_CHANCE = 5;              // one step in five at a range end
constexpr float SIDE_MARGIN = 1;
constexpr float SIDE_SLOWDOWN = 0.75f; // of horizontal speed, per second

} // namespace

void Character::fixedUpdate()
{
    // Also skips the last line, so a frozen character keeps the vertical speed stored before.
    if (frozen()) return;
    const float dt = host::Time::fixedDeltaTime();
    switch (characterState) {
    case S::Run:
    case S::RunScream:
    case S::ZRun:
    case S::ZWalk: walk(dt); break;
    case S::Eject:
    case S::ZEject: {
        const host::Vec2 v = rb2d->velocity();
        // Damps vertical speed: with a step of 0.02 s, 10 becomes 9.8. clampVelocityX reads the
        // velocity afresh and so keeps this change.
        rb2d->setVelocity({v.x, v.y * (1 - dt)});
        clampVelocityX();
        break;
    }
    case S::FallFree:
    case S::Parachute:
    case S::ZFallFree: clampVelocityX(); break;
    default: break;
    }
    oldR2D2Vely = rb2d->velocity().y;
}

// Both ends at zero stand for no range yet, and the character is then not moved by walk.
bool Character::rangeSet() const { return xmin != 0 || xmax != 0; }

void Character::walk(float dt)
{
    const Walk& w = *walkOf(characterState);
    if (rb2d->velocity().y < w.fallOff) {
        resetAllSetOne(*w.fallHash);
        if (w.zombie) clampX();
        return;
    }
    if (!rangeSet()) return;
    host::Vec3 p = transform().position();
    if (std::abs(p.x - tPlayer->position().x) > SHIP_STAND_DISTANCE)
        p.x += (facesPlusX() ? 1.0f : -1.0f) * speed * w.k * animator->currentState().speed * dt;
    // On a range of 9.2 to 10.8 with heights 3.2 to 4.8, x = 10 is halfway and gives y = 4.
    const float x = std::clamp(p.x, xmin, xmax);
    // a range of zero width (a one-tile platform) is flat at its height
    const float y = xmax > xmin ? ydiagmin + (ydiagmax - ydiagmin) * (x - xmin) / (xmax - xmin) : ydiagmin;
    transform().setPosition({x, y, 0});
    // Exact comparison works because clamp returns the bound itself once x reaches or passes it.
    if (characterState == S::Run && (x == xmin || x == xmax)) {
        if (host::Random::range(0, HELP_CHANCE) == 0 && !humanInteraction) resetAllSetOne(triggerHelpHash);
    }
    if (w.zombie) clampX();
}

void Character::clampVelocityX()
{
    const float x0 = tLimitDownLeft->position().x, x1 = tLimitUpRight->position().x;
    const host::Vec2 p = rb2d->position();
    const host::Vec2 v = rb2d->velocity();
    if (p.x < x0 - SIDE_MARGIN) {
        rb2d->setVelocity({0, v.y});
        rb2d->setPosition({x0, p.y});
    } else if (p.x > x1 + SIDE_MARGIN) {
        rb2d->setVelocity({0, v.y});
        rb2d->setPosition({x1, p.y});
    } else {
        // Takes off 1.5% in a step of 0.02 s. The clamp keeps a very long step from reversing the
        // direction.
        rb2d->setVelocity({v.x * (1 - std::clamp(SIDE_SLOWDOWN * host::Time::fixedDeltaTime(), 0.0f, 1.0f)), v.y});
    }
}

void Character::clampX()
{
    if (!rangeSet()) return;
    const host::Vec2 p = rb2d->position();
    const host::Vec2 v = rb2d->velocity();
    if (p.x <= xmin) {
        rb2d->setVelocity({0, v.y});
        rb2d->setPosition({xmin, p.y});
    } else if (p.x >= xmax) {
        rb2d->setVelocity({0, v.y});
        rb2d->setPosition({xmax, p.y});
    }
}
