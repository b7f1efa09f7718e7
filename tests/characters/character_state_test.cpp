/*
 * Steps whole characters through a small test level and checks the status they end up in. The
 * fixture lays a floor, lets a character reach its walking status, and the tests then change what
 * it senses (fluid density, fall speed, camera position) and run more frames. A character finds
 * its grid cell while frames run, so a density can be put under it only after it has been stepped.
 * Entering a status is also tested directly through resetAllSetOne, which takes effect without a
 * frame. The last tests withhold the fluid, ship, corners or density cells a character reads.
 */
#include <cstddef>

#include <gtest/gtest.h>

#include "character_scene.hpp"
#include "host/core/log.hpp"

namespace {

using host::physics::BodyType;
using S = CharacterState;


struct Statuses : CharacterScene {
    // The floor spans -80 to 80, so x has to lie within it for the character to land and walk. A
    // character that never reaches `walking` records a failure, but the reference is still
    // returned and the calling test goes on.
    Character& standing(Kind kind, float x, S walking)
    {
        surface(-80, 80, GROUND);
        Character& h = place(kind, {x, ON_GROUND});
        EXPECT_TRUE(runUntil(h, walking));
        return h;
    }
    // Density at the cell a character at `at` samples.
    void densityAt(const Character& h, float value)
    {
        // Rows are GRID_NX + 2 cells apart, so column 3 of row 2 is at 3 + 2 * (GRID_NX + 2). Only
        // this one cell changes: a character that moves on to another cell reads that cell's own
        // value. ifl and jfl must already hold a cell inside the grid.
        grid.density[static_cast<std::size_t>(h.ifl + (GRID_NX + 2) * h.jfl)] = value;
    }
};

// The zombie is placed so that a count taking in all the characters would show: 2 and 1 are
// expected out of four placed.
TEST_F(Statuses, StartUpCountsHumansAndAnimalsButNotZombies)
{
    place(Kind::Human, {0, 0});
    place(Kind::Human, {10, 0});
    place(Kind::Animal, {20, 0});
    place(Kind::Zombie, {30, 0});
    frames(1);
    EXPECT_EQ(Character::humanAloneInLevelCount, 2);
    EXPECT_EQ(Character::animalAloneInLevelCount, 1);
    expectEveryHumanCounted();
}

// The speed is checked against a range with both ends allowed, not against one figure.
struct LeavingTheFirstStatus {
    const char* name;
    Kind kind;
    S first;
    float speedMin, speedMax;
};

class EveryCharacterFallsOnItsFirstFrame : public Statuses, public ::testing::WithParamInterface<LeavingTheFirstStatus> {};

TEST_P(EveryCharacterFallsOnItsFirstFrame, EvenFarOffScreen)
{
    // Far from the camera a character's status is otherwise frozen, so this place shows that
    // leaving the first status does not wait for the screen.
    Character& h = place(GetParam().kind, {100, 400});
    frames(1);
    EXPECT_EQ(h.characterState, GetParam().first);
    EXPECT_GE(h.speed, GetParam().speedMin);
    EXPECT_LE(h.speed, GetParam().speedMax);
    // Falling has no walking goal yet, which this marker value stands for.
    EXPECT_EQ(h.targetX, Character::VALUE_TARGETXIMPOSSIBLE);
    EXPECT_FALSE(h.bodySprite->flipX);
    EXPECT_TRUE(h.bodySprite->enabled());
    EXPECT_EQ(h.rb2d->bodyType(), BodyType::Dynamic);
    EXPECT_TRUE(h.isPickable);
}

// The zombie range ends at 5.9, below the 6 where the others start: a speed of 6 passes for a
// human and fails for a zombie. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryCharacterFallsOnItsFirstFrame,
                         ::testing::Values(LeavingTheFirstStatus{"Human", Kind::Human, S::FallFree, 6, 10},
                                           LeavingTheFirstStatus{"Animal", Kind::Animal, S::FallFree, 6, 10},
                                           LeavingTheFirstStatus{"Zombie", Kind::Zombie, S::ZFallFree, 3, 5.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// What entering a status sets up, as its table gives it.
struct StatusSetUp {
    const char* name;
    // Serves twice: as the argument that selects the status, and as the animator trigger looked up
    // afterwards.
    int hash;
    S status;
    bool collider;
    BodyType body;
    bool shown;
    bool pickable;
    bool firesTrigger;
};

class EnteringAStatus : public Statuses, public ::testing::WithParamInterface<StatusSetUp> {};

TEST_P(EnteringAStatus, SetsUpItsBodyColliderPictureAndTrigger)
{
    const StatusSetUp& s = GetParam();
    Character& h = place(Kind::Human, {0, 40});
    // The first frame takes the human out of its first status by itself; without it that change
    // could come after the one under test.
    frames(1);
    // Plants a trigger that differs from the one under test: Death for most rows, Run for the
    // Death row. Planting Death there would make the stale trigger and the expected one the same.
    h.animator->setTrigger(Character::triggerDeathHash == s.hash ? Character::triggerRunHash : Character::triggerDeathHash);
    h.resetAllSetOne(s.hash);
    EXPECT_EQ(h.characterState, s.status);
    EXPECT_EQ(h.bc2d->enabled(), s.collider);
    EXPECT_EQ(h.rb2d->bodyType(), s.body);
    EXPECT_EQ(h.bodySprite->enabled(), s.shown);
    EXPECT_EQ(h.isPickable, s.pickable);
    EXPECT_EQ(h.animator->triggerSet(s.hash), s.firesTrigger);
    // a stale trigger of another status is cleared
    EXPECT_FALSE(h.animator->triggerSet(Character::triggerDeathHash == s.hash ? Character::triggerRunHash
                                                                              : Character::triggerDeathHash));
}

// Two patterns hold in these rows. The collider is on exactly where the body is not Static, and
// those are also the pickable statuses. The trigger fires exactly where the picture is shown, so
// Death and ZRevival fire one although they have no collider. Zombie statuses are entered on a
// human here, which accepts them.
INSTANTIATE_TEST_SUITE_P(
    Table, EnteringAStatus,
    ::testing::Values(StatusSetUp{"Init", Character::triggerInitHash, S::Init, false, BodyType::Static, false, false, false},
                      StatusSetUp{"Run", Character::triggerRunHash, S::Run, true, BodyType::Kinematic, true, true, true},
                      StatusSetUp{"CatchUp", Character::triggerCatchUpHash, S::CatchUp, false, BodyType::Static, false, false,
                            false},
                      StatusSetUp{"FallFree", Character::triggerFallFreeHash, S::FallFree, true, BodyType::Dynamic, true, true,
                            true},
                      StatusSetUp{"Death", Character::triggerDeathHash, S::Death, false, BodyType::Static, true, false, true},
                      StatusSetUp{"ZInit", Character::triggerZInitHash, S::ZInit, false, BodyType::Static, false, false, false},
                      StatusSetUp{"ZRevival", Character::triggerZRevival, S::ZRevival, false, BodyType::Static, true, false,
                            true},
                      StatusSetUp{"ZWalk", Character::triggerZWalkHash, S::ZWalk, true, BodyType::Kinematic, true, true, true},
                      StatusSetUp{"ZCatchUp", Character::triggerZCatchUpHash, S::ZCatchUp, false, BodyType::Static, false,
                            false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Statuses, AnAnimalIgnoresAStatusOutsideItsList)
{
    Character& a = place(Kind::Animal, {0, 40});
    frames(1);
    // The refused status leaves the animal as it was, still in FallFree from its first frame,
    // while the grab that follows is in its list and is taken at once.
    a.resetAllSetOne(Character::triggerZWalkHash);
    EXPECT_EQ(a.characterState, S::FallFree);
    a.resetAllSetOne(Character::triggerAGrab);
    EXPECT_EQ(a.characterState, S::ACatchUp);
    EXPECT_FALSE(a.isPickable);
}

TEST_F(Statuses, DensityExactlyAtTheScareLimitDoesNotScareARunningHuman)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    // Being scared takes a density strictly above the limit, so equality keeps the human running.
    // witnessClra then holds the sampled value itself, 0.26.
    densityAt(h, Character::SCARED_DENSITY);
    frames(1);
    EXPECT_EQ(h.characterState, S::Run);
    densityAt(h, 0.26f);
    frames(1);
    EXPECT_EQ(h.characterState, S::RunScream);
    EXPECT_FLOAT_EQ(h.witnessClra, 0.26f);
}

TEST_F(Statuses, AScreamingHumanCalmsAtExactlyTheCalmLimitOnceItsScreamHasPlayed)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    densityAt(h, 0.5f);
    frames(1);
    ASSERT_EQ(h.characterState, S::RunScream);
    frames(30);
    EXPECT_EQ(h.characterState, S::RunScream);
    // Fills the whole grid, so the human reads the same density wherever its run takes it. Staying
    // scared here and calming at the exact limit below shows that calming includes equality,
    // unlike scaring.
    grid.density.assign(grid.density.size(), Character::CALM_DENSITY + 0.001f);
    frames(10);
    EXPECT_EQ(h.characterState, S::RunScream); // just above the limit: still scared
    grid.density.assign(grid.density.size(), Character::CALM_DENSITY);
    EXPECT_TRUE(runUntil(h, S::Run, 30));

    // scared again, it calms only once its scream (a quarter of a second) has played
    grid.density.assign(grid.density.size(), 0.5f);
    frames(1);
    ASSERT_EQ(h.characterState, S::RunScream);
    // Puts the scream back to its beginning, so that the five frames below fall within it. The
    // density is already calm by then, which leaves the unfinished scream as the only thing
    // holding the status.
    h.animator->restart(0);
    grid.density.assign(grid.density.size(), Character::CALM_DENSITY);
    frames(5);
    EXPECT_EQ(h.characterState, S::RunScream);
    EXPECT_TRUE(runUntil(h, S::Run, 30));
}

// Unlike the human's scream, the zombie's run has nothing to play out: one frame is enough in each
// direction.
TEST_F(Statuses, AZombieRunsInDenseFluidAndWalksWhenItCalms)
{
    Character& z = standing(Kind::Zombie, 30, S::ZWalk);
    grid.density.assign(grid.density.size(), 0.3f);
    frames(1);
    EXPECT_EQ(z.characterState, S::ZRun);
    grid.density.assign(grid.density.size(), Character::CALM_DENSITY);
    frames(1);
    EXPECT_EQ(z.characterState, S::ZWalk);
}

TEST_F(Statuses, AboveTheGridTheSampleGrowsWithTheRow)
{
    // Above the top row there is no cell to read, so the sample is computed from the row number:
    // row 300, if past GRID_NY, would give 0.01 * 300 + 0.01 = 3.01. Height alone thus makes the
    // density rise.
    Character& h = place(Kind::Human, {0, TOP.y + 100});
    frames(2);
    EXPECT_GE(h.jfl, GRID_NY);
    EXPECT_FLOAT_EQ(h.witnessClra, 0.01f * static_cast<float>(h.jfl) + 0.01f);
    EXPECT_GE(h.witnessClra, 0.01f * GRID_NY + 0.01f);
}

TEST_F(Statuses, ACharacterOffScreenIsFrozenWhileItsBodyKeepsFalling)
{
    surface(-110, -90, GROUND);
    Character& h = place(Kind::Human, {-100, ON_GROUND});
    frames(40); // landed, and its landing has long played
    EXPECT_EQ(h.characterState, S::LandFromFallFree);
    // Landing was still noticed off screen; what waits is the step from landing to running. An
    // unchanged flip time shows that the status's own work is not done either.
    const float flip = h.fLastTimeFlip;
    frames(10);
    EXPECT_EQ(h.characterState, S::LandFromFallFree);
    EXPECT_FLOAT_EQ(h.fLastTimeFlip, flip);

    // Physics goes on regardless of the camera: this one stays in FallFree but has dropped more
    // than one unit from 60.
    Character& faller = place(Kind::Human, {-100, 60});
    frames(30);
    EXPECT_EQ(faller.characterState, S::FallFree);
    EXPECT_LT(faller.transform().position().y, 59);

    // Bringing the camera over the landed human is all it takes for the waiting step to Run to
    // happen.
    camera.transform().setPosition({-100, 0, -10});
    frames(2);
    EXPECT_EQ(h.characterState, S::Run);
}

struct ParachuteCase {
    const char* name;
    // A chance from 0 to 1; the two ends make the outcome certain, so no case depends on luck.
    float percentPara;
    float speed;
    S expected;
    bool drawn;
};

class FallingFast : public Statuses, public ::testing::WithParamInterface<ParachuteCase> {};

TEST_P(FallingFast, DrawsTheParachuteChanceOncePerFall)
{
    Character& h = place(Kind::Human, {0, 100});
    h.percentPara = GetParam().percentPara;
    frames(1);
    // Without gravity the speed stays at the case's figure. Otherwise 18 would grow during the two
    // frames and could cross the limit that the case must stay under.
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({0, -GetParam().speed});
    frames(2);
    EXPECT_EQ(h.characterState, GetParam().expected);
    // The flag is set when the chance is drawn, not when it succeeds: the case with chance 0 at
    // speed 25 keeps falling and still counts as checked, so it gets no second draw in that fall.
    EXPECT_EQ(h.parachuteAlreadyChecked, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Table, FallingFast,
                         ::testing::Values(ParachuteCase{"SlowerThan19NeverDraws", 1, 18, S::FallFree, false},
                                           ParachuteCase{"CertainChanceOpens", 1, 25, S::Parachute, true},
                                           ParachuteCase{"NoChanceKeepsFalling", 0, 25, S::FallFree, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Statuses, AParachuteSlowsTheFallWithItsDrag)
{
    Character& h = place(Kind::Human, {0, 100});
    h.percentPara = 1;
    frames(1);
    h.rb2d->setVelocity({0, -25});
    frames(2);
    ASSERT_EQ(h.characterState, S::Parachute);
    // The drag is accepted anywhere from 0.8 to 1.2, ends included.
    EXPECT_GE(h.rb2d->linearDrag(), 0.8f);
    EXPECT_LE(h.rb2d->linearDrag(), 1.2f);
}

} // namespace

namespace {

struct Unbuilt : CharacterScene {};

// A character only reads what the level built for it: without one of them it stays off and
// says which; a field that has not started yet is clear air.
TEST_F(Unbuilt, ACharacterWithoutItsFluidShipOrCornersStaysOffAndSaysWhich)
{
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and each row can
        // break a different field.
        void (*unset)(Character&);
        const char* error;
    } cases[] = {
        {"no fluid", [](Character& h) { h.fluid = nullptr; }, "has no fluid field (fluid): it stays off"},
        {"no ship", [](Character& h) { h.tPlayer = nullptr; }, "has no ship (tPlayer): it stays off"},
        {"no corner", [](Character& h) { h.tLimitUpRight = nullptr; }, "has no level corners"},
    };
    surface(-80, 80, GROUND);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so an error from an earlier character cannot satisfy this
        // one.
        host::LogCapture log;
        Character& h = place(Kind::Human, {0, ON_GROUND});
        // Must come before the first frame, as the character looks for its parts when it starts.
        c.unset(h);
        frames(30);
        EXPECT_FALSE(h.enabled());
        EXPECT_TRUE(log.containsError(c.error));
        // Clears the spot for the next case; the extra frame lets the removal go through before
        // another character is placed there.
        rt.world().destroy(h.gameObject());
        frames(1);
    }
}

TEST_F(Unbuilt, AFieldThatHasNotStartedIsClearAir)
{
    surface(-80, 80, GROUND);
    // Leaves the vector without cells, so any indexing would be out of range. The sample has to
    // come out as exactly 0 and the human lands and runs as usual.
    grid.density.clear();
    Character& h = place(Kind::Human, {0, ON_GROUND});
    EXPECT_TRUE(runUntil(h, S::Run));
    frames(30);
    EXPECT_EQ(h.witnessClra, 0.0f);
    EXPECT_EQ(h.characterState, S::Run);
}

} // namespace
