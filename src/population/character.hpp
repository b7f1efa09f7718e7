/*
 * Declares the character component, its states, its tuning and the figures it shares with the rest
 * of the level. Humans, animals and zombies are one class, told apart by `isAnimal` and `isZ`,
 * which must be set before `start` because it picks the first state from them. The references
 * tested there, to the fluid, the ship and the level corners, must be filled in by then too. The
 * static members belong to all characters at once, so a change to one is seen by every other.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/animal_kind.hpp"
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/physics/contact.hpp"
#include "host/render/animator.hpp"
#include "host/render/material.hpp"

namespace host {
// Forward declarations are enough here, because these types are used only through pointers and
// references.
struct Template;
class SpriteRenderer;
namespace audio {
class Source;
}
namespace physics {
class BoxCollider2D;
class Rigidbody2D;
} // namespace physics
} // namespace host

class FluidSolver;

// Animals use the states without a Z, apart from `CatchUp`, and have `ACatchUp` for their own;
// persons can enter the others. The order here is free of the order of `ENTRIES`, which is
// searched by trigger.
enum class CharacterState : std::int32_t {
    Init = 0,
    Run = 1,
    RunScream = 2,
    Help = 3,
    CatchUp = 4,
    Eject = 5,
    FallFree = 6,
    LandFromFallFree = 7,
    Parachute = 8,
    LandFromParachute = 9,
    Death = 10,
    ACatchUp = 11,
    ZInit = 12,
    ZRevival = 13,
    ZDeath = 14,
    ZEject = 15,
    ZFallFree = 16,
    ZHelp = 17,
    ZRun = 18,
    ZWalk = 19,
    ZCatchUp = 20,
};

// A human, animal or zombie of the level: a status machine entered only through
// `resetAllSetOne`, advanced every frame on animation, timers and the fluid, walking and
// falling every physics step, and taken, hurt or landed by its trigger contacts. The counters
// are shared by the whole level and survive scene changes; the level controller zeroes them
// when it builds a level.
class Character : public host::Component, public host::physics::ContactListener {
public:
    const host::Template* valueFeedbackTemplate = nullptr;
    // The surface that gets the blood mark; null means none.
    host::Ref<host::GameObject> tOnPlatform;
    bool messageBloodSent = false;
    bool isAnimal = false;
    // Read only when `isAnimal` is set, to choose one of the override sets below.
    data::AnimalKind animalKind = data::AnimalKind::OursBlanc;
    // The x the character heads for, or `VALUE_TARGETXIMPOSSIBLE` when it has no goal.
    float targetX = 0;
    const FluidSolver* fluid = nullptr;
    // Chance from 0 to 1, despite the name, that a fast fall opens a parachute.
    float percentPara = 0;
    bool parachuteAlreadyChecked = false;
    // The walking range along x; random targets are drawn between these ends, so `xmin` should not
    // exceed `xmax`.
    float xmin = 0, xmax = 0;
    float ydiagmin = 0, ydiagmax = 0;
    // Drawn on entering the first state: 6 to 10 for humans and animals, 3 to 5.9 for zombies.
    float speed = 0;
    bool isPickable = false;
    host::physics::Rigidbody2D* rb2d = nullptr;
    host::physics::BoxCollider2D* bc2d = nullptr;
    bool isZ = false;
    // Tells a zombie's first death, which it revives from, from its final one.
    bool zAlreadySpawned = false;
    float oldR2D2Vely = 0;
    // Updates with a finished animation still needed before an ejection may turn into a fall;
    // drawn as 1 or 2.
    std::int32_t loopAnimEjectCount = 0;
    host::SpriteRenderer* bodySprite = nullptr;
    host::audio::Source* audioBlip = nullptr;
    host::audio::Source* audioSquashHuman = nullptr;
    host::audio::Source* audioSquashZombie = nullptr;
    host::audio::Source* audioRaoulZombie = nullptr;
    host::audio::Source* audioBiteZombie = nullptr;
    host::audio::Source* audioYeah = nullptr;
    host::audio::Source* audioYeahZombified = nullptr;
    CharacterState characterState = CharacterState::Init;
    host::Transform* tPlayer = nullptr;
    host::Animator* animator = nullptr;
    std::shared_ptr<const host::OverrideSet> aocOursBlanc, aocGirafe, aocCow, aocPanda, aocDeer, aocKangaroo;
    // Asks for the next zombie death on a surface to leave no mark, and is cleared by it.
    bool dontBlood = false;
    bool isEjecting = false;
    host::Transform* tLimitDownLeft = nullptr;
    host::Transform* tLimitUpRight = nullptr;
    // Fluid density last sampled, or the stand-by value computed outside the grid; it decides when
    // a character takes fright or calms down.
    float witnessClra = 0;
    // Column and row of that sample, shift included, so they can lie outside the grid.
    std::int32_t ifl = 0, jfl = 0;
    // Seconds left before the steering rules may turn the character again.
    float fLastTimeFlip = 0;
    bool humanInteraction = false;

    // Compared with `==`, so it must be assigned unchanged and lie outside the x positions of any
    // level.
    static inline float VALUE_TARGETXIMPOSSIBLE = -2017;
    // A vertical velocity, negative because the fall is downwards.
    static inline float LIMIT_OPENPARACHUTE = -19;
    static inline float LIMIT_SQUASH = -50;

    static inline std::int32_t humanCatchUpCount = 0;
    // Raised in `start` for humans only, once the required references are known to be there.
    static inline std::int32_t humanAloneInLevelCount = 0;
    static inline std::int32_t humanZombifiedCount = 0;
    static inline std::int32_t humanSquashCount = 0;
    static inline std::int32_t humanZombieCatchCount = 0;
    // Raised when a zombie's second death animation ends.
    static inline std::int32_t humanZombieSquashCount = 0;
    static inline std::int32_t animalAloneInLevelCount = 0;
    static inline std::int32_t animalCatchUpCount = 0;
    static inline float malusTimeInSec = 0;
    // How zombies are drawn in this level: a lighter shade on a dark sky, else their own.
    static inline std::shared_ptr<host::Material> zombieLook;

    // The texts must match the animator's trigger names. The hashes also serve as keys into
    // `ENTRIES`, so two entries must not share one.
    static inline const int triggerRunHash = host::Animator::stringToHash("TriggerRun");
    static inline const int triggerDeathHash = host::Animator::stringToHash("TriggerDeath");
    static inline const int triggerEjectHash = host::Animator::stringToHash("TriggerEject");
    static inline const int triggerFallFreeHash = host::Animator::stringToHash("TriggerFallFree");
    static inline const int triggerLandFreeHash = host::Animator::stringToHash("TriggerLandFree");
    static inline const int triggerLandParachuteHash = host::Animator::stringToHash("TriggerLandParachute");
    static inline const int triggerFallParachuteHash = host::Animator::stringToHash("TriggerFallParachute");
    static inline const int triggerRunScreamHash = host::Animator::stringToHash("TriggerRunScream");
    static inline const int triggerHelpHash = host::Animator::stringToHash("TriggerHelp");
    static inline const int triggerCatchUpHash = host::Animator::stringToHash("TriggerCatchUp");
    // Used only to find its entry; it is not sent to the animator.
    static inline const int triggerInitHash = host::Animator::stringToHash("TriggerInit");
    static inline const int triggerZDeathHash = host::Animator::stringToHash("TriggerZDeath");
    static inline const int triggerZRunHash = host::Animator::stringToHash("TriggerZRun");
    static inline const int triggerZWalkHash = host::Animator::stringToHash("TriggerZWalk");
    static inline const int triggerZHelpHash = host::Animator::stringToHash("TriggerZHelp");
    static inline const int triggerZFallFree = host::Animator::stringToHash("TriggerZFallFree");
    static inline const int triggerZRevival = host::Animator::stringToHash("TriggerZRevival");
    static inline const int triggerZEjectHash = host::Animator::stringToHash("TriggerZEject");
    static inline const int triggerZCatchUpHash = host::Animator::stringToHash("TriggerZCatchUp");
    static inline const int triggerZInitHash = host::Animator::stringToHash("TriggerZInit");
    static inline const int triggerAGrab = host::Animator::stringToHash("TriggerAGrab");

    // Behaviour tuning.
    static constexpr float FLIP_DELAY = 0.5f;       // s between turns
    static constexpr float SCARED_DENSITY = 0.25f;  // above: the fluid scares
    static constexpr float CALM_DENSITY = 0.025f;   // at or below: the fluid calms
    // Slack around a goal or a range end, which keeps a character from turning on the spot.
    static constexpr float GOAL_MARGIN = 0.2f;
    static constexpr float EJECT_FALL_SPEED = -0.5f;
    static constexpr float TIME_PENALTY = 5;         // s per human killed
    // Shortest vector that is still divided by its length.
    static constexpr float MIN_DIRECTION = 1e-5f;

    void resetAllSetOne(int one);
    void startEjection();
    // True for a scare, false for an ordinary meeting.
    void interactBetweenHumans(bool screamingOrVomit);
    void clampVelocityX();
    void clampX();

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(host::physics::Collider2D& other) override;
    void onTriggerStay2D(host::physics::Collider2D& other) override;
    void onTriggerExit2D(host::physics::Collider2D& other) override;

private:
    struct Entry;
    // Defined where `Entry` is complete. The size must equal the number of entries listed: a
    // larger one would leave null hash pointers, which the walk dereferences.
    static const std::array<Entry, 21> ENTRIES; // the fixed list resetAllSetOne walks
    void setUp(const Entry& e);
    bool frozen() const;
    bool facesPlusX() const;
    void turnAround();
    void showAsZombie();
    void turnTo(bool plusX);
    bool animationDone(std::string_view state) const;
    void sampleFluid();

    void initSetUp();
    void zInitSetUp();
    void landFreeSetUp();
    void parachuteSetUp();
    void landParachuteSetUp();
    void bloodMark();
    void zombieBloodMark();
    void ejection();

    void run();
    void runScream();
    void help();
    void eject();
    void zEject();
    void ejectLoops(std::string_view state, int fallHash);
    void fallFree();
    void landFromFallFree();
    void landFromParachute();
    void death();
    void zInit();
    void zRevival();
    void zDeath();
    void zHelp();
    void zRun();
    void zWalk();

    void facingRule();
    void patrolRule();
    void wanderRule();
    void pickTargetTowardsFacing();

    bool rangeSet() const;
    void walk(float dt);

    void takeOnBoard(host::GameObject& shipObject, int layer);
    void meet(Character& other);
    void land(host::physics::Collider2D& surface);
    // The walking range a surface gives; false for a slope's box, which animals keep whole.
    bool takeWalkingRange(const host::physics::Collider2D& surface, host::Vec3 p);
    void hooked(host::GameObject& head);
    void hazard(host::physics::Collider2D& hazard);
    void killHuman();
    void popUp(float value, bool isTime = false);
    void destroySelf();
};
