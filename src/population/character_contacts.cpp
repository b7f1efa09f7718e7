#include <cstddef>
#include <utility>

#include "common/layers.hpp"
#include "host/audio/source.hpp"
#include "host/core/random.hpp"
#include "host/core/transform.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/sprite_renderer.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "population/points_popup.hpp"
#include "ship/ship_hook.hpp"
#include "ship/ship.hpp"

namespace {

using S = CharacterState;

constexpr float ZOMBIE_YEAH_PITCH_MIN = 0.9f, ZOMBIE_YEAH_PITCH_MAX = 1.1f;
constexpr float HUMAN_YEAH_PITCH_MIN = 1.1f, HUMAN_YEAH_PITCH_MAX = 1.3f;
constexpr float DIAGONAL_HALF_BOX = 0.8f;
constexpr float ANIMAL_END_MARGIN = 5;
constexpr host::Vec3 HANGING_BELOW_HOOK{0, -7, 0};
constexpr float CRUSHING_SQR_SPEED = 1;

bool inContactlessStatus(S s)
{
    switch (s) {
    case S::Init:
    case S::CatchUp:
    case S::Death:
    case S::ACatchUp:
    case S::ZInit:
    case S::ZRevival:
    case S::ZDeath:
    case S::ZCatchUp: return true;
    default: return false;
    }
}

bool walkingOnSurface(S s)
{
    switch (s) {
    case S::Run:
    case S::RunScream:
    case S::Help:
    case S::ZHelp:
    case S::ZRun:
    case S::ZWalk: return true;
    default: return false;
    }
}

bool zombieWalking(S s) { return s == S::ZRun || s == S::ZWalk; }
bool humanWalking(S s) { return s == S::Run || s == S::RunScream || s == S::Help; }

void playWithPitch(host::audio::Source* source, float lo, float hi)
{
    source->setPitch(host::Random::range(lo, hi));
    source->play();
}

} // namespace

void Character::onTriggerEnter2D(host::physics::Collider2D& other)
{
    if (inContactlessStatus(human2St)) return;
    host::GameObject& o = other.gameObject();
    switch (o.layer()) {
    case layers::SHIP:
    case layers::SHIP_AFTER_END: takeOnBoard(o, o.layer()); break;
    case layers::GROUND:
        if (rb2d->bodyType() != host::physics::BodyType::Static) rb2d->setVelocity({0, 0});
        break;
    case layers::CHARACTERS:
        if (Character* h = o.getComponent<Character>()) meet(*h);
        break;
    case layers::WALKING_SURFACES: land(other); break;
    case layers::HOOK_HEAD: hooked(o); break;
    case layers::HAZARDS: hazard(other); break;
    default: break;
    }
}

void Character::onTriggerStay2D(host::physics::Collider2D& other)
{
    if (bZ || bAnimal || human2St != S::RunScream || other.gameObject().layer() != layers::CHARACTERS) return;
    const Character* biter = other.gameObject().getComponent<Character>();
    if (!biter || !biter->bZ || biter->human2St != S::ZHelp) return;
    bZ = true;
    --_nbHuman2AloneInLevel;
    ++_nbHuman2Zombified;
    audioBiteZombie->play();
    audioSprotchHuman->play();
    resetAllSetOne(triggerZDeathHash);
}

void Character::onTriggerExit2D(host::physics::Collider2D& other)
{
    const int layer = other.gameObject().layer();
    if (layer == layers::CHARACTERS) bHumanInteraction = false;
    else if (layer == layers::SHIP && bEjecting) bEjecting = false;
}

void Character::takeOnBoard(host::GameObject& shipObject, int layer)
{
    Ship* ship = Ship::of(&shipObject);
    if (!ship || !bPickable || bAnimal || bEjecting) return;
    auto& slots = ship->human2Picked;
    if (std::cmp_greater_equal(_nbHuman2CatchUp, slots.size())) return;
    if (bZ && layer == layers::SHIP_AFTER_END) return;
    std::size_t slot = 0;
    while (slot + 1 < slots.size() && slots[slot]) ++slot;
    slots[slot] = &gameObject();
    if (bZ) {
        ++_nbHuman2ZC;
        playWithPitch(audioYeahZombified, ZOMBIE_YEAH_PITCH_MIN, ZOMBIE_YEAH_PITCH_MAX);
        resetAllSetOne(triggerZCatchUpHash);
        popUp(LevelController::SCORE_ZOMBIEONBOARD);
    } else {
        ++_nbHuman2CatchUp;
        --_nbHuman2AloneInLevel;
        playWithPitch(audioYeah, HUMAN_YEAH_PITCH_MIN, HUMAN_YEAH_PITCH_MAX);
        resetAllSetOne(triggerCatchUpHash);
        popUp(LevelController::SCORE_HUMAN);
    }
    ship->startScoopBlink();
    audioBlip->play();
}

void Character::meet(Character& other)
{
    if (other.bZ) {
        if (bZ && zombieWalking(human2St)) interactBetweenHumans(false);
        else if (human2St == S::Run) interactBetweenHumans(true);
        return;
    }
    if (bZ && zombieWalking(human2St)) {
        interactBetweenHumans(true);
        return;
    }
    if (fLastTimeFlip > 0) return;
    const bool facedApart = facesPlusX() != other.facesPlusX();
    turnAround();
    if (facedApart) other.turnAround();
    fLastTimeFlip = FLIP_DELAY;
    targetX = xmin;
    other.targetX = xmax;
    bHumanInteraction = true;
}

void Character::land(host::physics::Collider2D& surface)
{
    const host::Vec3 p = transform().position();
    tOnPlatform = &surface.gameObject();
    ydiagmin = ydiagmax = p.y;
    // an animal landing too hard lands as it would have at a survivable speed
    if (oldR2D2Vely < LIMIT_SPROTCH && bPickable && !bAnimal) {
        if (bZ) {
            resetAllSetOne(triggerZDeathHash);
            audioSprotchZombie->play();
        } else {
            killHuman();
            audioSprotchHuman->play();
        }
        return;
    }
    if (walkingOnSurface(human2St)) return;
    if (takeWalkingRange(surface, p) && bAnimal) {
        xmin += ANIMAL_END_MARGIN;
        xmax -= ANIMAL_END_MARGIN;
        if (xmin > xmax) std::swap(xmin, xmax);
    }
    switch (human2St) {
    case S::ZFallFree: resetAllSetOne(triggerZDeathHash); break;
    case S::Parachute: resetAllSetOne(triggerLandParachuteHash); break;
    case S::FallFree: resetAllSetOne(triggerLandFreeHash); break;
    default: resetAllSetOne(bZ ? triggerZWalkHash : triggerRunHash); break;
    }
}

bool Character::takeWalkingRange(const host::physics::Collider2D& surface, host::Vec3 p)
{
    const Rock* rock = surface.gameObject().getComponent<Rock>();
    if (rock && rock->bPlatform) {
        xmin = rock->platformXMin;
        xmax = rock->platformXMax;
    } else if (rock && (rock->bDiagUR || rock->bDiagUL)) {
        // a slope: a small box around where it landed, kept whole
        xmin = p.x - DIAGONAL_HALF_BOX;
        xmax = p.x + DIAGONAL_HALF_BOX;
        ydiagmin = p.y - DIAGONAL_HALF_BOX;
        ydiagmax = p.y + DIAGONAL_HALF_BOX;
        return false;
    } else {
        const host::physics::Bounds b = surface.bounds();
        xmin = b.min.x;
        xmax = b.max.x;
    }
    return true;
}

void Character::hooked(host::GameObject& head)
{
    if (!bPickable) return;
    if (bAnimal) {
        --_nbAnimal2AloneInLevel;
        ++_nbAnimal2CatchUp;
        resetAllSetOne(triggerAGrab);
        popUp(LevelController::SCORE_ANIMAL);
        if (Ship* ship = Ship::of(&tPlayer->gameObject())) ship->startScoopBlink();
        gameObject().setParent(&head, true);
        transform().setLocalPosition(HANGING_BELOW_HOOK);
        if (auto* hook = head.getComponent<ShipHook>()) hook->bGrabbing = true;
        audioBlip->play();
    } else if (bZ) {
        if (!zombieWalking(human2St) && human2St != S::ZHelp) return;
        resetAllSetOne(triggerZDeathHash);
        popUp(LevelController::SCORE_ZOMBIESPROTCH);
        audioSprotchZombie->play();
    } else if (humanWalking(human2St)) {
        killHuman();
        popUp(-TIME_PENALTY, true);
        audioSprotchHuman->play();
    }
}

void Character::hazard(host::physics::Collider2D& hazard)
{
    if (!walkingOnSurface(human2St)) return;
    const host::physics::Rigidbody2D* body = hazard.attachedRigidbody();
    const host::Vec2 v = body ? body->velocity() : host::Vec2{};
    if (body && v.x * v.x + v.y * v.y >= CRUSHING_SQR_SPEED) {
        if (bAnimal) return;
        if (bZ) {
            resetAllSetOne(triggerZDeathHash);
            popUp(LevelController::SCORE_ZOMBIESPROTCH);
        } else {
            killHuman();
            popUp(-LevelController::SCORE_HUMAN);
        }
    } else if (hazard.transform().position().y > bc2d->bounds().center().y) {
        interactBetweenHumans(!bZ);
    } else {
        Eject();
    }
}

void Character::killHuman()
{
    resetAllSetOne(triggerDeathHash);
    ++_nbHuman2Sprotch;
    --_nbHuman2AloneInLevel;
    _malusTimeInSec += TIME_PENALTY;
}

void Character::popUp(float value, bool bTime)
{
    PointsPopup::create(*prefabValueFeedback, transform().position(), value).bTime = bTime;
}
