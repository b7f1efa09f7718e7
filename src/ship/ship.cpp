/*
 * Flies the player's ship. Each physics step notes velocity and position, picks a regime from game
 * state and pointer, applies roll and thrust, then checks the bounds and the speed cap and writes
 * any correction back. The vertical speed saved at the end of that step is what Crash() judges by,
 * because a contact has already changed the body's own. Crashes and pick-ups set the static blink
 * flags and lapsBlink, which update() counts down while it chooses and tints the image.
 */
#include "ship/ship.hpp"

#include "common/layers.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/required.hpp"
#include "common/rounding.hpp"
#include "data/keys.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/time.hpp"
#include "host/core/world.hpp"
#include "host/input/input.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/camera.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/store/preferences.hpp"
#include "level/camera_shake.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "ship/blink.hpp"
#include "ship/lying_hook.hpp"
#include "ui/buzz.hpp"

using host::GameObject;
using host::Vec2;
using host::Vec3;

namespace {

constexpr std::string_view WALL_TAG = "TagWallPlayer";
constexpr std::string_view HARMLESS_TAGS[] = {WALL_TAG, "TagHooker", "TagChain", "TagLimitChain"};

// The first two levels are lower: the flight area's top comes down by this much.
constexpr float TOP_DROP_BY_LEVEL[] = {235, 500};

bool landable(const GameObject& o) { return o.layer() == layers::GROUND || o.layer() == layers::MOVING_ROCKS; }

// A moving rock heading for the side of the level it is on: it can pin the ship there.
bool headsForItsSide(const GameObject& o)
{
    const Rock* rock = o.getComponent<Rock>();
    if (!rock) return false;
    const float x = o.transform().position().x;
    return (x < 0 && rock->typeRock == RockMotion::LEFT) || (x > 0 && rock->typeRock == RockMotion::RIGHT);
}

bool harmless(const GameObject& o)
{
    return std::any_of(std::begin(HARMLESS_TAGS), std::end(HARMLESS_TAGS), [&](std::string_view tag) { return o.compareTag(tag); });
}

float sqrLength(Vec2 v) { return v.x * v.x + v.y * v.y; }

Vec2 upOf(float rollDegrees)
{
    // Roll 0 gives (0, 1) and roll 90 gives (-1, 0), so a positive roll leans the thrust to the
    // left.
    const float r = host::degToRad(rollDegrees);
    return {-std::sin(r), std::cos(r)};
}

host::Transform* limit(const GameObject& ship, std::string_view name)
{
    GameObject* o = ship.world().find(name);
    if (!o) host::logError("no scene object named " + std::string(name) + ": the ship cannot fly");
    return o ? &o->transform() : nullptr;
}

} // namespace

Ship* Ship::of(const GameObject* o)
{
    for (; o; o = o->parent())
        if (auto* ship = o->getComponent<Ship>()) return ship;
    return nullptr;
}

bool Ship::hasWhatItFliesWith() const
{
    bool imagesDrawn = true;
    for (const GameObject* image : shipImages) imagesDrawn = imagesDrawn && image && image->getComponent<host::SpriteRenderer>();
    return common::haveAll(*this, "newPlayer",
                           {{"rigid body", r2d2 != nullptr},
                            {"level controller (eng)", eng != nullptr},
                            {"drawn image in every slot of Ship", imagesDrawn},
                            {"ShipRelax", ShipRelax != nullptr},
                            {"ShipGrounded", ShipGrounded != nullptr},
                            {"audioShipHit", audioShipHit != nullptr}});
}

void Ship::start()
{
    r2d2 = gameObject().getComponent<host::physics::Rigidbody2D>();
    // The code after this uses the body, the images and the limits unchecked, so a failed check
    // switches the component off.
    if (!hasWhatItFliesWith() || !findFlightArea()) {
        setEnabled(false);
        return;
    }
    cam = host::Camera::main();
    v3Current = {0, 0, transform().rotation()};
    if (stepAnimMultip <= 0) stepAnimMultip = DEFAULT_STEP_ANIM_MULTIP;
    // The flags are static and outlive a single ship, so a blink cut short earlier would otherwise
    // carry over.
    isCrashing = isScooping = false;
    takeMaterials();
    lapsBlink = 0;
    maxSqrSpeed = maxSpeed * maxSpeed;
    if (GOWholeHook) GOWholeHook->setActive(false);
    oldR2D2Vely = r2d2->velocity().y;
    inputType = host::prefs().getInt(data::keys::inputType);
}

bool Ship::findFlightArea()
{
    limitTopRight = limit(gameObject(), "LimitUpRightShip");
    limitDownLeft = limit(gameObject(), "LimitDownLeftShip");
    if (!limitTopRight || !limitDownLeft) return false;
    const std::int32_t level = host::prefs().getInt(data::keys::currentLevel);
    // Level 0 lowers the top by 235 and level 1 by 500; other indices, negative ones included,
    // leave it alone. The scene object itself moves, so a second call would lower it again.
    if (level >= 0 && level < static_cast<std::int32_t>(std::size(TOP_DROP_BY_LEVEL))) {
        const Vec3 top = limitTopRight->position();
        limitTopRight->setPosition({top.x, top.y - TOP_DROP_BY_LEVEL[level], 0});
    }
    return true;
}

void Ship::takeMaterials()
{
    // Filled in shipImages order, so one image index serves both arrays in countDownBlink() and
    // tintBlink().
    mats.clear();
    for (GameObject* image : shipImages) {
        mats.push_back(image->getComponent<host::SpriteRenderer>()->sharedMaterial);
        ship::paint(*mats.back(), {});
    }
}

void Ship::fixedUpdate()
{
    const float dt = host::Time::fixedDeltaTime();
    // Speed alone decides, about 0.32 units per second or less; no contact is checked.
    isGrounded = sqrLength(r2d2->velocity()) <= GROUNDED_SQR_SPEED;
    Step s{r2d2->velocity(), r2d2->position(), transform().position()};
    switch (regime()) {
    case Regime::Steering: steer(dt); break;
    case Regime::Idle: idle(dt); break;
    case Regime::FlyAway: flyAway(s, dt); break;
    }
    keepInBounds(s);
    capSpeed(s);
    if (s.corrected) applyCorrection(s);
    // Kept last: a contact reported after this step still finds the speed from before the impact.
    oldR2D2Vely = r2d2->velocity().y;
}

Ship::Regime Ship::regime()
{
    if (levelEnded(LevelController::gameState)) return Regime::FlyAway;
    if (LevelController::gameState == GameState::Playing && host::Input::pointerHeld()) return Regime::Steering;
    return Regime::Idle;
}

void Ship::steer(float dt)
{
    // Thrusting refills both image delays, so the relax image gets its full time after the next
    // touch-down.
    lapsGrounded = lapsStraightenUp = UPRIGHT_IMAGE_DELAY;
    const bool rightHalf = host::Input::pointerPosition().x > host::Input::screenWidth() / 2.0f;
    targetRotation = rightHalf ? -attackAngle : attackAngle;
    if (host::Input::touchCount() >= 2) {
        targetRotation = 0;
        const Vec2 v = r2d2->velocity();
        r2d2->setVelocity({v.x * (1 - TWO_FINGER_DAMPING * dt), v.y});
    }
    // Closes a share of the gap: with dt 0.02 the share is 0.2, so from 0 towards 30 the first
    // step reaches 6 degrees. The clamp stops a long step from overshooting the target.
    v3Current += (Vec3{0, 0, targetRotation} - v3Current) * host::clamp01(ROLL_BLEND_RATE * dt);
    applyRoll();
    thrust(THRUST * (power + 1), dt);
    v3Current = v3Current * (1 - host::clamp01(ROLL_RELAX_RATE * dt));
    animateRoll(dt);
}

void Ship::idle(float dt)
{
    settleRoll(dt);
    cumulRotZ *= ROLL_IMAGE_DECAY * dt;
}

void Ship::flyAway(Step& s, float dt)
{
    lapsGrounded = lapsStraightenUp = UPRIGHT_IMAGE_DELAY;
    targetRotation = 0;
    settleRoll(dt);
    thrust(FLY_AWAY_THRUST, dt);
    animateRoll(dt);
    // straight up and out through the top of the level
    s.w.x = 0;
    // Makes capSpeed() write the cleared sideways speed back even when the ship is below the cap.
    s.corrected = true;
}

void Ship::settleRoll(float dt)
{
    v3Current = v3Current * (1 - host::clamp01(ROLL_SETTLE_RATE * dt));
    applyRoll();
}

void Ship::applyRoll() { transform().setRotation(v3Current.z); }

// The force is scaled by the step length: 5000 at dt 0.02 adds 100 along the ship's own up axis.
void Ship::thrust(float force, float dt) { r2d2->addForce(upOf(v3Current.z) * (dt * force)); }

void Ship::animateRoll(float dt)
{
    const float z = v3Current.z;
    const float direction = z < -ROLL_DEAD_ZONE ? -1.0f : z > ROLL_DEAD_ZONE ? 1.0f : 0.0f;
    // a new direction (or none) starts the image steps again from upright
    if (direction == 0 || direction * cumulRotZ < 0) cumulRotZ = 0;
    directionRotZ = direction;
    // Grows without limit here; imageIndex() clamps it. With stepAnimMultip 10 and dt 0.02, three
    // steps of positive roll reach 0.6, which rounds to the first image past upright.
    cumulRotZ += dt * directionRotZ * stepAnimMultip;
}

void Ship::keepInBounds(Step& s)
{
    const Vec3 top = limitTopRight->position();
    const Vec3 low = limitDownLeft->position();
    // The top holds only during play, which lets flyAway() leave through it.
    if (LevelController::gameState == GameState::Playing && s.t.y > top.y) {
        s.w.y = 0;
        s.b.y = top.y;
        s.corrected = true;
    } else if (s.t.y < low.y) {
        // Judged by the speed saved in the step before. The velocity zeroed below is saved in
        // turn, so a further call in the next step finds 0 and returns early for a limit of 0 or
        // more.
        Crash();
        s.w = {};
        s.b.y = low.y;
        s.corrected = true;
    }
    if (s.t.x < low.x || s.t.x > top.x) {
        s.b.x = s.t.x < low.x ? low.x : top.x;
        s.w.x = 0;
        s.corrected = true;
    }
}

void Ship::capSpeed(const Step& s)
{
    // the cap and the corrections both start from the step's first velocity
    if (sqrLength(r2d2->velocity()) > maxSqrSpeed) {
        const float length = s.w.length();
        // Only the direction comes from s.w: (600, 800) has length 1000 and with maxSpeed 800
        // becomes (480, 640). A near-zero length has no usable direction to scale, so the ship
        // stops.
        r2d2->setVelocity(length <= MIN_CAP_DIRECTION ? Vec2{} : s.w * (maxSpeed / length));
    } else if (s.corrected) {
        r2d2->setVelocity(s.w);
    }
}

void Ship::applyCorrection(const Step& s)
{
    r2d2->setPosition(s.b);
    transform().setPosition({s.b.x, s.b.y, 0});
    // pinned against a bound by a rock: the level ends as time up (once it has ended, the clock
    // is the debrief's to read and stays as it stopped)
    if (rockCollision && LevelController::gameState == GameState::Playing) eng->scoreTimeInSec = -1;
}

void Ship::update()
{
    const float dtf = host::Time::deltaTime();
    const int i = imageIndex();
    // Counted down before tinting, so the frame that ends a blink leaves the resting look instead
    // of painting over it.
    countDownBlink(i, dtf);
    tintBlink(i, dtf);
    showImage(i, dtf);
}

int Ship::imageIndex() const
{
    // -1.6 rounds to -2 and gives image 1, while 1.6 gives image 5; a tie goes to the even step,
    // so 0.5 stays upright.
    const int step = std::clamp(common::roundHalfEven(cumulRotZ), -UPRIGHT_IMAGE, UPRIGHT_IMAGE);
    return step + UPRIGHT_IMAGE;
}

void Ship::countDownBlink(int i, float dtf)
{
    if (lapsBlink <= 0) return;
    // A counter of 0.2 lasts 0.5 s at speed 0.4 and 0.2 s at speed 1.
    lapsBlink -= dtf * lapsBlinkSpeed;
    if (lapsBlink >= 0) return;
    lapsBlink = 0;
    isCrashing = isScooping = false;
    ship::paint(*mats[i], {});
    lapsFreqBlink = 0;
}

void Ship::tintBlink(int i, float dtf)
{
    if (!ship::blinking()) return;
    ship::advancePingPong(lapsFreqBlink, dirBlink, dtf);
    ship::paint(*mats[i], ship::blinkLook(lapsBlink));
}

void Ship::showImage(int i, float dtf)
{
    // The upright delays are counted down only in frames with the upright index; while a roll
    // image shows they stand still.
    GameObject* shown = i == UPRIGHT_IMAGE ? uprightImage(dtf) : shipImages[i];
    for (GameObject* image : shipImages) image->setActive(image == shown);
    ShipRelax->setActive(ShipRelax == shown);
    ShipGrounded->setActive(ShipGrounded == shown);
}

GameObject* Ship::uprightImage(float dtf)
{
    return isGrounded ? groundedImage(dtf) : airborneImage(dtf);
}

// Just down: the relax image, then the settled one.
GameObject* Ship::groundedImage(float dtf)
{
    lapsGrounded = UPRIGHT_IMAGE_DELAY;
    if (lapsStraightenUp <= 0) return ShipGrounded;
    lapsStraightenUp -= dtf;
    if (lapsStraightenUp > 0) return ShipRelax;
    lapsStraightenUp = 0;
    return ShipGrounded;
}

// Just off the ground or thrusting: the last grounded image, then the plain upright one.
GameObject* Ship::airborneImage(float dtf)
{
    if (lapsGrounded <= 0) {
        lapsStraightenUp = UPRIGHT_IMAGE_DELAY;
        return shipImages[UPRIGHT_IMAGE];
    }
    lapsGrounded -= dtf;
    // A non-zero delay means the ship had not settled before it lifted off, or has thrust since.
    if (lapsGrounded > 0) return lapsStraightenUp != 0 ? ShipRelax : ShipGrounded;
    lapsGrounded = 0;
    return shipImages[UPRIGHT_IMAGE];
}

void Ship::onCollisionEnter2D(const host::physics::Collision2D& collision)
{
    const GameObject& other = collision.gameObject();
    // the velocity here is the one after the solver's response: a settled touch-down
    if (landable(other) && std::abs(r2d2->velocity().y) <= LANDING_SPEED) ++eng->landingCount;
    if (landable(other) && headsForItsSide(other)) rockCollision = true;
    if (harmless(other) || oldR2D2Vely == 0) {
        if (other.compareTag(WALL_TAG) && oldR2D2Vely == 0) host::log("Landing... it  was close! with " + other.tag());
        return;
    }
    // Plain landings go through here too; Crash() lets them pass when the speed is within
    // valueLimitFromPercentChoc.
    if (other.layer() != layers::CHARACTERS) Crash();
}

void Ship::onCollisionExit2D(const host::physics::Collision2D& collision)
{
    if (landable(collision.gameObject())) rockCollision = false;
}

void Ship::onTriggerEnter2D(host::physics::Collider2D& other)
{
    if (other.gameObject().compareTag(LyingHook::TAG)) pickUpHook(other.gameObject());
}

void Ship::pickUpHook(GameObject& lying)
{
    // A ship built without a hook of its own leaves the lying one where it is.
    if (!common::haveAll(*this, "newPlayer", {{"GOWholeHook", GOWholeHook != nullptr}, {"GOHooker", GOHooker != nullptr}}))
        return;
    GOWholeHook->setActive(true);
    GOHookInLevel = &lying;
    GOHooker->transform().setPosition(lying.transform().position());
    GOHooker->transform().setLocalRotation(lying.transform().localRotation());
    auto* from = lying.getComponent<host::physics::Rigidbody2D>();
    auto* to = GOHooker->getComponent<host::physics::Rigidbody2D>();
    if (from && to) {
        to->setVelocity(from->velocity());
        to->setAngularVelocity(from->angularVelocity());
    }
    lying.setActive(false);
}

void Ship::Crash()
{
    witnessChoc = std::abs(oldR2D2Vely);
    // A soft contact clears the flag as well, so it ends a red blink still running.
    isCrashing = false;
    if (witnessChoc <= valueLimitFromPercentChoc) return;
    isCrashing = true;
    ++eng->hitCount;
    CameraShake::shake(percentChoc * witnessChoc / VALUELIMITFORCRASH, SHAKE_AMOUNT);
    audioShipHit->play();
    buzz(Buzz::Crash);
    ++eng->hitCount; // a crash counts as two hits
    lapsBlink = TIMELAPSBLINKCRASH;
    lapsBlinkSpeed = TIMELAPSBLINKCRASHSPEED;
    // Stays within 0 to 1 for a positive maxSpeed and scales the red brightness in blinkLook().
    // With maxSpeed 800, a remaining speed of 20 gives 400 / 800 = 0.5.
    percentEject = std::min(maxSpeed, sqrLength(r2d2->velocity())) / maxSpeed;
    // Gentle landings: the hit counts, the passengers stay aboard.
    if (!eng->assist.gentle) ejectAll();
}

void Ship::ejectAll()
{
    // Replaces the timing Crash() has just set: by default 0.2 s of blink with ejection against
    // 0.5 s for a gentle landing. This happens even with no passenger aboard.
    lapsBlink = TIMELAPSBLINKSAVED;
    lapsBlinkSpeed = TIMELAPSBLINKSAVEDSPEED;
    for (host::Ref<GameObject>& slot : passengerSlots) {
        GameObject* passenger = slot.get();
        if (!passenger) continue;
        Character* character = passenger->getComponent<Character>();
        if (character) character->isPickable = false;
        ejectPassenger(*passenger);
        // Emptied so that a second crash does not throw the same passenger out and count it twice.
        slot = nullptr;
        if (!character) continue;
        character->startEjection();
        if (character->isZ) {
            --Character::humanZombieCatchCount;
        } else {
            --Character::humanCatchUpCount;
            ++Character::humanAloneInLevelCount;
        }
    }
}

void Ship::ejectPassenger(GameObject& passenger)
{
    const Vec3 at = transform().position();
    // stilled first: stilling turns the body where it last was, which would undo a move
    passenger.getComponent<host::physics::Rigidbody2D>()->still(host::physics::BodyType::Dynamic);
    passenger.transform().setPosition({at.x, at.y, 0});
    passenger.setParent(nullptr);
}

void Ship::startScoopBlink()
{
    // isCrashing is left alone, so during a crash blink the look stays red while the timer
    // restarts.
    isScooping = true;
    lapsBlink = TIMELAPSBLINKSCOOP;
    lapsBlinkSpeed = TIMELAPSBLINKSCOOPSPEED;
}
