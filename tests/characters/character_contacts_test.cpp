/*
 * Brings characters into contact with the ship, its hook, the ground, a hazard or each other, and
 * checks what each contact does to them. A test usually waits until the character walks, moves the
 * other object onto it, steps a frame or two, then reads the state, the counters and the pop-ups.
 * The counters are static members of Character, shared by all characters in the scene.
 * Parameterised fixtures run the same steps for several kinds, with the expected outcome held in a
 * table row.
 */
#include <string>

#include <gtest/gtest.h>

#include "character_scene.hpp"
#include "level/level_controller.hpp"
#include "population/rock.hpp"
#include "ship/ship_hook.hpp"

namespace {

using host::physics::BodyType;
using S = CharacterState;


// Most tests share this ground from x = -80 to 80, and some expected ranges are derived from those
// ends.
struct Contacts : CharacterScene {
    Contacts() { surface(-80, 80, GROUND); }

    // A zombie dies and rises once before it walks, so waiting for ZWalk covers that whole
    // sequence. A wait that fails is recorded but does not stop the test, because a fatal
    // assertion cannot be used in a function that returns a value.
    Character& standing(Kind kind, float x)
    {
        Character& h = place(kind, {x, ON_GROUND});
        EXPECT_TRUE(runUntil(h, kind == Kind::Zombie ? S::ZWalk : S::Run));
        return h;
    }

    // Only places the ship; the contact takes effect in a later frame, which the caller has to
    // run.
    void shipOnto(const Character& h) { ship.transform().setPosition(h.transform().position()); }
};

// One row per kind: the state on board, the three counters after boarding, and the score its
// pop-up shows.
struct Boarding {
    const char* name;
    Kind kind;
    S onBoard;
    int humansOnBoard, humansWaiting, zombiesOnBoard;
    float score;
};

class TakenOnBoard : public Contacts, public ::testing::WithParamInterface<Boarding> {};

// Boarding is checked in two stages: state, counters, ship blink and hidden body after the first
// frame, the score pop-up after the second.
TEST_P(TakenOnBoard, CountsItShowsItsScoreBlinksTheShipAndHidesIt)
{
    const Boarding& c = GetParam();
    Character& h = standing(c.kind, 30);
    shipOnto(h);
    frames(1);
    EXPECT_EQ(h.characterState, c.onBoard);
    EXPECT_EQ(Character::humanCatchUpCount, c.humansOnBoard);
    // The only human in the scene has gone from waiting to on board, so none is left here.
    EXPECT_EQ(Character::humanAloneInLevelCount, c.humansWaiting);
    EXPECT_EQ(Character::humanZombieCatchCount, c.zombiesOnBoard);
    EXPECT_EQ(ship.passengerSlots[0].get(), &h.gameObject());
    EXPECT_TRUE(Ship::isScooping);
    EXPECT_FLOAT_EQ(ship.lapsBlink, Ship::TIMELAPSBLINKSCOOP);
    EXPECT_FLOAT_EQ(ship.lapsBlinkSpeed, Ship::TIMELAPSBLINKSCOOPSPEED);
    EXPECT_TRUE(h.audioBlip->isPlaying());
    EXPECT_FALSE(h.bodySprite->enabled());
    // With the collider off and the body static, the hidden passenger no longer takes part in
    // collisions.
    EXPECT_FALSE(h.bc2d->enabled());
    EXPECT_EQ(h.rb2d->bodyType(), BodyType::Static);
    expectEveryHumanCounted();

    frames(1);
    const auto shown = popUps();
    // Fatal, because the next line reads the first element and would be out of bounds in an empty
    // list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->value, static_cast<int>(c.score));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TakenOnBoard,
                         ::testing::Values(Boarding{"Human", Kind::Human, S::CatchUp, 1, 0, 0, LevelController::SCORE_HUMAN},
                                           Boarding{"Zombie", Kind::Zombie, S::ZCatchUp, 0, 0, 1,
                                                    LevelController::SCORE_ZOMBIEONBOARD}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pitch is checked as a range from 1.1 to 1.3, not as one value.
TEST_F(Contacts, TheYeahOfAHumanTakenOnBoardIsPitchedUp)
{
    Character& h = standing(Kind::Human, 30);
    shipOnto(h);
    frames(1);
    EXPECT_TRUE(h.audioYeah->isPlaying());
    EXPECT_GE(h.audioYeah->pitch(), 1.1f);
    EXPECT_LE(h.audioYeah->pitch(), 1.3f);
}

TEST_F(Contacts, AnAnimalIsNeverTakenByTheShip)
{
    Character& a = standing(Kind::Animal, 30);
    shipOnto(a);
    frames(2);
    EXPECT_EQ(a.characterState, S::Run);
    EXPECT_FALSE(ship.passengerSlots[0]);
}

// With a single slot, the second human is touched by the ship but keeps running, and neither the
// count nor the slot changes.
TEST_F(Contacts, TheShipTakesNoMoreHumansThanItsSlots)
{
    ship.passengerSlots.resize(1);
    Character& first = standing(Kind::Human, 30);
    Character& second = standing(Kind::Human, -30);
    shipOnto(first);
    frames(1);
    shipOnto(second);
    frames(2);
    EXPECT_EQ(second.characterState, S::Run);
    EXPECT_EQ(Character::humanCatchUpCount, 1);
    EXPECT_EQ(ship.passengerSlots[0].get(), &first.gameObject());
    expectEveryHumanCounted();
}

// The zombie is tried first, while the slots are still empty, so its refusal cannot come from a
// lack of room. The human taken afterwards shows that the ship can still pick up on this layer.
TEST_F(Contacts, AfterTheLevelHasEndedTheShipStillTakesHumansButNoZombie)
{
    ship.gameObject().setLayer(layers::SHIP_AFTER_END);
    Character& z = standing(Kind::Zombie, 30);
    Character& h = standing(Kind::Human, -30);
    shipOnto(z);
    frames(2);
    EXPECT_EQ(z.characterState, S::ZWalk);
    shipOnto(h);
    frames(1);
    EXPECT_EQ(h.characterState, S::CatchUp);
}

// The speed is a positive number of units per second downwards; the test negates it. The penalty
// is in seconds.
struct Landing {
    const char* name;
    Kind kind;
    float speed;
    S after;
    int killed;
    float penalty;
};

class LandingFromAFall : public Contacts, public ::testing::WithParamInterface<Landing> {};

// The limit itself is survived: a human landing at -50 lives, one at -50.5 dies.
TEST_P(LandingFromAFall, KillsOnlyBelowTheLimit)
{
    const Landing& c = GetParam();
    Character& h = place(c.kind, {30, 40});
    frames(1);
    // Without gravity the speed stays exactly as set, which a limit tested half a unit apart
    // needs.
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({0, -c.speed});
    // Landing shows either as a disabled collider or as a body that is no longer dynamic. The cap
    // of 100 frames keeps a character that never lands from hanging the test.
    for (int i = 0; i < 100 && h.bc2d->enabled() && h.rb2d->bodyType() == BodyType::Dynamic; ++i) frames(1);
    EXPECT_EQ(h.characterState, c.after);
    // Holds the speed of the fall from before the contact, not the speed after the ground has
    // stopped the body.
    EXPECT_FLOAT_EQ(h.oldR2D2Vely, -c.speed);
    EXPECT_EQ(Character::humanSquashCount, c.killed);
    EXPECT_FLOAT_EQ(Character::malusTimeInSec, c.penalty);
    EXPECT_TRUE(popUps().empty()); // no pop-up for a fall
    expectEveryHumanCounted();
}

// The zombie dies at the speed that kills a human, yet adds nothing to the human count or the
// penalty. The animal lands unhurt even at 80.
INSTANTIATE_TEST_SUITE_P(
    Table, LandingFromAFall,
    ::testing::Values(Landing{"HumanAtExactlyMinus50Survives", Kind::Human, 50, S::LandFromFallFree, 0, 0},
                      Landing{"HumanFasterDiesWithFiveSeconds", Kind::Human, 50.5f, S::Death, 1, 5},
                      Landing{"ZombieFasterDies", Kind::Zombie, 50.5f, S::ZDeath, 0, 0},
                      Landing{"AnimalFasterLandsAsIfSlower", Kind::Animal, 80, S::LandFromFallFree, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, AKilledHumanIsRemovedOnceItsDeathHasPlayed)
{
    Character& h = place(Kind::Human, {30, 40});
    frames(1);
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({0, -60});
    // Reads as empty once the object is removed. After the 30 frames below, h refers to a
    // destroyed character and must not be used.
    host::Ref<host::GameObject> ref(&h.gameObject());
    ASSERT_TRUE(runUntil(h, S::Death, 100));
    frames(30);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Character::humanAloneInLevelCount, 0);
    EXPECT_EQ(Character::humanSquashCount, 1);
}

// The surface runs from -80 to 80, so five units off each end give -75 and 75.
TEST_F(Contacts, AnAnimalKeepsFiveUnitsFromTheEndsOfItsSurface)
{
    Character& a = standing(Kind::Animal, 30);
    EXPECT_FLOAT_EQ(a.xmin, -75);
    EXPECT_FLOAT_EQ(a.xmax, 75);
}

// Follows one zombie through both of its deaths. The first, on spawning, leads to revival and is
// not counted; the second removes it and raises the squash count to 1.
TEST_F(Contacts, AZombieDiesOnItsFirstLandingWithoutBloodThenRisesAndWalks)
{
    Character& z = place(Kind::Zombie, {30, ON_GROUND});
    ASSERT_TRUE(runUntil(z, S::ZDeath, 10));
    EXPECT_FALSE(z.messageBloodSent);
    EXPECT_FALSE(z.dontBlood); // used up by this first death
    ASSERT_TRUE(runUntil(z, S::ZRevival, 60));
    EXPECT_TRUE(z.zAlreadySpawned);
    ASSERT_TRUE(runUntil(z, S::ZWalk, 60));
    EXPECT_TRUE(z.isPickable);
    EXPECT_EQ(Character::humanZombieSquashCount, 0);

    // falling onto a surface again, it is gone for good
    host::Ref<host::GameObject> ref(&z.gameObject());
    // Forces the falling state by hand; the body is then lifted to y = 30 and sent down to meet
    // the ground again.
    z.resetAllSetOne(Character::triggerZFallFree);
    z.rb2d->setPosition({30, 30});
    z.rb2d->setVelocity({0, -20});
    ASSERT_TRUE(runUntil(z, S::ZDeath, 100));
    frames(30);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Character::humanZombieSquashCount, 1);
}

// The human must first walk away from the zombie and then be driven back, so the ship is placed
// far to the right before the human appears at x = 20, with the zombie at -20.
TEST_F(Contacts, AZombieSeeingAScreamingHumanCallsAndItsBiteTurnsTheHumanIntoAZombie)
{
    Character& z = standing(Kind::Zombie, -20);
    ship.transform().setPosition({60, 120});
    Character& h = standing(Kind::Human, 20);
    frames(2); // it turns to face the ship
    // Facing right, towards the ship and away from the zombie. If this failed, the later steps
    // would not show a human turned back by fear.
    ASSERT_TRUE(h.bodySprite->flipX);
    grid.density.assign(grid.density.size(), 0.5f); // the fluid scares the human back towards the zombie
    frames(1);
    ASSERT_EQ(h.characterState, S::RunScream);
    ASSERT_TRUE(runUntil(z, S::ZHelp, 200));
    EXPECT_TRUE(z.audioRaoulZombie->isPlaying());
    ASSERT_TRUE(runUntil(h, S::ZDeath, 5)); // bitten while they touch
    EXPECT_TRUE(h.isZ);
    EXPECT_EQ(Character::humanZombifiedCount, 1);
    // A bitten human leaves the waiting count and is counted as zombified instead.
    EXPECT_EQ(Character::humanAloneInLevelCount, 0);
    EXPECT_TRUE(h.audioBiteZombie->isPlaying());
    EXPECT_TRUE(h.audioSquashHuman->isPlaying());
    expectEveryHumanCounted();
    ASSERT_TRUE(runUntil(h, S::ZRevival, 60));
    EXPECT_TRUE(runUntil(h, S::ZWalk, 60));
}

// The score is the value the pop-up shows. With isTime set it stands for seconds, as in the
// human's -5, which matches the five-second penalty.
struct HookCase {
    const char* name;
    Kind kind;
    S after;
    int score;
    bool isTime;
};

class StruckByTheHookHead : public Contacts, public ::testing::WithParamInterface<HookCase> {};

// Builds a hook head by hand under the ship and puts it on a walking character. An animal is
// grabbed and hangs from the head; a human or zombie is killed, and only the human costs time.
TEST_P(StruckByTheHookHead, GrabsAnimalsAndKillsWalkers)
{
    const HookCase& c = GetParam();
    Character& h = standing(c.kind, 30);
    host::GameObject& whole = rt.world().create("GOWholeHook", &ship.gameObject());
    host::GameObject& head = rt.world().create("Head", &whole);
    head.setLayer(layers::HOOK_HEAD);
    head.transform().setPosition(h.transform().position());
    // A kinematic body is not pushed by gravity or collisions, so the head keeps its place on the
    // character.
    head.addComponent<host::physics::Rigidbody2D>().setBodyType(BodyType::Kinematic);
    head.addComponent<host::physics::BoxCollider2D>().setSize({6, 6});
    auto& hook = head.addComponent<ShipHook>();
    hook.distBreak = 1e9f; // the head stays where the test put it
    frames(1);
    EXPECT_EQ(h.characterState, c.after);
    EXPECT_EQ(hook.grabbing, c.kind == Kind::Animal); // its image now stays
    frames(1);
    const auto shown = popUps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->value, c.score);
    EXPECT_EQ(shown[0]->isTime, c.isTime);
    expectEveryHumanCounted();
    if (c.kind == Kind::Animal) {
        EXPECT_EQ(Character::animalCatchUpCount, 1);
        EXPECT_EQ(Character::animalAloneInLevelCount, 0);
        // A grabbed animal becomes a child of the head, seven units below it, and so moves along
        // with the hook.
        EXPECT_EQ(h.gameObject().parent(), &head);
        EXPECT_EQ(h.transform().localPosition(), (host::Vec3{0, -7, 0}));
        EXPECT_TRUE(Ship::isScooping);
    }
    EXPECT_FLOAT_EQ(Character::malusTimeInSec, c.kind == Kind::Human ? 5.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StruckByTheHookHead,
    ::testing::Values(HookCase{"Animal", Kind::Animal, S::ACatchUp, static_cast<int>(LevelController::SCORE_ANIMAL), false},
                      HookCase{"Human", Kind::Human, S::Death, -5, true},
                      HookCase{"Zombie", Kind::Zombie, S::ZDeath, static_cast<int>(LevelController::SCORE_ZOMBIE_SQUASH),
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pop-up shows the lost score as a negative number, unlike a death by the hook, which shows
// lost seconds. The five-second penalty is the same in both cases.
TEST_F(Contacts, AMovingHazardCrushesAWalkingHumanWithTheHumanScoreLost)
{
    Character& h = standing(Kind::Human, 30);
    host::GameObject& hazard = rt.world().create("Hazard");
    hazard.setLayer(layers::HAZARDS);
    hazard.transform().setPosition(h.transform().position());
    auto& body = hazard.addComponent<host::physics::Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    // The hazard has to be moving for this case, so it is given a slow drift of two units per
    // second.
    body.setVelocity({2, 0});
    hazard.addComponent<host::physics::BoxCollider2D>().setSize({4, 4});
    frames(2);
    EXPECT_EQ(h.characterState, S::Death);
    EXPECT_FLOAT_EQ(Character::malusTimeInSec, 5);
    const auto shown = popUps();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->value, -static_cast<int>(LevelController::SCORE_HUMAN));
    expectEveryHumanCounted();
}

} // namespace

namespace {

struct BloodCase {
    const char* name;
    Kind kind;
    bool onRock;
    bool stained;
};

// Built on the plain scene rather than on Contacts, because the test needs a reference to the
// ground it makes.
class DyingOnASurface : public CharacterScene, public ::testing::WithParamInterface<BloodCase> {};

// A human leaves blood only on a rock, while an animal does so on a plain surface too.
TEST_P(DyingOnASurface, StainsRocksAndForAnimalsAnything)
{
    const BloodCase& c = GetParam();
    host::GameObject& ground = surface(-80, 80, GROUND);
    if (c.onRock) ground.addComponent<Rock>();
    Character& h = place(c.kind, {30, ON_GROUND});
    EXPECT_TRUE(runUntil(h, S::Run));
    // The death is triggered directly and checked without another frame, so the blood message has
    // to be sent within this call.
    h.resetAllSetOne(Character::triggerDeathHash);
    EXPECT_EQ(h.tOnPlatform.get(), &ground);
    EXPECT_EQ(h.messageBloodSent, c.stained);
}

INSTANTIATE_TEST_SUITE_P(Table, DyingOnASurface,
                         ::testing::Values(BloodCase{"HumanOnRock", Kind::Human, true, true},
                                           BloodCase{"HumanOnPlainSurface", Kind::Human, false, false},
                                           BloodCase{"AnimalOnPlainSurface", Kind::Animal, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rock's extent of -95 to -65 lies inside the surface's -100 to -60, so it can only come from
// the rock. A human is used because an animal's five-unit margin would give the same two numbers
// from the surface alone.
TEST_F(Contacts, LandingOnAPlatformRockTakesThePlatformsExtent)
{
    host::GameObject& ground = surface(-100, -60, 60);
    Rock& rock = ground.addComponent<Rock>();
    rock.isPlatform = true;
    rock.platformXMin = -95;
    rock.platformXMax = -65;
    Character& h = place(Kind::Human, {-80, 59});
    EXPECT_TRUE(runUntil(h, S::Run));
    EXPECT_FLOAT_EQ(h.xmin, -95);
    EXPECT_FLOAT_EQ(h.xmax, -65);
    // Equal heights at both ends make the range flat.
    EXPECT_FLOAT_EQ(h.ydiagmin, h.ydiagmax);
}

// An animal is used on purpose: its margin of five units per side would turn a range 1.6 wide into
// one of -8.4.
TEST_F(Contacts, LandingOnASlopeRockTakesASmallBoxAroundTheCharacter)
{
    host::GameObject& ground = surface(-100, -60, 60);
    ground.addComponent<Rock>().diagonalUpRight = true;
    Character& a = place(Kind::Animal, {-80, 59});
    EXPECT_TRUE(runUntil(a, S::LandFromFallFree, 10));
    EXPECT_NEAR(a.xmax - a.xmin, 1.6f, 1e-4f); // no animal margin on a slope
    EXPECT_NEAR(a.ydiagmax - a.ydiagmin, 1.6f, 1e-4f);
}

} // namespace

namespace {

TEST_F(Contacts, ZombiesThatMeetTurnBack)
{
    Character& a = standing(Kind::Zombie, -12);
    Character& b = standing(Kind::Zombie, 12);
    // Turned by hand so that the two walk towards each other; each must end up facing the opposite
    // way, still walking.
    a.bodySprite->flipX = true; // towards b, which walks towards a
    for (int i = 0; i < 600 && a.bodySprite->flipX; ++i) frames(1);
    EXPECT_FALSE(a.bodySprite->flipX);
    EXPECT_TRUE(b.bodySprite->flipX);
    EXPECT_EQ(a.characterState, S::ZWalk);
    EXPECT_EQ(b.characterState, S::ZWalk);
}

TEST_F(Contacts, HumansThatMeetNoteTheirContactUntilItEnds)
{
    Character& a = standing(Kind::Human, -20);
    Character& b = standing(Kind::Human, 20);
    // Waits for the contact, since the frame in which the two meet depends on their pace.
    for (int i = 0; i < 200 && !a.humanInteraction; ++i) frames(1);
    EXPECT_TRUE(a.humanInteraction);
    EXPECT_TRUE(b.humanInteraction);
    EXPECT_NE(a.targetX, Character::VALUE_TARGETXIMPOSSIBLE);
    // Moves one human well out of reach, which ends the contact and must clear the flag on the
    // other.
    b.rb2d->setPosition({60, ON_GROUND});
    frames(2);
    EXPECT_FALSE(a.humanInteraction);
}

} // namespace
