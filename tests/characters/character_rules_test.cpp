#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character_scene.hpp"
#include "level/level_controller.hpp"

// The rules a character follows on its own: where it turns, how it is clamped, thrown,
// scared or crushed, each in a small scene of one or two characters and the surface they need.
namespace {

using host::physics::BodyType;
using S = CharacterState;

struct Rules : CharacterScene {
    static constexpr float SURFACE_MIN = -80, SURFACE_MAX = 80;
    Rules()
    {
        surface(SURFACE_MIN, SURFACE_MAX, GROUND);
        ship.transform().setPosition({200, 120}); // nobody stands still under it
    }

    Character& standing(Kind kind, float x)
    {
        Character& h = place(kind, {x, ON_GROUND});
        EXPECT_TRUE(runUntil(h, kind == Kind::Zombie ? S::ZWalk : S::Run));
        return h;
    }
    float x(const Character& h) const { return h.transform().position().x; }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / STEP))); }
};

// ---- turning ----------------------------------------------------------------------------

// A running zombie walks its whole range, turning back only at each end.
TEST_F(Rules, ARunningZombiePatrolsBetweenBothEndsOfItsRange)
{
    Character& z = standing(Kind::Zombie, 0);
    z.xmin = -20;
    z.xmax = 20;
    grid.density.assign(grid.density.size(), 0.3f);
    frames(1);
    ASSERT_EQ(z.characterState, S::ZRun);
    int turnsAtMin = 0, turnsAtMax = 0;
    bool facing = z.bodySprite->flipX;
    for (int i = 0; i < 20 * 50; ++i) {
        frames(1);
        ASSERT_EQ(z.characterState, S::ZRun);
        if (z.bodySprite->flipX == facing) continue;
        facing = z.bodySprite->flipX;
        if (facing) {
            EXPECT_LE(x(z), z.xmin + Character::GOAL_MARGIN);
            ++turnsAtMin;
        } else {
            EXPECT_GE(x(z), z.xmax - Character::GOAL_MARGIN);
            ++turnsAtMax;
        }
    }
    // 40 units at 7.5 to 15 units a second: several round trips in 20 s
    EXPECT_GE(turnsAtMin, 2);
    EXPECT_GE(turnsAtMax, 2);
}

// A walking zombie with a target turns to it and, once facing it, keeps choosing new ones
// across its range.
TEST_F(Rules, AWalkingZombieWandersToNewTargetsAcrossItsRange)
{
    Character& z = standing(Kind::Zombie, 0);
    z.targetX = 30;
    z.bodySprite->flipX = false;
    frames(1);
    EXPECT_TRUE(z.bodySprite->flipX); // turned to face its target
    std::vector<float> targets;
    int aheadOnTheRight = 0, aheadOnTheLeft = 0;
    for (int i = 0; i < 20 * 50; ++i) {
        const float target = z.targetX;
        const bool facing = z.bodySprite->flipX;
        frames(1);
        if (targets.empty() || targets.back() != z.targetX) {
            targets.push_back(z.targetX);
            ++(z.targetX > x(z) ? aheadOnTheRight : aheadOnTheLeft);
        }
        if (z.bodySprite->flipX != facing) {
            EXPECT_EQ(z.bodySprite->flipX, x(z) < target); // towards it
        }
    }
    ASSERT_GT(targets.size(), 8u);
    for (float t : targets) {
        EXPECT_GE(t, z.xmin);
        EXPECT_LE(t, z.xmax);
    }
    const auto [lo, hi] = std::minmax_element(targets.begin(), targets.end());
    EXPECT_LT(*lo, SURFACE_MIN / 4);
    EXPECT_GT(*hi, SURFACE_MAX / 4);
    // wherever it stands, a new target may lie on either side of it
    EXPECT_GE(aheadOnTheRight, 3);
    EXPECT_GE(aheadOnTheLeft, 3);
}

struct FacingCase {
    const char* name;
    float offset; // the human's x minus its goal
    bool facesPlusX;
    bool thenFacesPlusX;
};

class TheFacingRule : public Rules, public ::testing::WithParamInterface<FacingCase> {};

// A human turns to its goal only once it is 0.2 or more away: near it, it keeps its way.
TEST_P(TheFacingRule, TurnsToTheGoalOnlyBeyondItsMargin)
{
    const FacingCase& c = GetParam();
    Character& h = standing(Kind::Human, 0);
    ship.transform().setPosition({200, 120});
    h.speed = 0; // it stays where the case puts it
    h.targetX = 30;
    h.transform().setPosition({30 + c.offset, ON_GROUND});
    h.bodySprite->flipX = c.facesPlusX;
    h.fLastTimeFlip = 0;
    frames(1);
    EXPECT_EQ(h.bodySprite->flipX, c.thenFacesPlusX);
}

INSTANTIATE_TEST_SUITE_P(Margins, TheFacingRule,
                         ::testing::Values(FacingCase{"FarLeftTurnsRight", -0.3f, false, true},
                                           FacingCase{"NearLeftKeepsLeft", -0.1f, false, false},
                                           FacingCase{"NearRightKeepsRight", 0.1f, true, true},
                                           FacingCase{"AtTheMarginTurnsLeft", 0.2f, true, false},
                                           FacingCase{"FarRightTurnsLeft", 0.3f, true, false},
                                           FacingCase{"FacingTheGoalKeepsIt", -0.3f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CooldownCase {
    const char* name;
    Kind kind;
    float density; // 0.3 keeps a zombie running
};

class AfterATurn : public Rules, public ::testing::WithParamInterface<CooldownCase> {};

// Every turning rule waits for the cooldown: a character set on turning now waits it out.
TEST_P(AfterATurn, NoRuleTurnsTheCharacterAgainBeforeTheCooldownEnds)
{
    const CooldownCase& c = GetParam();
    Character& h = standing(c.kind, 0);
    grid.density.assign(grid.density.size(), c.density);
    frames(1);
    h.speed = 0;
    // every rule wants a turn to +x here: the ship, the target and the range's low end
    ship.transform().setPosition({60, 120});
    h.targetX = 60;
    h.xmin = 0.1f;
    h.humanInteraction = true; // a runner at the end of its range would ask for help
    h.bodySprite->flipX = false;
    h.fLastTimeFlip = 0.3f;
    seconds(0.26f);
    EXPECT_FALSE(h.bodySprite->flipX);
    seconds(0.06f);
    EXPECT_TRUE(h.bodySprite->flipX);
    EXPECT_FLOAT_EQ(h.fLastTimeFlip, Character::FLIP_DELAY);
}

INSTANTIATE_TEST_SUITE_P(Rules, AfterATurn,
                         ::testing::Values(CooldownCase{"Facing", Kind::Human, 0},
                                           CooldownCase{"Patrol", Kind::Zombie, 0.3f},
                                           CooldownCase{"Wander", Kind::Zombie, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class FaceToFace : public Rules, public ::testing::WithParamInterface<bool> {};

// Both humans hear of the contact, one after the other, and each out of its cooldown turns
// the pair: two humans walking into each other end up facing as they came, each bound for an
// end of its range, and both wait out the cooldown, whichever of the two heard first.
TEST_P(FaceToFace, HumansThatMeetTurnThePairOnceEach)
{
    const bool leftFirst = GetParam();
    Character& first = standing(Kind::Human, leftFirst ? -20 : 20);
    Character& second = standing(Kind::Human, leftFirst ? 20 : -20);
    Character& a = leftFirst ? first : second;
    Character& b = leftFirst ? second : first;
    a.targetX = 60; // each bound for the other's side
    b.targetX = -60;
    a.bodySprite->flipX = true; // facing them, with no turn and so no cooldown running
    b.bodySprite->flipX = false;
    a.fLastTimeFlip = b.fLastTimeFlip = 0;
    frames(2);
    for (int i = 0; i < 200 && !a.humanInteraction; ++i) frames(1);
    ASSERT_TRUE(a.humanInteraction);
    EXPECT_TRUE(b.humanInteraction);
    EXPECT_TRUE(a.bodySprite->flipX);
    EXPECT_FALSE(b.bodySprite->flipX);
    for (const Character* c : {&a, &b}) {
        EXPECT_TRUE(c->targetX == SURFACE_MIN || c->targetX == SURFACE_MAX) << c->targetX;
        EXPECT_GT(c->fLastTimeFlip, 0.4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, FaceToFace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "LeftFirst" : "RightFirst"); });

TEST_F(Rules, AHumanCatchingUpWithAnotherTurnsBackAndTheOtherWalksOn)
{
    ship.transform().setPosition({200, 120});
    Character& behind = standing(Kind::Human, -20);
    Character& ahead = standing(Kind::Human, 0);
    ahead.speed = 1; // slower: the one behind catches up
    frames(2);
    ASSERT_TRUE(behind.bodySprite->flipX);
    ASSERT_TRUE(ahead.bodySprite->flipX);
    for (int i = 0; i < 300 && !behind.humanInteraction; ++i) frames(1);
    ASSERT_TRUE(behind.humanInteraction);
    EXPECT_NE(behind.bodySprite->flipX, ahead.bodySprite->flipX); // exactly one turned
    const Character& turned = behind.bodySprite->flipX ? ahead : behind;
    EXPECT_FLOAT_EQ(turned.targetX, SURFACE_MIN);
}

TEST_F(Rules, HumansMeetingDuringTheCooldownDoNotTurn)
{
    ship.transform().setPosition({0, 120});
    Character& a = standing(Kind::Human, -8);
    Character& b = standing(Kind::Human, 8);
    frames(2);
    a.fLastTimeFlip = b.fLastTimeFlip = 10;
    for (int i = 0; i < 200 && !a.humanInteraction && !b.humanInteraction; ++i) frames(1);
    EXPECT_TRUE(a.bodySprite->flipX);
    EXPECT_FALSE(b.bodySprite->flipX);
    EXPECT_EQ(a.targetX, Character::VALUE_TARGETXIMPOSSIBLE);
    EXPECT_EQ(b.targetX, Character::VALUE_TARGETXIMPOSSIBLE);
}

// A walking zombie with a target that turns back (it met another zombie) takes its next
// target in the half of its range it now faces.
TEST_F(Rules, AZombieTurningBackTakesItsTargetInTheHalfItNowFaces)
{
    Character& z = standing(Kind::Zombie, 0);
    z.xmin = -20; // a range off centre: its middle is 30
    z.xmax = 80;
    for (int i = 0; i < 40; ++i) {
        z.targetX = 10;
        z.interactBetweenHumans(false);
        EXPECT_EQ(z.characterState, S::ZWalk);
        EXPECT_FLOAT_EQ(z.fLastTimeFlip, Character::FLIP_DELAY);
        if (z.bodySprite->flipX) {
            EXPECT_GE(z.targetX, 30);
            EXPECT_LE(z.targetX, 80);
        } else {
            EXPECT_GE(z.targetX, -20);
            EXPECT_LE(z.targetX, 30);
        }
    }
}

// A falling human is no thrown-out one: the ship takes it at once.
TEST_F(Rules, TheShipTakesAFallingHuman)
{
    Character& h = place(Kind::Human, {30, 60});
    frames(1);
    ASSERT_EQ(h.characterState, S::FallFree);
    EXPECT_FALSE(h.isEjecting);
    ship.transform().setPosition(h.transform().position());
    frames(1);
    EXPECT_EQ(h.characterState, S::CatchUp);
}

// ---- clamps -----------------------------------------------------------------------------

struct SideCase {
    const char* name;
    float x;
    float vx;
    bool putBack;
    float onto;
};

class TheSideClamp : public Rules, public ::testing::WithParamInterface<SideCase> {};

// A falling character more than a unit beyond a side is stopped and put on it; within that
// unit it only loses sideways speed.
TEST_P(TheSideClamp, StopsACharacterBeyondEitherSideAndSlowsItWithin)
{
    const SideCase& c = GetParam();
    camera.orthographicSize = 300; // both sides in view: off-screen characters are frozen
    Character& h = place(Kind::Human, {0, 60});
    frames(1);
    h.rb2d->setGravityScale(0);
    h.rb2d->setPosition({c.x, 60});
    h.rb2d->setVelocity({c.vx, 0});
    frames(1);
    if (c.putBack) {
        EXPECT_FLOAT_EQ(h.rb2d->position().x, c.onto);
        EXPECT_FLOAT_EQ(h.rb2d->velocity().x, 0);
    } else {
        EXPECT_NEAR(h.rb2d->velocity().x, c.vx * (1 - 0.75f * STEP), 1e-3f);
        EXPECT_NEAR(h.rb2d->position().x, c.x + h.rb2d->velocity().x * STEP, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, TheSideClamp,
                         ::testing::Values(SideCase{"BeyondTheLeft", CharacterScene::LOW.x - 1.5f, -30, true, CharacterScene::LOW.x},
                                           SideCase{"WithinTheLeftMargin", CharacterScene::LOW.x - 0.5f, -30, false, 0},
                                           SideCase{"BeyondTheRight", CharacterScene::TOP.x + 1.5f, 30, true, CharacterScene::TOP.x},
                                           SideCase{"WithinTheRightMargin", CharacterScene::TOP.x + 0.5f, 30, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    float x;
    float onto;
};

class TheRangeClamp : public Rules, public ::testing::WithParamInterface<RangeCase> {};

// A zombie walking off beyond its range starts its fall from the range's end, with no
// sideways speed.
TEST_P(TheRangeClamp, PutsAZombieFallingOffBackOnTheEndOfItsRange)
{
    const RangeCase& c = GetParam();
    Character& z = standing(Kind::Zombie, 0);
    z.xmin = -10;
    z.xmax = 10;
    z.rb2d->setPosition({c.x, 30}); // off its surface: it falls, not lands
    z.rb2d->setVelocity({c.x, -3});
    frames(1);
    EXPECT_EQ(z.characterState, S::ZFallFree);
    EXPECT_FLOAT_EQ(z.rb2d->position().x, c.onto);
    EXPECT_FLOAT_EQ(z.rb2d->velocity().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, TheRangeClamp,
                         ::testing::Values(RangeCase{"BelowTheLowEnd", -15, -10}, RangeCase{"AboveTheHighEnd", 15, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- hazards ----------------------------------------------------------------------------

enum class HazardAt { Moving, StillAbove, StillBelow };

struct HazardCase {
    const char* name;
    Kind kind;
    HazardAt at;
    S after;
    bool turned;
    int popUp; // 0: none
    float penalty;
};

class MeetingAHazard : public Rules, public ::testing::WithParamInterface<HazardCase> {};

// A hazard moving at a speed of 1 or more crushes humans and zombies (animals are spared);
// a slower one scares what it touches above its middle and throws out what it touches below.
TEST_P(MeetingAHazard, CrushesScaresOrTossesByItsSpeedAndHeight)
{
    const HazardCase& c = GetParam();
    Character& h = standing(c.kind, 30);
    frames(2); // it has turned to the ship
    const bool facing = h.bodySprite->flipX;
    const float middle = h.bc2d->bounds().center().y;
    host::GameObject& hazard = rt.world().create("Hazard");
    hazard.setLayer(layers::HAZARDS);
    hazard.transform().setPosition({30, c.at == HazardAt::StillBelow ? middle - 2 : middle + 2});
    auto& body = hazard.addComponent<host::physics::Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    body.setVelocity({c.at == HazardAt::Moving ? 1.0f : 0.9f, 0});
    hazard.addComponent<host::physics::BoxCollider2D>().setSize({4, 4});
    frames(2);
    EXPECT_EQ(h.characterState, c.after);
    EXPECT_EQ(h.bodySprite->flipX != facing, c.turned);
    EXPECT_TRUE(h.bodySprite->enabled()); // crushed, scared or tossed, it is still seen
    frames(1);
    const auto shown = popUps();
    ASSERT_EQ(shown.size(), c.popUp ? 1u : 0u);
    if (c.popUp) {
        EXPECT_EQ(shown[0]->value, c.popUp);
    }
    EXPECT_FLOAT_EQ(Character::malusTimeInSec, c.penalty);
    expectEveryHumanCounted();
}

const int HUMAN_LOST = -static_cast<int>(LevelController::SCORE_HUMAN);
const int ZOMBIE_SQUASHED = static_cast<int>(LevelController::SCORE_ZOMBIE_SQUASH);

INSTANTIATE_TEST_SUITE_P(
    Table, MeetingAHazard,
    ::testing::Values(HazardCase{"HumanCrushed", Kind::Human, HazardAt::Moving, S::Death, false, HUMAN_LOST, 5},
                      HazardCase{"ZombieCrushed", Kind::Zombie, HazardAt::Moving, S::ZDeath, false, ZOMBIE_SQUASHED, 0},
                      HazardCase{"AnimalSpared", Kind::Animal, HazardAt::Moving, S::Run, false, 0, 0},
                      HazardCase{"HumanScared", Kind::Human, HazardAt::StillAbove, S::RunScream, true, 0, 0},
                      HazardCase{"AnimalScared", Kind::Animal, HazardAt::StillAbove, S::RunScream, true, 0, 0},
                      HazardCase{"ZombieTurnsBack", Kind::Zombie, HazardAt::StillAbove, S::ZWalk, true, 0, 0},
                      HazardCase{"HumanTossed", Kind::Human, HazardAt::StillBelow, S::Eject, false, 0, 0},
                      HazardCase{"AnimalTossed", Kind::Animal, HazardAt::StillBelow, S::Eject, false, 0, 0},
                      HazardCase{"ZombieTossed", Kind::Zombie, HazardAt::StillBelow, S::ZEject, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- thrown out -------------------------------------------------------------------------

struct FallDamping {
    const char* name;
    Kind kind;
    int hash;
    float verticalFactor; // per step
};

class ThrownOrFalling : public Rules, public ::testing::WithParamInterface<FallDamping> {};

// A thrown-out character's fall is damped, a plain fall is not; both lose sideways speed.
TEST_P(ThrownOrFalling, DampsTheVerticalSpeedOnlyWhenThrown)
{
    const FallDamping& c = GetParam();
    Character& h = standing(c.kind, 30);
    h.transform().setPosition({30, 30}); // off its surface: it falls, not lands
    h.resetAllSetOne(c.hash);
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({10, -10});
    frames(1);
    ASSERT_EQ(h.rb2d->bodyType(), BodyType::Dynamic);
    EXPECT_NEAR(h.rb2d->velocity().y, -10 * c.verticalFactor, 1e-4f);
    EXPECT_NEAR(h.rb2d->velocity().x, 10 * (1 - 0.75f * STEP), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ThrownOrFalling,
    ::testing::Values(FallDamping{"Eject", Kind::Human, Character::triggerEjectHash, 1 - CharacterScene::STEP},
                      FallDamping{"ZEject", Kind::Zombie, Character::triggerZEjectHash, 1 - CharacterScene::STEP},
                      FallDamping{"FallFree", Kind::Human, Character::triggerFallFreeHash, 1},
                      FallDamping{"ZFallFree", Kind::Zombie, Character::triggerZFallFree, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThrowCase {
    const char* name;
    Kind kind;
    float aMin, aMax, bMin, bMax, mMin, mMax;
};

class Thrown : public Rules, public ::testing::WithParamInterface<ThrowCase> {};

// The impulse's direction is (b, a) up to its length, its size m (the body's mass is 1):
// over many throws the ratio b/a and the speed cover the ranges of the character's kind.
TEST_P(Thrown, FliesWithTheAimAndImpulseOfItsKind)
{
    const ThrowCase& c = GetParam();
    Character& h = standing(c.kind, 10);
    ASSERT_FLOAT_EQ(h.rb2d->mass(), 1);
    const float ratioMin = c.bMin / c.aMax, ratioMax = c.bMax / c.aMin;
    float seenRatioMin = 1e9f, seenRatioMax = 0, seenSpeedMin = 1e9f, seenSpeedMax = 0;
    for (int i = 0; i < 400; ++i) {
        h.transform().setPosition({10, ON_GROUND});
        h.startEjection();
        const Vec2 v = h.rb2d->velocity();
        ASSERT_GT(v.y, 0);
        ASSERT_GT(v.x, 0); // on the near side: towards +x
        const float ratio = v.x / v.y, speed = v.length();
        EXPECT_GE(ratio, ratioMin - 1e-3f);
        EXPECT_LE(ratio, ratioMax + 1e-3f);
        EXPECT_GE(speed, c.mMin - 1e-2f);
        EXPECT_LE(speed, c.mMax + 1e-2f);
        seenRatioMin = std::min(seenRatioMin, ratio);
        seenRatioMax = std::max(seenRatioMax, ratio);
        seenSpeedMin = std::min(seenSpeedMin, speed);
        seenSpeedMax = std::max(seenSpeedMax, speed);
    }
    // the draws reach near both ends of each range
    EXPECT_LT(seenRatioMin, ratioMin * 1.3f);
    EXPECT_GT(seenRatioMax, ratioMax * 0.75f);
    EXPECT_LT(seenSpeedMin, c.mMin + 0.2f * (c.mMax - c.mMin) + 1e-2f);
    EXPECT_GT(seenSpeedMax, c.mMax - 0.2f * (c.mMax - c.mMin) - 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Thrown,
                         ::testing::Values(ThrowCase{"Human", Kind::Human, 1, 2, 2, 3, 115, 125},
                                           ThrowCase{"Zombie", Kind::Zombie, 1, 3, 1, 3, 115, 125},
                                           ThrowCase{"Animal", Kind::Animal, 2, 4, 2, 4, 175, 175}),
                         [](const auto& info) { return std::string(info.param.name); });

// Beyond x = 20 a character is thrown towards -x, up to it towards +x.
TEST_F(Rules, AThrownCharacterFliesAwayFromTheFarSide)
{
    const struct {
        float x;
        bool towardsPlusX;
    } cases[] = {{-40, true}, {20, true}, {20.5f, false}, {60, false}};
    Character& h = standing(Kind::Human, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        h.transform().setPosition({c.x, ON_GROUND});
        h.startEjection();
        EXPECT_EQ(h.rb2d->velocity().x > 0, c.towardsPlusX);
        EXPECT_GT(h.rb2d->velocity().y, 0);
    }
}

// ---- deaths, landings and boarding ------------------------------------------------------

// Records the messages its object receives.
struct MessageLog : host::Component {
    std::vector<std::string> received;
    void onMessage(std::string_view name) override { received.emplace_back(name); }
};

TEST_F(Rules, AZombiesSecondDeathLeavesItsMarkOnAPlainSurface)
{
    Character& z = place(Kind::Zombie, {30, ON_GROUND});
    ASSERT_TRUE(runUntil(z, S::ZWalk));
    auto& log = z.tOnPlatform->addComponent<MessageLog>();
    EXPECT_FALSE(z.messageBloodSent); // the first death left none
    z.resetAllSetOne(Character::triggerZDeathHash);
    EXPECT_TRUE(z.messageBloodSent);
    EXPECT_EQ(log.received, std::vector<std::string>{"msgBlooded"});
    z.resetAllSetOne(Character::triggerZDeathHash);
    EXPECT_EQ(log.received.size(), 1u); // once per character
}

TEST_F(Rules, GroundStopsAFallingCharacter)
{
    Character& h = place(Kind::Human, {30, 60});
    frames(1);
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({5, -20});
    host::GameObject& ground = rt.world().create("Ground");
    ground.setLayer(layers::GROUND);
    ground.transform().setPosition({30, 50});
    ground.addComponent<host::physics::BoxCollider2D>().setSize({40, 4});
    for (int i = 0; i < 60 && h.rb2d->velocity().y != 0; ++i) frames(1);
    EXPECT_EQ(h.rb2d->velocity(), (Vec2{0, 0}));
    EXPECT_GT(h.transform().position().y, 40); // stopped there, not fallen through
}

TEST_F(Rules, AWalkerReachingAnotherSurfaceKeepsItsRangeAndItsWalk)
{
    Character& h = standing(Kind::Human, 30);
    h.targetX = 60;
    host::GameObject& next = surface(40, 70, GROUND);
    for (int i = 0; i < 200 && h.tOnPlatform.get() != &next; ++i) frames(1);
    ASSERT_EQ(h.tOnPlatform.get(), &next);
    EXPECT_EQ(h.characterState, S::Run);
    EXPECT_FLOAT_EQ(h.xmin, SURFACE_MIN);
    EXPECT_FLOAT_EQ(h.xmax, SURFACE_MAX);
}

TEST_F(Rules, ZombiesOnBoardLeaveTheSlotsToHumans)
{
    ship.passengerSlots.resize(2);
    Character& z = standing(Kind::Zombie, -40);
    Character& first = standing(Kind::Human, 0);
    Character& second = standing(Kind::Human, 40);
    for (Character* c : {&z, &first, &second}) {
        ship.transform().setPosition(c->transform().position());
        frames(2);
    }
    EXPECT_EQ(z.characterState, S::ZCatchUp);
    // its own cry, at a pitch drawn from 0.9 to 1.1 (not left at 1)
    EXPECT_GE(z.audioYeahZombified->pitch(), 0.9f);
    EXPECT_LE(z.audioYeahZombified->pitch(), 1.1f);
    EXPECT_NE(z.audioYeahZombified->pitch(), 1.0f);
    EXPECT_EQ(first.characterState, S::CatchUp);
    EXPECT_EQ(second.characterState, S::CatchUp);
    EXPECT_EQ(Character::humanCatchUpCount, 2);
    EXPECT_EQ(Character::humanZombieCatchCount, 1);
    expectEveryHumanCounted();
}

} // namespace

// ---- the animal's pictures --------------------------------------------------------------

namespace {

// Each animal kind's running clip in its own colour.
struct AnimalPictures : CharacterScene {
    std::array<host::Sprite, 6> runFrames;
    scenes::AnimalOverrides sets;
    host::Template animalTemplate{"Animal", [this](host::GameObject& root) {
                                      scenes::buildCharacter(root, characterGraph(), &sets);
                                  }};

    AnimalPictures()
    {
        surface(-80, 80, GROUND);
        for (std::size_t i = 0; i < sets.size(); ++i) {
            runFrames[i] = placeholder({0.1f * static_cast<float>(i), 0.2f, 0.9f, 1});
            auto clip = std::make_shared<host::AnimationClip>();
            clip->name = "Run";
            clip->frames = {runFrames[i]};
            auto set = std::make_shared<host::OverrideSet>(characterGraph());
            set->set("Run", clip);
            sets[i] = set;
        }
    }
};

TEST_F(AnimalPictures, EachAnimalPlaysTheClipsOfItsKind)
{
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        host::GameObject& o = rt.world().instantiate(animalTemplate, {-60 + 20 * static_cast<float>(i), ON_GROUND});
        auto& a = *o.getComponent<Character>();
        a.isAnimal = true;
        a.animalKind = static_cast<data::AnimalKind>(i);
        a.fluid = &grid;
        a.tPlayer = &ship.transform();
        a.tLimitDownLeft = &limitDown.transform();
        a.tLimitUpRight = &limitUp.transform();
        ASSERT_TRUE(runUntil(a, S::Run));
        frames(1);
        EXPECT_EQ(a.bodySprite->sprite.texture, runFrames[i].texture);
    }
}

} // namespace
