/*
 * Checks how rocks pick their layer, move, wrap around the level and change to their stained
 * image. The fixture places a rock from a template and gives it a motion and the level's two
 * limits before any frame runs. Tests then step frames or send messages by name and read back
 * position, layer and active images. The last test covers the rock inside a ground piece, which
 * has no images to switch.
 */
#include <gtest/gtest.h>

#include "population_scene.hpp"
#include "scenes/ground_templates.hpp"

namespace {

using host::Vec3;

constexpr float X0 = PopulationScene::LOW.x, X1 = PopulationScene::TOP.x;
// At 10 units a second and 0.02 s a step, this is 0.2 units.
constexpr float STEP_MOVE = Rock::SPEED * host::Time::fixedStep;
constexpr float Y = 30;

struct Rocks : PopulationScene {
    Rock& rock(RockMotion type, float x, const host::Template& objectTemplate = templates().Rock1)
    {
        Rock& r = place<Rock>(objectTemplate, {x, Y});
        // The motion must be known before the first frame, when the rock takes its layer from it.
        r.typeRock = type;
        r.tLimitDownLeft = &limitDown.transform();
        r.tLimitUpRight = &limitUp.transform();
        return r;
    }
};

struct RockStart {
    RockMotion type;
    int layer;
};

struct RockStarts : Rocks, ::testing::WithParamInterface<RockStart> {};

TEST_P(RockStarts, CleanOnTheLayerOfItsMotion)
{
    for (const host::Template* objectTemplate : {&templates().Rock1, &templates().Rock2, &templates().Rock3}) {
        Rock& r = rock(GetParam().type, 0, *objectTemplate);
        // The layer is read only after a frame.
        frames(1);
        EXPECT_EQ(r.gameObject().layer(), GetParam().layer) << objectTemplate->name;
        EXPECT_TRUE(r.normalRock->activeSelf());
        EXPECT_FALSE(r.bloodyRock->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RockStarts,
                         ::testing::Values(RockStart{RockMotion::IMMOBILE, layers::WALKING_SURFACES},
                                           RockStart{RockMotion::LEFT, layers::MOVING_ROCKS},
                                           RockStart{RockMotion::RIGHT, layers::MOVING_ROCKS}));

// Start and expected x after a single step.
struct RockStep {
    RockMotion type;
    float from, to;
};

struct RockSteps : Rocks, ::testing::WithParamInterface<RockStep> {};

TEST_P(RockSteps, FirstStepMovesOrWrapsAroundTheLevel)
{
    Rock& r = rock(GetParam().type, GetParam().from);
    frames(1);
    EXPECT_FLOAT_EQ(r.transform().position().x, GetParam().to);
    EXPECT_FLOAT_EQ(r.transform().position().y, Y);
}

// The limits are at -114 and 114, and a rock wraps 18 units beyond them. Moving right from 132 it
// lands on -132 exactly, with no step added. Moving left from 132 it only goes to 131.8, so the
// wrap depends on direction as well as place.
INSTANTIATE_TEST_SUITE_P(
    Motion, RockSteps,
    ::testing::Values(RockStep{RockMotion::IMMOBILE, 0, 0}, RockStep{RockMotion::RIGHT, 0, STEP_MOVE},
                      RockStep{RockMotion::LEFT, 0, -STEP_MOVE},
                      // leaving one side, it comes back from the other
                      RockStep{RockMotion::RIGHT, X1 + 18, X0 - 18}, RockStep{RockMotion::LEFT, X0 - 18, X1 + 18},
                      // coming in from the far side it just moves on
                      RockStep{RockMotion::LEFT, X1 + 18, X1 + 18 - STEP_MOVE},
                      RockStep{RockMotion::RIGHT, X0 - 18, X0 - 18 + STEP_MOVE}));

TEST_F(Rocks, AMovingRockCrossesTheLevelAtTenUnitsASecond)
{
    Rock& r = rock(RockMotion::RIGHT, 0);
    frames(50);
    // The tolerance covers rounding summed over 50 steps, which together make one second.
    EXPECT_NEAR(r.transform().position().x, 10, 1e-3);
}

TEST_F(Rocks, BloodedShowsTheStainedImageForGood)
{
    Rock& r = rock(RockMotion::IMMOBILE, 0);
    frames(1);
    // The second round shows that the message sets the stained image and does not toggle it.
    for (int i = 0; i < 2; ++i) {
        r.gameObject().sendMessage("msgBlooded");
        EXPECT_TRUE(r.bloodyRock->activeSelf());
        EXPECT_FALSE(r.normalRock->activeSelf());
    }
    // A name the rock does not handle must leave its images as they are.
    r.gameObject().sendMessage("msgSomethingElse");
    frames(1);
    EXPECT_TRUE(r.bloodyRock->activeSelf());
    EXPECT_FALSE(r.normalRock->activeSelf());
}

TEST_F(Rocks, AGroundPiecesWalkingRockHasNoImagesAndStaysALandingSurface)
{
    host::GameObject& piece = rt.world().instantiate(scenes::groundTemplates().Middle1, {0, 0});
    Rock& walk = *piece.findChild("collWallHuman")->getComponent<Rock>();
    frames(1);
    // With no images to switch, the message must still pass without harm, and the layer and
    // position stay as they were.
    walk.gameObject().sendMessage("msgBlooded");
    frames(1);
    EXPECT_EQ(walk.gameObject().layer(), layers::WALKING_SURFACES);
    EXPECT_EQ(walk.gameObject().transform().position(), (Vec3{0, 0}));
}

} // namespace
