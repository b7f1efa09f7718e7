/*
 * Flies a ship in the shared scene a few steps at a time and compares its roll, velocity and
 * position with values worked out by hand. Game state, touches and preferences are set before the
 * frame that reads them, and the ship's own start-up runs in its first frame, so a test that
 * overwrites started values lets a frame pass first. Later cases depend on the order within a
 * step: the speed cap works on the velocity the step began with, and thrust is added after it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "ship_scene.hpp"

namespace {

using host::Vec2;

// The ship's up direction at a roll of `degrees`.
Vec2 upAt(float degrees)
{
    // Positive roll is anticlockwise: 0 degrees gives (0, 1) and 90 gives (-1, 0), so a positive
    // roll thrusts to the left.
    const float r = host::degToRad(degrees);
    return {-std::sin(r), std::cos(r)};
}

// One step of thrust gives the body, of mass 1, up x dt x 5000 x (power + 1) x dt.
Vec2 oneStepOfThrust(float rollDegrees, float power)
{
    // STEP enters twice, once as a factor of the force and once when the force is integrated into
    // speed. With steps of 0.02 s that is 2 units/s at power 0 and 8 at power 3.
    return upAt(rollDegrees) * (ShipScene::STEP * 5000 * (power + 1) * ShipScene::STEP);
}

struct StartUp : ShipScene {};

TEST_F(StartUp, PreparesImagesHookAndCap)
{
    host::prefs().setInt("inputType", 2);
    Ship& ship = makeShip({0, 0}, {0, -12});
    ship.maxSpeed = 500;
    ship.mats.clear();
    ship.GOWholeHook->setActive(true);
    frames(1);
    ASSERT_EQ(ship.mats.size(), Ship::IMAGE_COUNT);
    for (std::size_t i = 0; i < Ship::IMAGE_COUNT; ++i) {
        // Comparing addresses proves that the material is the one the image draws with, so a tint
        // set through mats reaches the screen.
        EXPECT_EQ(ship.mats[i].get(), ship.shipImages[i]->getComponent<host::SpriteRenderer>()->sharedMaterial.get());
        EXPECT_EQ(ship.mats[i]->getColor("_Color"), (host::Color{1, 1, 1, 1}));
        EXPECT_FLOAT_EQ(ship.mats[i]->getFloat("_Intensity"), 1);
    }
    EXPECT_FALSE(ship.GOWholeHook->activeSelf());
    EXPECT_FLOAT_EQ(ship.maxSqrSpeed, 250000);
    EXPECT_EQ(ship.inputType, 2);
    EXPECT_EQ(ship.r2d2, &body(ship));
}

TEST_F(StartUp, ClearsBothBlinkFlags)
{
    // The flags are static and can still be set from an earlier ship, so a new one has to clear
    // them.
    Ship::isCrashing = Ship::isScooping = true;
    makeShip();
    frames(1);
    EXPECT_FALSE(Ship::isCrashing);
    EXPECT_FALSE(Ship::isScooping);
}

struct AnimRateCase {
    float authored;
    float runs;
};

struct AuthoredAnimRate : ShipScene, ::testing::WithParamInterface<AnimRateCase> {};

// A rate of 0 would never advance the roll image and a negative one would run it backwards; both
// become 0.1, while 2 stays 2.
TEST_P(AuthoredAnimRate, OfZeroOrLessRunsAsATenth)
{
    Ship& ship = makeShip();
    ship.stepAnimMultip = GetParam().authored;
    frames(1);
    EXPECT_FLOAT_EQ(ship.stepAnimMultip, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Rates, AuthoredAnimRate,
                         ::testing::Values(AnimRateCase{0, 0.1f}, AnimRateCase{-3, 0.1f}, AnimRateCase{2, 2}));

struct TopCase {
    int level;
    float topY;
};

struct FlightAreaTop : ShipScene, ::testing::WithParamInterface<TopCase> {};

TEST_P(FlightAreaTop, IsLowerOnTheFirstTwoLevels)
{
    host::prefs().setInt("currentLevel", GetParam().level);
    // The z of 7 shows whether the marker was rewritten: levels 0 and 1 put it at z 0, later
    // levels leave it alone.
    limitUp.transform().setPosition({TOP.x, TOP.y, 7});
    makeShip();
    frames(1);
    EXPECT_EQ(limitUp.transform().position(), (host::Vec3{TOP.x, GetParam().topY, GetParam().level < 2 ? 0.0f : 7.0f}));
}

// Level 2 is the first to keep the full height; level 0 loses 235 units and level 1 loses 500.
INSTANTIATE_TEST_SUITE_P(Levels, FlightAreaTop,
                         ::testing::Values(TopCase{0, ShipScene::TOP.y - 235}, TopCase{1, ShipScene::TOP.y - 500},
                                           TopCase{2, ShipScene::TOP.y},
                                           TopCase{29, ShipScene::TOP.y}));

TEST_F(StartUp, WithoutItsFlightAreaTheShipLogsAndStays)
{
    host::LogCapture log;
    rt.world().destroy(limitUp);
    frames(1);
    Ship& ship = makeShip({0, 0}, {10, 0});
    frames(2);
    EXPECT_TRUE(log.containsError("LimitUpRightShip"));
    EXPECT_FALSE(ship.enabled());
}

struct Steering : ShipScene {};

struct TouchCase {
    float x; // pixels from the left of a 540-pixel screen
    float roll;
};

struct TouchSide : ShipScene, ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSide, AimsTheRollAndThrustsAlongTheShipsUp)
{
    Ship& ship = makeShip();
    touch({GetParam().x, 400});
    frames(1);
    EXPECT_FLOAT_EQ(ship.targetRotation, GetParam().roll);
    // blended a fifth of the way in a step, then relaxed a hair
    const float roll = GetParam().roll * 0.2f * (1 - 0.005f * STEP);
    EXPECT_NEAR(ship.v3Current.z, roll, 1e-4f);
    const Vec2 v = body(ship).velocity();
    // Thrust follows the roll as blended, before the slight relaxation, so the factor 0.2 stands
    // here alone.
    const Vec2 expected = oneStepOfThrust(GetParam().roll * 0.2f, ship.power);
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
}

// The middle column belongs to the left half: only a touch strictly right of it rolls right.
INSTANTIATE_TEST_SUITE_P(Halves, TouchSide,
                         ::testing::Values(TouchCase{0, ShipScene::ATTACK_ANGLE}, TouchCase{270, ShipScene::ATTACK_ANGLE},
                                           TouchCase{270.5f, -ShipScene::ATTACK_ANGLE},
                                           TouchCase{539, -ShipScene::ATTACK_ANGLE}));

TEST_F(Steering, TwoFingersLevelTheShipAndDampOnlyHorizontalSpeed)
{
    Ship& ship = makeShip({0, 0}, {100, -50});
    // At x 500 one finger would roll the ship right; the second finger overrides the side and aims
    // for 0.
    touch({500, 400}, 2);
    frames(1);
    EXPECT_FLOAT_EQ(ship.targetRotation, 0);
    const Vec2 thrust = oneStepOfThrust(0, ship.power);
    // With steps of 0.02 s the factor is 0.96, so 100 drops to 96, while the vertical speed only
    // gains the thrust.
    EXPECT_NEAR(body(ship).velocity().x, 100 * (1 - 2 * STEP), 1e-3f);
    EXPECT_NEAR(body(ship).velocity().y, -50 + thrust.y, 1e-3f);
}

TEST_F(Steering, PowerAddsToTheThrust)
{
    Ship& ship = makeShip();
    ship.power = 3;
    touch({0, 0}, 2);
    frames(1);
    EXPECT_NEAR(body(ship).velocity().y, oneStepOfThrust(0, 3).y, 1e-3f);
}

TEST_F(Steering, NoTouchOrNoPlayMeansNoThrust)
{
    Ship& ship = makeShip();
    frames(1);
    LevelController::gameState = GameState::waitStart;
    touch({0, 0});
    frames(1);
    EXPECT_EQ(body(ship).velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(ship.targetRotation, 0);
}

TEST_F(Steering, RollImageStepsAtTheAnimationRateAndRestartsOnANewDirection)
{
    Ship& ship = makeShip();
    touch({0, 0});
    frames(10);
    EXPECT_FLOAT_EQ(ship.directionRotZ, 1);
    EXPECT_NEAR(ship.cumulRotZ, 10 * STEP * ship.stepAnimMultip, 1e-5f);

    ship.v3Current.z = -5; // rolled the other way, and levelling
    touch({0, 0}, 2);
    frames(1);
    EXPECT_FLOAT_EQ(ship.directionRotZ, -1);
    // One step's worth below zero: the ten steps gathered the other way are dropped, not counted
    // down from.
    EXPECT_NEAR(ship.cumulRotZ, -STEP * ship.stepAnimMultip, 1e-5f);
}

TEST_F(Steering, WithinATenthOfADegreeTheRollImageIsUpright)
{
    Ship& ship = makeShip();
    // Two fingers keep the ship steered; without a touch the image value would decay instead of
    // being set to 0.
    touch({0, 0}, 2);
    ship.cumulRotZ = 1.2f;
    frames(1);
    EXPECT_FLOAT_EQ(ship.directionRotZ, 0);
    EXPECT_FLOAT_EQ(ship.cumulRotZ, 0);
}

TEST_F(Steering, WithoutATouchTheRollSettlesAndItsImageDecaysFast)
{
    Ship& ship = makeShip();
    frames(1);
    ship.v3Current.z = 20;
    ship.cumulRotZ = 2.5f;
    frames(1);
    // With steps of 0.02 s the roll keeps 0.9 of itself and goes from 20 to 18, while the image
    // value keeps only 0.2 and goes from 2.5 to 0.5.
    EXPECT_NEAR(ship.v3Current.z, 20 * (1 - 5 * STEP), 1e-4f);
    EXPECT_NEAR(ship.transform().rotation(), 20 * (1 - 5 * STEP), 1e-3f);
    EXPECT_NEAR(ship.cumulRotZ, 2.5f * 10 * STEP, 1e-5f);
}

struct FlyAway : ShipScene {
    FlyAway() { LevelController::gameState = GameState::waitDebriefStart; }
};

TEST_F(FlyAway, RisesStraightWithoutThePowerFactor)
{
    Ship& ship = makeShip({0, 0}, {60, 0});
    ship.power = 3;
    frames(1);
    // The sideways speed of 60 is dropped outright rather than damped, and power 3 must leave no
    // trace in the rise: 4 units/s with steps of 0.02 s, not 16.
    EXPECT_FLOAT_EQ(body(ship).velocity().x, 0);
    EXPECT_NEAR(body(ship).velocity().y, STEP * 10000 * STEP, 1e-3f);
    EXPECT_FLOAT_EQ(ship.targetRotation, 0);
}

struct UpperBoundCase {
    GameState state;
    bool held;
};

struct UpperBound : ShipScene, ::testing::WithParamInterface<UpperBoundCase> {};

TEST_P(UpperBound, HoldsTheShipDownOnlyInPlay)
{
    LevelController::gameState = GetParam().state;
    Ship& ship = makeShip({0, TOP.y + 5}, {0, 40});
    frames(1);
    if (GetParam().held) {
        EXPECT_FLOAT_EQ(ship.transform().position().y, TOP.y);
        EXPECT_FLOAT_EQ(body(ship).velocity().y, 0);
    } else {
        EXPECT_GT(ship.transform().position().y, TOP.y + 5);
        // At least 40 rather than equal, since the fly-away state adds its own thrust.
        EXPECT_GE(body(ship).velocity().y, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(States, UpperBound,
                         ::testing::Values(UpperBoundCase{GameState::Playing, true},
                                           UpperBoundCase{GameState::waitStart, false},
                                           UpperBoundCase{GameState::Pause, false},
                                           UpperBoundCase{GameState::waitDebriefStart, false},
                                           UpperBoundCase{GameState::waitEndFade, false}));

struct LowerBoundCase {
    GameState state;
    float fall; // units/s downwards
    // What eng.hitCount must read after the step: 2 for a crash, 0 for an impact at or below the
    // limit.
    int hits;
};

struct LowerBound : ShipScene, ::testing::WithParamInterface<LowerBoundCase> {};

TEST_P(LowerBound, ClampsTheShipAndJudgesTheImpactInEveryState)
{
    LevelController::gameState = GetParam().state;
    Ship& ship = makeShip({20, LOW.y - 3}, {30, -GetParam().fall});
    frames(1);
    EXPECT_EQ(eng.hitCount, GetParam().hits);
    EXPECT_FLOAT_EQ(ship.witnessChoc, GetParam().fall);
    // only the fly-away thrust moves it on within the step
    EXPECT_NEAR(ship.transform().position().y, LOW.y, 0.1f);
    EXPECT_FLOAT_EQ(body(ship).velocity().x, 0);
    EXPECT_FLOAT_EQ(ship.transform().position().x, 20);
}

// The last case falls at exactly CRASH_LIMIT and is not a crash: the speed has to exceed the
// limit.
INSTANTIATE_TEST_SUITE_P(States, LowerBound,
                         ::testing::Values(LowerBoundCase{GameState::waitStart, 200, 2},
                                           LowerBoundCase{GameState::Playing, 200, 2},
                                           LowerBoundCase{GameState::Pause, 200, 2},
                                           LowerBoundCase{GameState::waitDebriefStart, 200, 2},
                                           LowerBoundCase{GameState::Playing, 40, 0},
                                           LowerBoundCase{GameState::Playing, ShipScene::CRASH_LIMIT, 0}));

struct SideCase {
    float x;
    float vx;
    float heldAt;
};

struct SideBound : ShipScene, ::testing::WithParamInterface<SideCase> {};

TEST_P(SideBound, StopsSidewaysMotionAndKeepsVertical)
{
    Ship& ship = makeShip({GetParam().x, 0}, {GetParam().vx, -20});
    frames(1);
    EXPECT_FLOAT_EQ(ship.transform().position().x, GetParam().heldAt);
    EXPECT_FLOAT_EQ(body(ship).velocity().x, 0);
    EXPECT_FLOAT_EQ(body(ship).velocity().y, -20);
}

// The third ship is already heading back inside, yet it is put on the bound and stopped like the
// others.
INSTANTIATE_TEST_SUITE_P(Sides, SideBound,
                         ::testing::Values(SideCase{ShipScene::LOW.x - 4, -50, ShipScene::LOW.x},
                                           SideCase{ShipScene::TOP.x + 4, 50, ShipScene::TOP.x},
                                           SideCase{ShipScene::TOP.x + 4, -50, ShipScene::TOP.x}));

TEST_F(SideBound, PinnedByARockTheLevelRunsOutOfTime)
{
    eng.scoreTimeInSec = 40;
    Ship& ship = makeShip({0, 0}, {-50, 0});
    frames(1);
    ship.rockCollision = true;
    frames(1);
    EXPECT_FLOAT_EQ(eng.scoreTimeInSec, 40); // touching the rock alone does nothing
    ship.transform().setPosition({LOW.x - 1, 0});
    frames(1);
    // Both conditions together, the rock flag and a ship beyond the side, drop the remaining time
    // from 40 straight to -1.
    EXPECT_FLOAT_EQ(eng.scoreTimeInSec, -1);
}

struct SpeedCap : ShipScene {};

TEST_F(SpeedCap, SetsTheLengthToExactlyMaxSpeedAlongTheStartingVelocity)
{
    Ship& ship = makeShip({0, 0}, {600, 800});
    frames(1);
    // The start speed is 1000 and the cap 800, so both parts are scaled by 0.8 and the direction
    // is kept.
    EXPECT_NEAR(body(ship).velocity().x, 480, 1e-3f);
    EXPECT_NEAR(body(ship).velocity().y, 640, 1e-3f);
}

TEST_F(SpeedCap, ThatStepsThrustIsAddedAfterwards)
{
    Ship& ship = makeShip({0, 0}, {0, -900});
    touch({0, 0}, 2);
    frames(1);
    // Capping comes first, so the thrust is not cut and the ship may end the step a little off
    // 800.
    EXPECT_NEAR(body(ship).velocity().y, -800 + oneStepOfThrust(0, ship.power).y, 1e-3f);
}

TEST_F(SpeedCap, ReplacesTheTwoFingerDampingOfItsStep)
{
    Ship& ship = makeShip({0, 0}, {600, 800});
    touch({0, 0}, 2);
    frames(1);
    // Damping by 0.96 before the cap would give about 467 and after it about 461; 480 shows that
    // the cap starts again from the undamped velocity.
    EXPECT_NEAR(body(ship).velocity().x, 480, 1e-3f);
    EXPECT_NEAR(body(ship).velocity().y, 640 + oneStepOfThrust(0, ship.power).y, 1e-3f);
}

TEST_F(SpeedCap, ASlowerShipKeepsWhatTheStepMadeOfIt)
{
    Ship& ship = makeShip({0, 0}, {0, 700});
    touch({0, 0}, 2);
    frames(1);
    EXPECT_NEAR(body(ship).velocity().y, 700 + oneStepOfThrust(0, ship.power).y, 1e-3f);
}

} // namespace
