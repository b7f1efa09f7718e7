/*
 * Turns what a character touches into status changes, level counts, sounds and pop-ups. On entry
 * the other object's layer picks a handler, and the handlers change status through resetAllSetOne,
 * interactBetweenHumans or startEjection. Landing also stores the platform and the range from xmin
 * to xmax that the walk keeps to afterwards. A bite is checked while contact lasts, and the end of
 * a contact clears the flags that hold back a call for help or a new pick-up.
 */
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

// Statuses in which a new contact is ignored, so that a character already dead or taken on board
// is not counted or scored again.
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

// Includes the two help statuses, in which the character stands on a surface without advancing.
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

// Leaves out ZHelp, while humanWalking includes Help; a caller that wants zombies calling for help
// has to test for them as well, as hooked does.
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
    if (inContactlessStatus(characterState)) return;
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
    // A bite needs a screaming human in contact with a zombie in ZHelp; a zombie that is walking
    // does not bite here.
    if (isZ || isAnimal || characterState != S::RunScream || other.gameObject().layer() != layers::CHARACTERS) return;
    const Character* biter = other.gameObject().getComponent<Character>();
    if (!biter || !biter->isZ || biter->characterState != S::ZHelp) return;
    // Set at once, since the guard above then turns away the next stay contact and the two counts
    // change once per bitten human.
    isZ = true;
    showAsZombie();
    --humanAloneInLevelCount;
    ++humanZombifiedCount;
    audioBiteZombie->play();
    audioSquashHuman->play();
    resetAllSetOne(triggerZDeathHash);
}

void Character::onTriggerExit2D(host::physics::Collider2D& other)
{
    // isEjecting stays set until the character has left the ship's collider; otherwise the ship
    // could take back at once the one it has just let go.
    const int layer = other.gameObject().layer();
    if (layer == layers::CHARACTERS) humanInteraction = false;
    else if (layer == layers::SHIP && isEjecting) isEjecting = false;
}

void Character::takeOnBoard(host::GameObject& shipObject, int layer)
{
    Ship* ship = Ship::of(&shipObject);
    if (!ship || !isPickable || isAnimal || isEjecting) return;
    auto& slots = ship->passengerSlots;
    // Compares the signed count with the unsigned size without converting the sign. A ship without
    // slots is refused here too, so the slot index below is valid.
    if (std::cmp_greater_equal(humanCatchUpCount, slots.size())) return;
    if (isZ && layer == layers::SHIP_AFTER_END) return;
    // Finds the first empty slot and stops at the last one whatever it holds. With four slots and
    // the first two filled, slot ends at 2.
    std::size_t slot = 0;
    while (slot + 1 < slots.size() && slots[slot]) ++slot;
    slots[slot] = &gameObject();
    if (isZ) {
        // Zombies have their own count, so they do not use up the places checked above. Nor do
        // they lower humanAloneInLevelCount, which the bite has already done.
        ++humanZombieCatchCount;
        playWithPitch(audioYeahZombified, ZOMBIE_YEAH_PITCH_MIN, ZOMBIE_YEAH_PITCH_MAX);
        resetAllSetOne(triggerZCatchUpHash);
        popUp(LevelController::SCORE_ZOMBIEONBOARD);
    } else {
        ++humanCatchUpCount;
        --humanAloneInLevelCount;
        playWithPitch(audioYeah, HUMAN_YEAH_PITCH_MIN, HUMAN_YEAH_PITCH_MAX);
        resetAllSetOne(triggerCatchUpHash);
        popUp(LevelController::SCORE_HUMAN);
    }
    ship->startScoopBlink();
    audioBlip->play();
}

// A walking zombie passes false to interactBetweenHumans for another zombie and true for anyone
// else. When no zombie is involved the two turn around instead, at most once until this
// character's fLastTimeFlip has run down.
void Character::meet(Character& other)
{
    if (other.isZ) {
        if (isZ && zombieWalking(characterState)) interactBetweenHumans(false);
        else if (characterState == S::Run) interactBetweenHumans(true);
        return;
    }
    if (isZ && zombieWalking(characterState)) {
        interactBetweenHumans(true);
        return;
    }
    if (fLastTimeFlip > 0) return;
    // Read before the first turnAround, which would change the answer. Two that face different
    // ways both turn; if they face the same way, this one alone does.
    const bool facedApart = facesPlusX() != other.facesPlusX();
    turnAround();
    if (facedApart) other.turnAround();
    fLastTimeFlip = FLIP_DELAY;
    targetX = xmin;
    other.targetX = xmax;
    humanInteraction = true;
}

void Character::land(host::physics::Collider2D& surface)
{
    const host::Vec3 p = transform().position();
    tOnPlatform = &surface.gameObject();
    // Equal heights make the walk level; takeWalkingRange spreads them apart for a slope.
    ydiagmin = ydiagmax = p.y;
    // an animal landing too hard lands as it would have at a survivable speed
    if (oldR2D2Vely < LIMIT_SQUASH && isPickable && !isAnimal) {
        if (isZ) {
            resetAllSetOne(triggerZDeathHash);
            audioSquashZombie->play();
        } else {
            killHuman();
            audioSquashHuman->play();
        }
        return;
    }
    if (walkingOnSurface(characterState)) return;
    // The range of a slope comes back as false and is not narrowed for animals.
    if (takeWalkingRange(surface, p) && isAnimal) {
        xmin += ANIMAL_END_MARGIN;
        xmax -= ANIMAL_END_MARGIN;
        // A platform narrower than both margins would turn the range round: 0 to 8 becomes 5 to 3,
        // swapped to 3 to 5. The walk clamps to this range and needs xmin no greater than xmax.
        if (xmin > xmax) std::swap(xmin, xmax);
    }
    switch (characterState) {
    case S::ZFallFree: resetAllSetOne(triggerZDeathHash); break;
    case S::Parachute: resetAllSetOne(triggerLandParachuteHash); break;
    case S::FallFree: resetAllSetOne(triggerLandFreeHash); break;
    default: resetAllSetOne(isZ ? triggerZWalkHash : triggerRunHash); break;
    }
}

// Fills xmin and xmax and tells whether the caller may narrow them. The extent given by a platform
// rock comes before the bounds of the collider touched.
bool Character::takeWalkingRange(const host::physics::Collider2D& surface, host::Vec3 p)
{
    const Rock* rock = surface.gameObject().getComponent<Rock>();
    if (rock && rock->isPlatform) {
        xmin = rock->platformXMin;
        xmax = rock->platformXMax;
    } else if (rock && (rock->diagonalUpRight || rock->diagonalUpLeft)) {
        // a slope: a small box around where it landed, kept whole
        xmin = p.x - DIAGONAL_HALF_BOX;
        // A landing at (10, 4) gives x from 9.2 to 10.8 and y from 3.2 to 4.8.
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
    if (!isPickable) return;
    if (isAnimal) {
        --animalAloneInLevelCount;
        ++animalCatchUpCount;
        resetAllSetOne(triggerAGrab);
        // Shown before the animal is moved, so that the points appear where it was caught.
        popUp(LevelController::SCORE_ANIMAL);
        if (Ship* ship = Ship::of(&tPlayer->gameObject())) ship->startScoopBlink();
        gameObject().setParent(&head, true);
        // Has to follow setParent, because the offset is measured from the hook head.
        transform().setLocalPosition(HANGING_BELOW_HOOK);
        if (auto* hook = head.getComponent<ShipHook>()) hook->grabbing = true;
        audioBlip->play();
    } else if (isZ) {
        if (!zombieWalking(characterState) && characterState != S::ZHelp) return;
        resetAllSetOne(triggerZDeathHash);
        popUp(LevelController::SCORE_ZOMBIE_SQUASH);
        audioSquashZombie->play();
    } else if (humanWalking(characterState)) {
        killHuman();
        // Shows the same penalty that killHuman has just added to malusTimeInSec.
        popUp(-TIME_PENALTY, true);
        audioSquashHuman->play();
    }
}

void Character::hazard(host::physics::Collider2D& hazard)
{
    if (!walkingOnSurface(characterState)) return;
    const host::physics::Rigidbody2D* body = hazard.attachedRigidbody();
    const host::Vec2 v = body ? body->velocity() : host::Vec2{};
    // Compares squares to avoid a root: a velocity of (1, 0.5) gives 1.25 and crushes. A hazard
    // without a body counts as still and is judged by its height instead.
    if (body && v.x * v.x + v.y * v.y >= CRUSHING_SQR_SPEED) {
        if (isAnimal) return;
        if (isZ) {
            resetAllSetOne(triggerZDeathHash);
            popUp(LevelController::SCORE_ZOMBIE_SQUASH);
        } else {
            killHuman();
            popUp(-LevelController::SCORE_HUMAN);
        }
    } else if (hazard.transform().position().y > bc2d->bounds().center().y) {
        interactBetweenHumans(!isZ);
    } else {
        startEjection();
    }
}

// Holds what the deaths by landing, hook and hazard share. Sound and pop-up differ between them
// and stay with the callers, which must first make sure this is a human, as the human counts
// change here.
void Character::killHuman()
{
    resetAllSetOne(triggerDeathHash);
    ++humanSquashCount;
    --humanAloneInLevelCount;
    malusTimeInSec += TIME_PENALTY;
}

void Character::popUp(float value, bool isTime)
{
    // isTime can be set after create because the pop-up waits a frame before it writes its text.
    PointsPopup::create(*valueFeedbackTemplate, transform().position(), value).isTime = isTime;
}
