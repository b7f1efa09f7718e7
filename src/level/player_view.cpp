/*
 * Builds a fresh snapshot of the level on each call. see reads the clock and state from the
 * LevelController, then passes each active object to seeObject, which tests it for the components
 * it knows and lets the matching helper append to the view. The waiting and on-board counts come
 * from Character's class-wide counters, not from the people collected, so they need not equal the
 * size of the people list.
 */
#include "level/player_view.hpp"

#include <algorithm>

#include "common/layers.hpp"
#include "host/core/time.hpp"
#include "host/core/world.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/units.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"
#include "ship/lying_hook.hpp"
#include "ship/ship.hpp"

namespace level {

namespace {

using host::GameObject;
using host::Vec2;
using Kind = PlayerView::Kind;
using Pose = PlayerView::Pose;

Vec2 flat(host::Vec3 v) { return {v.x, v.y}; }

PlayerView::Box boxOf(const host::physics::Bounds& b) { return {b.min, b.max}; }

// Turns 350 into -10 and leaves 180 as it is, so small tilts to either side stay close to 0.
float signedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// States not listed come out as Busy, so a newly added state is treated as not to be taken until
// it gets a case here.
Pose poseOf(CharacterState s)
{
    switch (s) {
    case CharacterState::Run:
    case CharacterState::RunScream:
    case CharacterState::Help:
    case CharacterState::LandFromFallFree:
    case CharacterState::LandFromParachute:
    case CharacterState::ZHelp:
    case CharacterState::ZRun:
    case CharacterState::ZWalk: return Pose::Walking;
    case CharacterState::Init:
    case CharacterState::FallFree:
    case CharacterState::Parachute:
    case CharacterState::ZInit:
    case CharacterState::ZFallFree: return Pose::Falling;
    default: return Pose::Busy;
    }
}

// These characters are left out of the view altogether, unlike Busy ones, which are listed.
bool onBoardOrGone(CharacterState s)
{
    return s == CharacterState::CatchUp || s == CharacterState::ZCatchUp || s == CharacterState::ACatchUp || s == CharacterState::Death;
}

void seeShip(PlayerView& v, const Ship& p)
{
    const GameObject& o = p.gameObject();
    PlayerView::ShipView& s = v.ship;
    s.position = flat(o.transform().position());
    s.roll = signedDegrees(o.transform().rotation());
    if (p.r2d2) {
        s.velocity = p.r2d2->velocity();
        // The floor keeps the division below finite for a body with almost no mass.
        const float mass = std::max(p.r2d2->mass(), 1e-3f);
        // A power of 0 gives the plain THRUST and 1 doubles it; dividing by mass turns the push
        // into an acceleration.
        s.thrust = Ship::THRUST * (p.power + 1) * host::Time::fixedDeltaTime() / mass;
        // Negated because the view counts downward pull as positive while the world's y axis
        // points up.
        s.gravity = -host::physics::gravity.y * p.r2d2->gravityScale();
        s.drag = p.r2d2->linearDrag();
    }
    if (auto* hull = o.getComponent<host::physics::Collider2D>()) {
        const auto b = hull->bounds();
        s.halfSize = (b.max - b.min) * 0.5f;
    }
    s.attackAngle = p.attackAngle;
    s.crashSpeed = p.valueLimitFromPercentChoc;
    // Needs both the active hook and its head object, since the next line reads the head's
    // position.
    s.hookCarried = p.GOWholeHook && p.GOWholeHook->activeInHierarchy() && p.GOHooker;
    if (s.hookCarried) s.hookHead = flat(p.GOHooker->transform().position());
    // Without both corner markers the area keeps its default value.
    if (p.limitDownLeft && p.limitTopRight) v.flightArea = {flat(p.limitDownLeft->position()), flat(p.limitTopRight->position())};
    // Runs after the hull is measured, so a half width of 0.6 becomes 1 and a ship without a
    // collider still gets 1. The height has no such floor.
    s.halfSize.x = std::max(s.halfSize.x, 1.0f);
    v.seats = static_cast<int>(p.passengerSlots.size());
}

void seePerson(PlayerView& v, const Character& h)
{
    if (onBoardOrGone(h.characterState)) return;
    const Kind kind = h.isAnimal ? Kind::Animal : h.isZ ? Kind::Zombie : Kind::Human;
    // Being thrown out overrides the state: someone in FallFree who is still ejecting is Busy, not
    // Falling.
    const Pose pose = h.isEjecting ? Pose::Busy : poseOf(h.characterState);
    v.people.push_back({kind, pose, flat(h.transform().position())});
}

void seeSolid(PlayerView& v, const host::physics::Collider2D& c)
{
    const int layer = c.gameObject().layer();
    if (c.isTrigger() || !c.isActiveAndEnabled()) return;
    // Colliders on other layers, such as those of characters if they have their own, are not
    // reported as obstacles.
    if (layer != layers::GROUND && layer != layers::MOVING_ROCKS && layer != layers::WALKING_SURFACES) return;
    const Rock* rock = c.gameObject().getComponent<Rock>();
    // A collider without a Rock counts as fixed. A moving rock that is not LEFT is given a
    // positive, rightward velocity.
    if (rock && rock->typeRock != RockMotion::IMMOBILE)
        v.movingRocks.push_back({boxOf(c.bounds()), {rock->typeRock == RockMotion::LEFT ? -Rock::SPEED : Rock::SPEED, 0}});
    else
        v.solids.push_back(boxOf(c.bounds()));
}

// Every piece of a ledge carries the ledge's range: it is seen once.
void seeLedge(PlayerView& v, const Rock& r, float top)
{
    const PlayerView::Box ledge{{r.platformXMin, top}, {r.platformXMax, top}};
    // Exact comparison is enough when the pieces hold the same stored range. Pieces whose tops
    // differ at all count as separate ledges.
    const bool seen = std::any_of(v.ledges.begin(), v.ledges.end(), [&](const PlayerView::Box& b) {
        return b.min.x == ledge.min.x && b.max.x == ledge.max.x && b.max.y == ledge.max.y;
    });
    if (!seen) v.ledges.push_back(ledge);
}

// The tests are independent, so one object can fill several lists: a platform strip is added to
// platforms and, if its layer qualifies, to solids as well. If several hooks lie in the level, the
// last one visited is kept.
void seeObject(PlayerView& v, const GameObject& o)
{
    if (auto* p = o.getComponent<Ship>()) seeShip(v, *p);
    if (auto* h = o.getComponent<Character>()) seePerson(v, *h);
    if (auto* c = o.getComponent<Coin>(); c && !c->catchAlready) v.coins.push_back(flat(o.transform().position()));
    if (o.getComponent<LyingHook>()) v.lyingHook = flat(o.transform().position());
    if (auto* r = o.getComponent<Rock>(); r && r->isPlatform)
        if (auto* strip = o.getComponent<host::physics::Collider2D>()) {
            v.platforms.push_back(boxOf(strip->bounds()));
            seeLedge(v, *r, strip->bounds().max.y);
        }
    for (auto* c : o.getComponents<host::physics::Collider2D>()) seeSolid(v, *c);
}

} // namespace

PlayerView see(const host::World& world)
{
    PlayerView v;
    const LevelController* e = world.findComponent<LevelController>();
    // Without a controller the view says neither playing nor ended, so a caller can tell this from
    // a finished level.
    if (!e) return v;
    v.playing = LevelController::gameState == GameState::Playing;
    v.ended = levelEnded(LevelController::gameState) || LevelController::gameState == GameState::None;
    v.timeLeft = e->scoreTimeInSec;
    for (const auto& o : world.objects())
        if (o->activeInHierarchy()) seeObject(v, *o);
    v.humansWaiting = Character::humanAloneInLevelCount;
    v.animalsWaiting = Character::animalAloneInLevelCount;
    v.humansOnBoard = Character::humanCatchUpCount;
    v.zombiesOnBoard = Character::humanZombieCatchCount;
    // With a target of 5, 2 people turned, 3 zombies caught and 1 squashed, 5 + 2 - 3 - 1 leaves
    // 3. Extra catches stop at 0.
    v.zombiesLeft = std::max(0, e->targetZombies + Character::humanZombifiedCount - Character::humanZombieCatchCount - Character::humanZombieSquashCount);
    return v;
}

} // namespace level
