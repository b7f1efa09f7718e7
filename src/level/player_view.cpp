#include "level/player_view.hpp"

#include <algorithm>

#include "common/layers.hpp"
#include "host/core/time.hpp"
#include "host/core/world.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/units.hpp"
#include "level/engine.hpp"
#include "population/Human2.hpp"
#include "population/Rock.hpp"
#include "population/coin.hpp"
#include "ship/grapinInLevel.hpp"
#include "ship/newPlayer.hpp"

namespace level {

namespace {

using host::GameObject;
using host::Vec2;
using Kind = PlayerView::Kind;
using Pose = PlayerView::Pose;

Vec2 flat(host::Vec3 v) { return {v.x, v.y}; }

PlayerView::Box boxOf(const host::physics::Bounds& b) { return {b.min, b.max}; }

float signedDegrees(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

Pose poseOf(Human2Status s)
{
    switch (s) {
    case Human2Status::Run:
    case Human2Status::RunScream:
    case Human2Status::Help:
    case Human2Status::LandFromFallFree:
    case Human2Status::LandFromParachute:
    case Human2Status::ZHelp:
    case Human2Status::ZRun:
    case Human2Status::ZWalk: return Pose::Walking;
    case Human2Status::Init:
    case Human2Status::FallFree:
    case Human2Status::Parachute:
    case Human2Status::ZInit:
    case Human2Status::ZFallFree: return Pose::Falling;
    default: return Pose::Busy;
    }
}

bool onBoardOrGone(Human2Status s)
{
    return s == Human2Status::CatchUp || s == Human2Status::ZCatchUp || s == Human2Status::ACatchUp || s == Human2Status::Death;
}

void seeShip(PlayerView& v, const newPlayer& p)
{
    const GameObject& o = p.gameObject();
    PlayerView::Ship& s = v.ship;
    s.position = flat(o.transform().position());
    s.roll = signedDegrees(o.transform().rotation());
    if (p.r2d2) {
        s.velocity = p.r2d2->velocity();
        const float mass = std::max(p.r2d2->mass(), 1e-3f);
        s.thrust = newPlayer::THRUST * (p.power + 1) * host::Time::fixedDeltaTime() / mass;
        s.gravity = -host::physics::gravity.y * p.r2d2->gravityScale();
        s.drag = p.r2d2->linearDrag();
    }
    if (auto* hull = o.getComponent<host::physics::Collider2D>()) {
        const auto b = hull->bounds();
        s.halfSize = (b.max - b.min) * 0.5f;
    }
    s.attackAngle = p.attackAngle;
    s.crashSpeed = p.valueLimitFromPercentChoc;
    s.hookCarried = p.GOWholeHook && p.GOWholeHook->activeInHierarchy() && p.GOHooker;
    if (s.hookCarried) s.hookHead = flat(p.GOHooker->transform().position());
    if (p.limitDownLeft && p.limitTopRight) v.flightArea = {flat(p.limitDownLeft->position()), flat(p.limitTopRight->position())};
    s.halfSize.x = std::max(s.halfSize.x, 1.0f);
    v.seats = static_cast<int>(p.human2Picked.size());
}

void seePerson(PlayerView& v, const Human2& h)
{
    if (onBoardOrGone(h.human2St)) return;
    const Kind kind = h.bAnimal ? Kind::Animal : h.bZ ? Kind::Zombie : Kind::Human;
    const Pose pose = h.bEjecting ? Pose::Busy : poseOf(h.human2St);
    v.people.push_back({kind, pose, flat(h.transform().position())});
}

void seeSolid(PlayerView& v, const host::physics::Collider2D& c)
{
    const int layer = c.gameObject().layer();
    if (c.isTrigger() || !c.isActiveAndEnabled()) return;
    if (layer != layers::GROUND && layer != layers::MOVING_ROCKS && layer != layers::WALKING_SURFACES) return;
    const Rock* rock = c.gameObject().getComponent<Rock>();
    if (rock && rock->typeRock != rockMove::IMMOBILE)
        v.movingRocks.push_back({boxOf(c.bounds()), {rock->typeRock == rockMove::LEFT ? -Rock::SPEED : Rock::SPEED, 0}});
    else
        v.solids.push_back(boxOf(c.bounds()));
}

// Every piece of a ledge carries the ledge's range: it is seen once.
void seeLedge(PlayerView& v, const Rock& r, float top)
{
    const PlayerView::Box ledge{{r.platformXMin, top}, {r.platformXMax, top}};
    const bool seen = std::any_of(v.ledges.begin(), v.ledges.end(), [&](const PlayerView::Box& b) {
        return b.min.x == ledge.min.x && b.max.x == ledge.max.x && b.max.y == ledge.max.y;
    });
    if (!seen) v.ledges.push_back(ledge);
}

void seeObject(PlayerView& v, const GameObject& o)
{
    if (auto* p = o.getComponent<newPlayer>()) seeShip(v, *p);
    if (auto* h = o.getComponent<Human2>()) seePerson(v, *h);
    if (auto* c = o.getComponent<coin>(); c && !c->bCatchAlready) v.coins.push_back(flat(o.transform().position()));
    if (o.getComponent<grapinInLevel>()) v.lyingHook = flat(o.transform().position());
    if (auto* r = o.getComponent<Rock>(); r && r->bPlatform)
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
    const engine* e = world.findComponent<engine>();
    if (!e) return v;
    v.playing = engine::_GameState == _GameSateFSM::Playing;
    v.ended = levelEnded(engine::_GameState) || engine::_GameState == _GameSateFSM::None;
    v.timeLeft = e->scoreTimeInSec;
    for (const auto& o : world.objects())
        if (o->activeInHierarchy()) seeObject(v, *o);
    v.humansWaiting = Human2::_nbHuman2AloneInLevel;
    v.animalsWaiting = Human2::_nbAnimal2AloneInLevel;
    v.humansOnBoard = Human2::_nbHuman2CatchUp;
    v.zombiesOnBoard = Human2::_nbHuman2ZC;
    v.zombiesLeft = std::max(0, e->_ObjNbZombies + Human2::_nbHuman2Zombified - Human2::_nbHuman2ZC - Human2::_nbHuman2ZSprotch);
    return v;
}

} // namespace level
