/*
 * Checks how characters move by themselves: along a surface, off its edge, through the air and
 * against the side of the level. Tests bring a character to its walking state, overwrite its
 * range, velocity or surroundings by hand, and run a few frames. Expected positions and speeds are
 * worked out from STEP, the length of one step, and from the character's own fields.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "character_scene.hpp"

namespace {

using S = CharacterState;


struct Motion : CharacterScene {
    Character& standing(Kind kind, float x, S walking)
    {
        surface(-80, 80, GROUND);
        Character& h = place(kind, {x, ON_GROUND});
        EXPECT_TRUE(runUntil(h, walking));
        return h;
    }
};

// The range is overwritten with a slope from (-20, 0) to (40, 12), so the height follows from x:
// at x = 25 it is 12 * 45 / 60 = 9.
TEST_F(Motion, AWalkerFollowsTheLineOfItsSurface)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    h.xmin = -20;
    h.xmax = 40;
    h.ydiagmin = 0;
    h.ydiagmax = 12;
    frames(10);
    const host::Vec3 p = h.transform().position();
    EXPECT_LT(p.x, 30); // towards the ship
    EXPECT_NEAR(p.y, 12 * (p.x + 20) / 60, 1e-4f);
}

// Both ends at x = 10 would make the slope formula divide by zero, so the height must come
// straight from the ends. The character is also pulled from about 30 to 10.
TEST_F(Motion, ARangeOfZeroWidthIsFlatAtItsHeight)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    h.xmin = h.xmax = 10;
    h.ydiagmin = h.ydiagmax = 3;
    frames(3);
    const host::Vec3 p = h.transform().position();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 3);
}

TEST_F(Motion, AHumanUnderTheShipStandsStillInItsRunAndCanBeTaken)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    ship.transform().setPosition({30.3f, 120});
    // Read after the walk has begun, as the character may already have left x = 30.
    const float x = h.transform().position().x;
    frames(5);
    EXPECT_FLOAT_EQ(h.transform().position().x, x);
    EXPECT_EQ(h.characterState, S::Run);
    EXPECT_TRUE(h.isPickable);
}

TEST_F(Motion, TheWalkingPaceFollowsTheAnimationSpeed)
{
    Character& z = standing(Kind::Zombie, 30, S::ZWalk);
    const float x = z.transform().position().x;
    frames(10);
    const float moved = std::abs(z.transform().position().x - x);
    // ZWalk's state plays at half speed; one frame of the ten may have had no step
    EXPECT_GE(moved, z.speed * 1.5f * 0.5f * STEP * 9 - 1e-3f);
    EXPECT_LE(moved, z.speed * 1.5f * 0.5f * STEP * 11 + 1e-3f);
}

// No surface lies under it at y = 60, so it has no range to walk along and must keep its exact
// position, height included.
TEST_F(Motion, ACharacterThatHasNotLandedStandsStillWhenRunning)
{
    Character& h = place(Kind::Human, {30, 60});
    frames(1);
    h.resetAllSetOne(Character::triggerRunHash);
    frames(5);
    EXPECT_EQ(h.transform().position(), (host::Vec3{30, 60, 0}));
}

// The two vertical speeds lie just either side of the state's limit: about -0.5 for Run and ZWalk,
// about -0.05 for RunScream and ZRun.
struct FallOff {
    const char* name;
    Kind kind;
    int hash;
    float density;
    float keeps, falls;
    S fallStatus;
};

class WalkingOffAnEdge : public Motion, public ::testing::WithParamInterface<FallOff> {};

TEST_P(WalkingOffAnEdge, FallsOnlyBelowItsStatusLimit)
{
    const FallOff& c = GetParam();
    Character& h = standing(c.kind, 30, c.kind == Kind::Zombie ? S::ZWalk : S::Run);
    // Fills the whole fluid grid, so the scared states keep their cause wherever the character
    // stands.
    grid.density.assign(grid.density.size(), c.density);
    h.resetAllSetOne(c.hash);
    const S walking = h.characterState;
    // The vertical speed is set by hand in place of a real edge, which keeps the test close to the
    // limit.
    h.rb2d->setVelocity({0, c.keeps});
    frames(1);
    EXPECT_EQ(h.characterState, walking);
    h.rb2d->setVelocity({0, c.falls});
    frames(1);
    EXPECT_EQ(h.characterState, c.fallStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WalkingOffAnEdge,
    ::testing::Values(FallOff{"Run", Kind::Human, Character::triggerRunHash, 0, -0.45f, -0.55f, S::FallFree},
                      FallOff{"RunScream", Kind::Human, Character::triggerRunScreamHash, 0.5f, -0.04f, -0.06f,
                              S::FallFree},
                      FallOff{"ZWalk", Kind::Zombie, Character::triggerZWalkHash, 0, -0.45f, -0.55f, S::ZFallFree},
                      FallOff{"ZRun", Kind::Zombie, Character::triggerZRunHash, 0.5f, -0.04f, -0.06f, S::ZFallFree}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Motion, AThrownCharacterBeyondTheSideIsPutBackOnIt)
{
    camera.orthographicSize = 300; // the side in view: off-screen characters are frozen
    Character& h = place(Kind::Human, {0, 60});
    frames(1);
    h.rb2d->setGravityScale(0);
    // One and a half units past the side; a single frame must bring it back and stop its sideways
    // speed.
    h.rb2d->setPosition({TOP.x + 1.5f, 60});
    h.rb2d->setVelocity({30, 0});
    frames(1);
    EXPECT_FLOAT_EQ(h.rb2d->position().x, TOP.x);
    EXPECT_FLOAT_EQ(h.rb2d->velocity().x, 0);
}

TEST_F(Motion, AFallingCharacterLosesItsSidewaysSpeedGradually)
{
    Character& h = place(Kind::Human, {0, 60});
    frames(1);
    h.rb2d->setGravityScale(0);
    h.rb2d->setVelocity({30, 0});
    frames(1);
    // One step takes away the share 0.75 * STEP of the sideways speed, so it fades out instead of
    // stopping at once.
    EXPECT_NEAR(h.rb2d->velocity().x, 30 * (1 - 0.75f * STEP), 1e-3f);
}

TEST_F(Motion, ARunnerAtTheEndOfItsRangeAsksForHelpOnlyWhenAlone)
{
    Character& h = standing(Kind::Human, 30, S::Run);
    ship.transform().setPosition({100, 120}); // it runs for the ship, against the end at 80
    h.humanInteraction = true;
    // Longer than the 100 frames allowed for the call for help below, so its absence here is due
    // to the contact flag.
    frames(150);
    EXPECT_FLOAT_EQ(h.transform().position().x, 80);
    EXPECT_EQ(h.characterState, S::Run);
    h.humanInteraction = false;
    EXPECT_TRUE(runUntil(h, S::Help, 100));
    // Asking for help is temporary: the runner goes back to Run by itself.
    EXPECT_TRUE(runUntil(h, S::Run, 100));
}

} // namespace
