/*
 * Checks which one of the ship's pictures shows and how the blink tints it. The picture depends on
 * the grounded state, the thrust and the rounded roll, with half-second delays between the
 * settled, relax and upright ones; frame counts just under and over 25 bracket those delays at
 * 0.02 s a step. The blink runs on static flags plus timers on the ship, and its colour and
 * intensity are read back from the upright image's material.
 */
#include <gtest/gtest.h>

#include "ship/blink.hpp"
#include "ship_scene.hpp"

namespace {

struct ShipImage : ShipScene {
    Ship& ship = makeShip();

    ShipImage() { frames(1); }

    // The one image showing; null if none or several are.
    host::GameObject* shown() const
    {
        host::GameObject* found = nullptr;
        int count = 0;
        for (host::GameObject* image : ship.shipImages) count += take(image, found);
        count += take(ship.ShipRelax, found);
        count += take(ship.ShipGrounded, found);
        // Two active images give null as well, so comparing with shown() also proves that the
        // others are off.
        return count == 1 ? found : nullptr;
    }

    static int take(host::GameObject* image, host::GameObject*& found)
    {
        if (!image->activeSelf()) return 0;
        found = image;
        return 1;
    }

    // A frame of the image choice alone: no physics step runs at time scale 0.
    void frameWithoutStep()
    {
        host::Time::setTimeScale(0);
        frames(1);
        // Put back to 1, or the frames after this would run without physics as well.
        host::Time::setTimeScale(1);
    }
};

struct RollCase {
    float cumulRotZ;
    int image;
};

struct RollImage : ShipImage, ::testing::WithParamInterface<RollCase> {};

// The value is rounded, held to -3 to 3 and offset by 3: 2.5 rounds to 2 and shows 5, -1.6 rounds
// to -2 and shows 1, 3.5 rounds to 4 and is held at 6.
TEST_P(RollImage, IsTheRoundedRollHalvesToEvenClampedToTheSevenImages)
{
    ship.cumulRotZ = GetParam().cumulRotZ;
    ship.isGrounded = false;
    ship.lapsGrounded = 0;
    // A physics step without a touch would decay cumulRotZ before the image is chosen.
    frameWithoutStep();
    EXPECT_EQ(shown(), ship.shipImages[GetParam().image]);
}

INSTANTIATE_TEST_SUITE_P(Rolls, RollImage,
                         ::testing::Values(RollCase{0.5f, 3}, RollCase{-0.5f, 3}, RollCase{1.5f, 5}, RollCase{2.5f, 5},
                                           RollCase{-2.5f, 1}, RollCase{-1.6f, 1}, RollCase{3.5f, 6}, RollCase{-3.5f, 0},
                                           RollCase{3.6f, 6}, RollCase{-40, 0}, RollCase{1e9f, 6}, RollCase{-1e9f, 0}));

TEST_F(ShipImage, ThrustingUprightShowsTheRelaxImage)
{
    touch({0, 0}, 2);
    frames(3);
    EXPECT_EQ(shown(), ship.ShipRelax);
}

TEST_F(ShipImage, AfterThrustingThePlainUprightImageReturnsInHalfASecond)
{
    touch({0, 0}, 2);
    frames(5);
    release();
    frames(23); // still rising from the thrust
    EXPECT_EQ(shown(), ship.ShipRelax);
    frames(2);
    EXPECT_EQ(shown(), ship.shipImages[Ship::UPRIGHT_IMAGE]);
}

TEST_F(ShipImage, LiftedOffTheGroundTheSettledImageStaysHalfASecond)
{
    body(ship).setVelocity({0, 30});
    frames(23);
    EXPECT_EQ(shown(), ship.ShipGrounded);
    frames(3);
    EXPECT_EQ(shown(), ship.shipImages[Ship::UPRIGHT_IMAGE]);
}

TEST_F(ShipImage, AfterTouchDownRelaxStaysHalfASecondThenTheSettledImage)
{
    body(ship).setVelocity({0, 30});
    frames(30);
    // Stopping the body is all that this test does to land; it builds no ground.
    body(ship).setVelocity({});
    frames(24);
    EXPECT_EQ(shown(), ship.ShipRelax);
    frames(2);
    EXPECT_EQ(shown(), ship.ShipGrounded);
}

TEST_F(ShipImage, AtRestFromTheStartTheSettledImageShows)
{
    EXPECT_TRUE(ship.isGrounded);
    EXPECT_EQ(shown(), ship.ShipGrounded);
}

// The tints as the player sees them, written out: a wrong colour in the code fails here.
constexpr host::Color CRASH_RED{1, 0, 0, 1}, PLAIN_WHITE{1, 1, 1, 1}, PICK_UP_BLUE{0.7f, 0.88f, 1, 1};

struct ShipBlink : ShipImage {
    const host::Material& current() { return *ship.mats[Ship::UPRIGHT_IMAGE]; }
};

TEST_F(ShipBlink, CrashIsRedBrightenedByTheEjectionSeverity)
{
    Ship::isCrashing = true;
    Ship::percentEject = 0.5f;
    ship.lapsBlink = 0.2f;
    ship.lapsBlinkSpeed = 0.4f;
    frames(1);
    EXPECT_FLOAT_EQ(ship.lapsBlink, 0.2f - STEP * 0.4f);
    EXPECT_EQ(current().getColor("_Color"), CRASH_RED);
    EXPECT_FLOAT_EQ(current().getFloat("_Intensity"), 1 + 4 * 0.5f);
}

TEST_F(ShipBlink, PickUpFlashesPaleBlueAndDimsOverItsLastTenthOfASecond)
{
    ship.startScoopBlink();
    // Set after startScoopBlink, which sets this timer itself. A step of 0.02 s leaves 0.04, which
    // is 0.4 of the last tenth, hence the intensity of 1.32 below.
    ship.lapsBlink = 0.06f;
    frames(1);
    EXPECT_EQ(current().getColor("_Color"), PICK_UP_BLUE);
    EXPECT_NEAR(current().getFloat("_Intensity"), 1 + 0.8f * 0.4f, 1e-5f);
}

TEST(ScoopFlash, AtItsPeakTheShipsOwnPictureShowsThrough)
{
    // every channel of the picture is kept, and at most doubled: a flash, not a silhouette
    const host::Color c = ship::SCOOP;
    const float k = 1 + ship::SCOOP_PEAK;
    // With the pick-up blue and a peak of 0.8 the products run from 0.7 x 1.8 = 1.26 up to 1.8.
    for (float channel : {c.r, c.g, c.b}) {
        EXPECT_GE(channel * k, 1.0f);
        EXPECT_LE(channel * k, 2.0f);
    }
}

TEST_F(ShipBlink, EndingClearsBothFlagsAndWhitensTheCurrentImage)
{
    Ship::isCrashing = Ship::isScooping = true;
    // Less than one step is left, so the timer would pass below 0; it must stop at exactly 0.
    ship.lapsBlink = 0.01f;
    ship.lapsBlinkSpeed = 1;
    ship.lapsFreqBlink = 0.05f;
    ship.mats[Ship::UPRIGHT_IMAGE]->setColor("_Color", ship::RED);
    frames(1);
    EXPECT_FALSE(Ship::isCrashing);
    EXPECT_FALSE(Ship::isScooping);
    EXPECT_FLOAT_EQ(ship.lapsBlink, 0);
    EXPECT_FLOAT_EQ(ship.lapsFreqBlink, 0);
    EXPECT_EQ(current().getColor("_Color"), PLAIN_WHITE);
    EXPECT_FLOAT_EQ(current().getFloat("_Intensity"), 1);
}

TEST_F(ShipBlink, PickUpDuringACrashBlinkKeepsRedWithThePickUpsTimer)
{
    ship.oldR2D2Vely = -2 * CRASH_LIMIT;
    ship.Crash();
    // Both blinks are now under way: red wins the colour, while the timer and its speed are those
    // of the pick-up.
    ship.startScoopBlink();
    frames(1);
    EXPECT_EQ(current().getColor("_Color"), CRASH_RED);
    EXPECT_FLOAT_EQ(ship.lapsBlink, Ship::TIMELAPSBLINKSCOOP - STEP * Ship::TIMELAPSBLINKSCOOPSPEED);
}

TEST_F(ShipBlink, ALightContactDuringARedBlinkFreezesTheTint)
{
    body(ship).setVelocity({20, 0});
    ship.oldR2D2Vely = -2 * CRASH_LIMIT;
    ship.Crash();
    frames(1);
    const float bright = current().getFloat("_Intensity");
    // A speed of 1 is under the crash limit, so this call clears isCrashing, and the tint keeps
    // its last value until the blink ends.
    ship.oldR2D2Vely = -1;
    ship.Crash();
    frames(1);
    EXPECT_FALSE(Ship::isCrashing);
    EXPECT_GT(bright, 1);
    EXPECT_EQ(current().getColor("_Color"), CRASH_RED);
    EXPECT_FLOAT_EQ(current().getFloat("_Intensity"), bright);
    frames(10);
    EXPECT_EQ(current().getColor("_Color"), PLAIN_WHITE);
}

TEST_F(ShipBlink, ItsPingPongCounterTurnsAtBothEnds)
{
    ship.startScoopBlink();
    ship.dirBlink = 1;
    // 0.09 + 0.02 passes 0.1 and is held there with the direction turned, so the next frame gives
    // 0.08; further down 0.01 - 0.02 is likewise held at 0.
    ship.lapsFreqBlink = 0.09f;
    frames(1);
    EXPECT_FLOAT_EQ(ship.lapsFreqBlink, 0.1f);
    EXPECT_FLOAT_EQ(ship.dirBlink, -1);
    frames(1);
    EXPECT_FLOAT_EQ(ship.lapsFreqBlink, 0.08f);
    ship.lapsFreqBlink = 0.01f;
    frames(1);
    EXPECT_FLOAT_EQ(ship.lapsFreqBlink, 0);
    EXPECT_FLOAT_EQ(ship.dirBlink, 1);
}

} // namespace
