/*
 * Runs a character's states: what entering each one sets up, and what each frame may change.
 * `start` fetches the components and enters a first state; from then on `update` samples the fluid
 * and hands over to the method of the current state. Those methods change state through
 * `resetAllSetOne`, which walks `ENTRIES`, keeps the animator's triggers in step and lets `setUp`
 * apply the matching row. The turning rules steer by flipping the sprite, whose flip flag doubles
 * as the facing direction.
 */
#include "population/character.hpp"

#include <array>
#include <cstddef>
#include <optional>

#include "common/required.hpp"
#include "fluid/fluid_grid.hpp"
#include "fluid/fluid_solver.hpp"
#include "host/audio/source.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"
#include "host/core/world.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/sprite_renderer.hpp"
#include "population/rock.hpp"

using host::physics::BodyType;

namespace {

enum class Body { Static, Dynamic, KinematicStilled, DynamicStilled };

// Which kinds walk an entry of the trigger list.
enum Kinds : unsigned { ANIMALS = 1, PERSONS = 2, ALL = ANIMALS | PERSONS };

// How a thrown-out character of a kind flies: aim offsets a and b, impulse magnitude m.
struct Throw {
    // `aMin` and `aMax` bound the vertical offset a, `isMin` and `isMax` the horizontal offset b,
    // both measured from the character to the point it is pushed away from.
    float aMin, aMax, isMin, isMax, mMin, mMax;
};
constexpr Throw ANIMAL_THROW{2, 4, 2, 4, 175, 175};
constexpr Throw HUMAN_THROW{1, 2, 2, 3, 115, 125};
constexpr Throw ZOMBIE_THROW{1, 3, 1, 3, 115, 125};
constexpr float THROW_SIDE_X = 20; // beyond it, a character is thrown towards -x

constexpr float HUMAN_SPEED_MIN = 6, HUMAN_SPEED_MAX = 10;
constexpr float ZOMBIE_SPEED_MIN = 3, ZOMBIE_SPEED_MAX = 5.9f;
constexpr float PARACHUTE_DRAG_MIN = 0.8f, PARACHUTE_DRAG_MAX = 1.2f;
constexpr int EJECT_LOOPS_MIN = 1, EJECT_LOOPS_END = 3; // 1 or 2
constexpr int SAMPLE_COLUMN_SHIFT = 2, SAMPLE_ROW_SHIFT = 4;
constexpr float OUTSIDE_SAMPLE_PER_ROW = 0.01f, OUTSIDE_SAMPLE_BASE = 0.01f;

} // namespace

// One entry of the fixed list `resetAllSetOne` walks: the status's trigger and its set-up.
struct Character::Entry {
    // Kept as an address, so the hash is read when the list is walked and not while the statics
    // are still being initialised.
    const int* hash;
    CharacterState status;
    bool fires; // Init, CatchUp, ZInit and ZCatchUp neither fire nor clear their trigger
    unsigned kinds;
    bool collider;
    Body body;
    bool shown;
    bool pickable;
    std::optional<bool> ejecting; // unset: left as it is
    bool randomPhase;
    // Extra work for this state, run last by `setUp`; null where there is none.
    void (Character::*also)();
};

using S = CharacterState;
using H = Character;

// The persons' list in its order, then the animals' grab; animals skip what is not theirs.
const std::array<H::Entry, 21> Character::ENTRIES{{
    {&H::triggerInitHash, S::Init, false, ALL, false, Body::Static, false, false, false, false, &H::initSetUp},
    {&H::triggerRunHash, S::Run, true, ALL, true, Body::KinematicStilled, true, true, false, true, nullptr},
    {&H::triggerDeathHash, S::Death, true, ALL, false, Body::Static, true, false, false, false, &H::bloodMark},
    {&H::triggerEjectHash, S::Eject, true, ALL, true, Body::DynamicStilled, true, true, true, false, &H::ejection},
    {&H::triggerFallFreeHash, S::FallFree, true, ALL, true, Body::Dynamic, true, true, false, false, nullptr},
    {&H::triggerLandFreeHash, S::LandFromFallFree, true, ALL, true, Body::KinematicStilled, true, true, false, false,
     &H::landFreeSetUp},
    {&H::triggerLandParachuteHash, S::LandFromParachute, true, ALL, true, Body::KinematicStilled, true, true, false,
     false, &H::landParachuteSetUp},
    {&H::triggerFallParachuteHash, S::Parachute, true, ALL, true, Body::Dynamic, true, true, false, false,
     &H::parachuteSetUp},
    {&H::triggerRunScreamHash, S::RunScream, true, ALL, true, Body::KinematicStilled, true, true, false, true, nullptr},
    {&H::triggerHelpHash, S::Help, true, ALL, true, Body::KinematicStilled, true, true, false, false, nullptr},
    {&H::triggerCatchUpHash, S::CatchUp, false, PERSONS, false, Body::Static, false, false, false, false, nullptr},
    {&H::triggerZInitHash, S::ZInit, false, PERSONS, false, Body::Static, false, false, std::nullopt, false,
     &H::zInitSetUp},
    {&H::triggerZEjectHash, S::ZEject, true, PERSONS, true, Body::DynamicStilled, true, true, true, false, &H::ejection},
    {&H::triggerZDeathHash, S::ZDeath, true, PERSONS, false, Body::Static, true, false, false, false,
     &H::zombieBloodMark},
    {&H::triggerZRunHash, S::ZRun, true, PERSONS, true, Body::KinematicStilled, true, true, false, true, nullptr},
    {&H::triggerZWalkHash, S::ZWalk, true, PERSONS, true, Body::KinematicStilled, true, true, false, true, nullptr},
    {&H::triggerZHelpHash, S::ZHelp, true, PERSONS, true, Body::KinematicStilled, true, true, false, true, nullptr},
    {&H::triggerZFallFree, S::ZFallFree, true, PERSONS, true, Body::Dynamic, true, true, false, false, nullptr},
    {&H::triggerZRevival, S::ZRevival, true, PERSONS, false, Body::Static, true, false, false, false, nullptr},
    {&H::triggerZCatchUpHash, S::ZCatchUp, false, PERSONS, false, Body::Static, false, false, false, false, nullptr},
    {&H::triggerAGrab, S::ACatchUp, true, ANIMALS, false, Body::KinematicStilled, true, false, std::nullopt, false,
     nullptr},
}};


// The components must be fetched before the first `resetAllSetOne`, which uses the animator, the
// body, the collider and the sprite.
void Character::start()
{
    animator = gameObject().getComponent<host::Animator>();
    if (isAnimal) {
        // Indexed by the numeric value of `animalKind`, so this order must follow that enum.
        const std::array<const std::shared_ptr<const host::OverrideSet>*, 6> sets{
            &aocOursBlanc, &aocGirafe, &aocCow, &aocPanda, &aocDeer, &aocKangaroo};
        animator->setController(*sets[static_cast<std::size_t>(animalKind)]);
    }
    bodySprite = gameObject().getComponent<host::SpriteRenderer>();
    rb2d = gameObject().getComponent<host::physics::Rigidbody2D>();
    bc2d = gameObject().getComponent<host::physics::BoxCollider2D>();
    messageBloodSent = false;
    // A character lacking one of these switches itself off before it is counted, so it does not
    // add to the level's totals.
    if (!common::haveAll(*this, "Human2", {{"fluid field (fluid)", fluid != nullptr}, {"ship (tPlayer)", tPlayer != nullptr},
                                           {"level corners (tLimitDownLeft, tLimitUpRight)", tLimitDownLeft && tLimitUpRight}}))
        return setEnabled(false);
    if (isAnimal) {
        ++animalAloneInLevelCount;
        resetAllSetOne(triggerInitHash);
    } else if (isZ) {
        // Needs `bodySprite`, fetched above. Zombies that start as such are not added to the
        // humans alone in the level.
        showAsZombie();
        resetAllSetOne(triggerZInitHash);
    } else {
        ++humanAloneInLevelCount;
        resetAllSetOne(triggerInitHash);
    }
    humanInteraction = false;
}

// Enters the state whose trigger is `one`. The walk covers the whole list even after the match, so
// that firing triggers of the other entries are cleared and none stays pending to pull the
// animator elsewhere later. A trigger that is not in the list for this kind clears the rest and
// leaves the state unchanged.
void Character::resetAllSetOne(int one)
{
    const unsigned kind = isAnimal ? ANIMALS : PERSONS;
    for (const Entry& e : ENTRIES) {
        if (!(e.kinds & kind)) continue;
        if (*e.hash != one) {
            if (e.fires) animator->resetTrigger(*e.hash);
            continue;
        }
        if (e.fires) animator->setTrigger(*e.hash);
        setUp(e);
    }
}

void Character::setUp(const Entry& e)
{
    characterState = e.status;
    bc2d->setEnabled(e.collider);
    // stilling turns the body where it last was: bring it to the object first, which may have
    // moved since (walking, or put at the ship by an ejection)
    if (e.body == Body::KinematicStilled || e.body == Body::DynamicStilled)
        rb2d->setPosition(transform().position().xy());
    switch (e.body) {
    case Body::Static: rb2d->setBodyType(BodyType::Static); break;
    case Body::Dynamic: rb2d->setBodyType(BodyType::Dynamic); break;
    case Body::KinematicStilled: rb2d->still(BodyType::Kinematic); break;
    case Body::DynamicStilled: rb2d->still(BodyType::Dynamic); break;
    }
    bodySprite->setEnabled(e.shown);
    isPickable = e.pickable;
    // Animals keep `isEjecting` as it was, whatever the entry says.
    if (e.ejecting && !isAnimal) isEjecting = *e.ejecting;
    // A random starting point keeps characters that enter the state together from moving in step.
    if (e.randomPhase) animator->restart(host::Random::range(0.0f, 1.0f));
    // Must stay last: `ejection` adds an impulse, which needs the body already made dynamic, and
    // reads the position just set on it.
    if (e.also) (this->*e.also)();
}

void Character::initSetUp()
{
    speed = host::Random::range(HUMAN_SPEED_MIN, HUMAN_SPEED_MAX);
    bodySprite->flipX = false;
    oldR2D2Vely = rb2d->velocity().y;
    // No goal yet; the turning rules test for this exact value.
    targetX = VALUE_TARGETXIMPOSSIBLE;
}

void Character::zInitSetUp()
{
    speed = host::Random::range(ZOMBIE_SPEED_MIN, ZOMBIE_SPEED_MAX);
    bodySprite->flipX = false;
    oldR2D2Vely = rb2d->velocity().y;
    zAlreadySpawned = false;
    targetX = VALUE_TARGETXIMPOSSIBLE;
}

void Character::landFreeSetUp()
{
    // Removes the drag a parachute may have left on the body.
    rb2d->setLinearDrag(0);
    // Allows one new parachute draw in the next fall.
    parachuteAlreadyChecked = false;
}

void Character::parachuteSetUp() { rb2d->setLinearDrag(host::Random::range(PARACHUTE_DRAG_MIN, PARACHUTE_DRAG_MAX)); }

void Character::landParachuteSetUp() { parachuteAlreadyChecked = false; }

void Character::bloodMark()
{
    // The surface may be null, in which case no mark is left and `messageBloodSent` stays false.
    // Once set, that flag keeps the character from marking a second surface.
    host::GameObject* surface = tOnPlatform.get();
    if (messageBloodSent || !surface) return;
    // a human stains only rocks; an animal stains whatever it lies on
    if (!isAnimal && !surface->getComponent<Rock>()) return;
    messageBloodSent = true;
    surface->sendMessage("msgBlooded");
}

void Character::zombieBloodMark()
{
    host::GameObject* surface = tOnPlatform.get();
    if (messageBloodSent || !surface) return;
    // Set by `zInit`, this flag is used up by the first death on a surface, which leaves no mark;
    // a later death does.
    if (dontBlood) {
        dontBlood = false;
        return;
    }
    messageBloodSent = true;
    surface->sendMessage("msgBlooded");
}

// Throws the character up and away from a point below and to one side of it. For a human at x = 25
// the side is -1; with b = 2 and a = 1.5 the point lies 2 to the right and 1.5 below, the
// direction is (-0.8, 0.6), and a magnitude of 120 gives an impulse of (-96, 72).
void Character::ejection()
{
    gameObject().setParent(nullptr);
    loopAnimEjectCount = host::Random::range(EJECT_LOOPS_MIN, EJECT_LOOPS_END);
    const Throw& t = isAnimal ? ANIMAL_THROW : isZ ? ZOMBIE_THROW : HUMAN_THROW;
    const host::Vec3 p = transform().position();
    const float s = p.x > THROW_SIDE_X ? -1.0f : 1.0f;
    const float a = host::Random::range(t.aMin, t.aMax);
    const float b = host::Random::range(t.isMin, t.isMax);
    const host::Vec2 aim{p.x - b * s, p.y - a};
    const host::Vec2 away = rb2d->position() - aim;
    const float length = away.length();
    // Too short a vector gives no direction, and so no impulse, instead of a division by almost
    // zero.
    const host::Vec2 direction = length > MIN_DIRECTION ? away / length : host::Vec2{};
    rb2d->addImpulse(direction * host::Random::range(t.mMin, t.mMax));
    rb2d->setLinearDrag(0);
}

void Character::startEjection() { resetAllSetOne(isZ ? triggerZEjectHash : triggerEjectHash); }

// Holds a character still while its sprite is enabled but not visible. States that disable the
// sprite, such as `Init`, are not frozen, otherwise they could not move on to the state that shows
// it.
bool Character::frozen() const { return bodySprite->enabled() && !bodySprite->isVisible(); }

// An unflipped sprite counts as facing -x.
bool Character::facesPlusX() const { return bodySprite->flipX; }

void Character::showAsZombie()
{
    // Without a look for the level the sprite keeps its own material.
    if (bodySprite && zombieLook) bodySprite->sharedMaterial = zombieLook;
}

// Unlike `turnTo`, this does not start the delay between turns; callers that want it set
// `fLastTimeFlip` themselves.
void Character::turnAround() { bodySprite->flipX = !bodySprite->flipX; }

void Character::turnTo(bool plusX)
{
    bodySprite->flipX = plusX;
    fLastTimeFlip = FLIP_DELAY;
}

bool Character::animationDone(std::string_view state) const
{
    const host::Animator::StateInfo info = animator->currentState();
    // The name is tested too, because the animator may still be in the previous state, whose
    // finished time must not count for the new one.
    return info.isName(state) && info.normalizedTime >= 1;
}

// Reads the fluid density near the character into `witnessClra`, two columns and four rows on from
// its own cell.
void Character::sampleFluid()
{
    const host::Vec3 lo = tLimitDownLeft->position(), hi = tLimitUpRight->position();
    const host::Vec3 p = transform().position();
    const int NX = fluid->NX, NY = fluid->NY;
    const int c = fluidCentreNudge(fluidCell(p.x, lo.x, hi.x, NX) + SAMPLE_COLUMN_SHIFT, NX);
    const int r = fluidCell(p.y, lo.y, hi.y, NY) + SAMPLE_ROW_SHIFT;
    ifl = c;
    jfl = r;
    // A field that has not started (its source never placed) has no cells yet: clear air.
    if (fluid->density.empty()) witnessClra = 0;
    else if (c < 0 || r < 0 || c >= NX || r >= NY)
        witnessClra = OUTSIDE_SAMPLE_PER_ROW * static_cast<float>(r) + OUTSIDE_SAMPLE_BASE;
    else
        witnessClra = fluid->density[static_cast<std::size_t>(c + (NX + 2) * r)];
}

void Character::update()
{
    if (frozen()) return;
    // Runs on below zero; the turning rules only ask whether it is still positive. It stands still
    // while the character is frozen.
    fLastTimeFlip -= host::Time::deltaTime();
    // Sampled before the switch, so the state methods react to this frame's density.
    sampleFluid();
    switch (characterState) {
    case S::Init: resetAllSetOne(triggerFallFreeHash); break;
    case S::Run: run(); break;
    case S::RunScream: runScream(); break;
    case S::Help: help(); break;
    case S::Eject: eject(); break;
    case S::FallFree: fallFree(); break;
    case S::LandFromFallFree: landFromFallFree(); break;
    case S::LandFromParachute: landFromParachute(); break;
    case S::Death: death(); break;
    case S::ZInit: zInit(); break;
    case S::ZRevival: zRevival(); break;
    case S::ZDeath: zDeath(); break;
    case S::ZEject: zEject(); break;
    case S::ZHelp: zHelp(); break;
    case S::ZRun: zRun(); break;
    case S::ZWalk: zWalk(); break;
    case S::CatchUp:
    case S::Parachute:
    case S::ACatchUp:
    case S::ZFallFree:
    case S::ZCatchUp: break; // they change on contacts
    }
}

void Character::run()
{
    // Fear starts above 0.25 but `runScream` ends only at 0.025 or less. At 0.1 a runner keeps
    // running and a screamer keeps screaming, so small changes in the fluid do not flip the state
    // back and forth.
    if (witnessClra > SCARED_DENSITY) interactBetweenHumans(true);
    else facingRule();
}

void Character::runScream()
{
    if (witnessClra <= CALM_DENSITY && animationDone("RunScream")) resetAllSetOne(triggerRunHash);
}

void Character::help()
{
    if (animationDone("Help")) resetAllSetOne(triggerRunHash);
}

// Shared by both kinds of ejection. Each update that finds the animation done takes one off the
// count, and the fall begins only when the count is used up and the body is already moving down
// faster than 0.5.
void Character::ejectLoops(std::string_view state, int fallHash)
{
    if (animationDone(state)) --loopAnimEjectCount;
    if (loopAnimEjectCount <= 0 && rb2d->velocity().y < EJECT_FALL_SPEED) resetAllSetOne(fallHash);
}

void Character::eject() { ejectLoops("Eject", triggerFallFreeHash); }

void Character::zEject() { ejectLoops("ZEject", triggerZFallFree); }

void Character::fallFree()
{
    if (parachuteAlreadyChecked || rb2d->velocity().y >= LIMIT_OPENPARACHUTE) return;
    parachuteAlreadyChecked = true;
    if (host::Random::range(0.0f, 1.0f) < percentPara) resetAllSetOne(triggerFallParachuteHash);
}

void Character::landFromFallFree()
{
    if (animationDone("LandFree")) resetAllSetOne(triggerRunHash);
}

void Character::landFromParachute()
{
    if (animationDone("LandParachute")) resetAllSetOne(triggerRunHash);
}

void Character::death()
{
    if (animationDone("Death")) destroySelf();
}

void Character::zInit()
{
    // Spares the surface a mark at the zombie's first death.
    dontBlood = true;
    resetAllSetOne(triggerZFallFree);
}

void Character::zRevival()
{
    if (animationDone("ZRevival")) resetAllSetOne(triggerZWalkHash);
}

void Character::zDeath()
{
    if (!animationDone("ZDeath")) return;
    // The first finished death leads to a revival and then to walking; the next one counts the
    // zombie as squashed and destroys it.
    if (!zAlreadySpawned) {
        zAlreadySpawned = true;
        resetAllSetOne(triggerZRevival);
        return;
    }
    ++humanZombieSquashCount;
    destroySelf();
}

void Character::zHelp()
{
    if (animationDone("ZHelp")) resetAllSetOne(triggerZWalkHash);
}

void Character::zRun()
{
    // Uses the same two thresholds as the humans: `zWalk` starts the run above 0.25, and it ends
    // here at 0.025 or less.
    if (witnessClra <= CALM_DENSITY) resetAllSetOne(triggerZWalkHash);
    else patrolRule();
}

void Character::zWalk()
{
    if (witnessClra > SCARED_DENSITY) resetAllSetOne(triggerZRunHash);
    else wanderRule();
}

void Character::destroySelf() { gameObject().world().destroy(gameObject()); }

// Steers towards `targetX`, or towards the player's ship when there is no target. The margin lets
// the character pass its goal before turning: with a goal of 10 it turns back at 10.2 on the way
// to +x, and below 9.8 on the way to -x.
void Character::facingRule()
{
    if (fLastTimeFlip > 0) return;
    const float x = transform().position().x;
    const float goal = targetX != VALUE_TARGETXIMPOSSIBLE ? targetX : tPlayer->position().x;
    if (x < goal - GOAL_MARGIN && !facesPlusX()) turnTo(true);
    else if (x >= goal + GOAL_MARGIN && facesPlusX()) turnTo(false);
}

// Ignores the target and goes from one end of the walking range to the other, turning 0.2 before
// each end.
void Character::patrolRule()
{
    if (fLastTimeFlip > 0) return;
    const float x = transform().position().x;
    if (x <= xmin + GOAL_MARGIN && !facesPlusX()) turnTo(true);
    else if (x >= xmax - GOAL_MARGIN && facesPlusX()) turnTo(false);
}

void Character::wanderRule()
{
    // Without a target a walking zombie keeps its direction here.
    if (fLastTimeFlip > 0 || targetX == VALUE_TARGETXIMPOSSIBLE) return;
    const float x = transform().position().x;
    if (x < targetX && !facesPlusX()) turnTo(true);
    else if (x > targetX && facesPlusX()) turnTo(false);
    else targetX = host::Random::range(xmin, xmax);
}

void Character::pickTargetTowardsFacing()
{
    const float x = transform().position().x;
    targetX = facesPlusX() ? host::Random::range(x, xmax) : host::Random::range(xmin, x);
}

// Reacts to a meeting, or to a scare when `screamingOrVomit` is true. States other than running
// and walking ignore it, so a character in the air or dying is not disturbed.
void Character::interactBetweenHumans(bool screamingOrVomit)
{
    switch (characterState) {
    case S::Run:
        resetAllSetOne(screamingOrVomit ? triggerRunScreamHash : triggerRunHash);
        turnAround();
        // Must follow the turn, since the new target is drawn from the side now faced.
        pickTargetTowardsFacing();
        if (!screamingOrVomit) fLastTimeFlip = FLIP_DELAY;
        break;
    case S::ZRun:
    case S::ZWalk:
        if (screamingOrVomit) {
            resetAllSetOne(triggerZHelpHash);
            audioRaoulZombie->play();
            // Forgets the goal, so `wanderRule` gives no turn after the `ZHelp` animation returns
            // the zombie to walking.
            targetX = VALUE_TARGETXIMPOSSIBLE;
            break;
        }
        resetAllSetOne(triggerZWalkHash);
        turnAround();
        if (targetX != VALUE_TARGETXIMPOSSIBLE) {
            const float middle = xmin + (xmax - xmin) / 2;
            // The target lies in the half of the range now faced: with a range of 4 to 12 the
            // middle is 8, and a zombie facing +x gets a target between 8 and 12.
            targetX = facesPlusX() ? host::Random::range(middle, xmax) : host::Random::range(xmin, middle);
            fLastTimeFlip = FLIP_DELAY;
        }
        break;
    default: break;
    }
}
