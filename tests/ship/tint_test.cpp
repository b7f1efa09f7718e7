/*
 * Drives one tinted image frame by frame and reads back the colour and intensity left on its
 * material. The fixture builds the image and runs a first frame; a test then sets the static blink
 * flags and the shared counter, runs another frame and compares. Those statics belong to the
 * process, so the fixture resets them before and after each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/render/material.hpp"
#include "host/render/sprite_renderer.hpp"
#include "ship/ship_tint.hpp"
#include "ship/blink.hpp"
#include "ship/ship.hpp"
#include "ship_scene.hpp"

namespace {

constexpr float DT = host::Time::fixedStep;

// One ship image carrying the tint, started.
struct ImageTint : ::testing::Test {
    host::Runtime rt;
    host::GameObject& image = rt.world().create("Ship3");
    host::SpriteRenderer& sr = image.addComponent<host::SpriteRenderer>();
    ShipTint* tint = nullptr;

    ImageTint()
    {
        resetShipStatics();
        sr.sharedMaterial = std::make_shared<host::Material>();
        tint = &image.addComponent<ShipTint>();
        frame();
    }
    ~ImageTint() override { resetShipStatics(); }

    void frame() { rt.frame(DT); }
    host::Color color() const { return sr.sharedMaterial->getColor("_Color"); }
    float intensity() const { return sr.sharedMaterial->getFloat("_Intensity"); }
};

TEST_F(ImageTint, StartsItsSharedCounterAtZeroGoingUp)
{
    ShipTint::direction = -1;
    ShipTint::laps = 0.05f;
    host::GameObject& other = rt.world().create("Ship4");
    other.addComponent<host::SpriteRenderer>().sharedMaterial = std::make_shared<host::Material>();
    other.addComponent<ShipTint>();
    frame();
    // Without a blink a frame zeroes laps anyway but keeps the direction, so it is the direction
    // that shows the second tint's start resetting the counter.
    EXPECT_FLOAT_EQ(ShipTint::direction, 1);
    EXPECT_FLOAT_EQ(ShipTint::laps, 0);
    EXPECT_EQ(tint->sr, &sr);
    EXPECT_EQ(tint->mat, sr.sharedMaterial);
}

struct TintCase {
    bool crashing, scooping;
    float percentEject;
    float laps, dir; // the counter before the frame
    host::Color color;
    float intensity;
    float lapsAfter, dirAfter;
};

struct TintLooks : ImageTint, ::testing::WithParamInterface<TintCase> {};

TEST_P(TintLooks, FollowTheShipsBlinkFlagsAndThePingPongCounter)
{
    const TintCase& c = GetParam();
    Ship::isCrashing = c.crashing;
    Ship::isScooping = c.scooping;
    Ship::percentEject = c.percentEject;
    ShipTint::laps = c.laps;
    ShipTint::direction = c.dir;
    frame();
    EXPECT_EQ(color(), c.color);
    // The intensity uses the counter after its step: 0.03 becomes 0.05, half of 0.1, so a scoop
    // gives 1 + 0.8 * 0.5 = 1.4.
    EXPECT_NEAR(intensity(), c.intensity, 1e-5f);
    // A step past either end is held there and flips the direction in the same frame: 0.09 + 0.02
    // stays at 0.1, 0.01 - 0.02 at 0.
    EXPECT_NEAR(ShipTint::laps, c.lapsAfter, 1e-6f);
    EXPECT_FLOAT_EQ(ShipTint::direction, c.dirAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Blinks, TintLooks,
    ::testing::Values(
        // a crash with no ejection severity is red at brightness 1
        TintCase{true, false, 0, 0.05f, 1, ship::RED, 1, 0.07f, 1},
        TintCase{true, false, 0.5f, 0.03f, 1, ship::RED, 1 + 4 * 0.5f * 0.5f, 0.05f, 1},
        // red wins over blue
        TintCase{true, true, 1, 0.03f, 1, ship::RED, 1 + 4 * 0.5f, 0.05f, 1},
        TintCase{false, true, 0.7f, 0.03f, 1, ship::SCOOP, 1 + 0.8f * 0.5f, 0.05f, 1},
        // the counter turns down at 0.1 and up at 0
        TintCase{false, true, 0, 0.09f, 1, ship::SCOOP, 1.8f, 0.1f, -1},
        TintCase{false, true, 0, 0.01f, -1, ship::SCOOP, 1, 0, 1},
        // out of a blink: white, the counter back to 0, its direction kept
        TintCase{false, false, 1, 0.05f, -1, ship::WHITE, 1, 0, -1}));

TEST_F(ImageTint, ABlinkAfterOneLeftGoingDownTurnsUpAtOnce)
{
    Ship::isScooping = true;
    ShipTint::laps = 0.1f;
    ShipTint::direction = 1;
    frame(); // turns down
    Ship::isScooping = false;
    frame();
    EXPECT_FLOAT_EQ(ShipTint::laps, 0);
    EXPECT_FLOAT_EQ(ShipTint::direction, -1);

    Ship::isScooping = true;
    // Still going down from 0, the counter is held at 0 and only turns round; the next frame
    // reaches 0.02, so 1 + 0.8 * 0.02 / 0.1 = 1.16.
    frame();
    EXPECT_FLOAT_EQ(intensity(), 1);
    EXPECT_FLOAT_EQ(ShipTint::direction, 1);
    frame();
    EXPECT_NEAR(intensity(), 1 + ship::SCOOP_PEAK * DT / 0.1f, 1e-5f);
}

TEST_F(ImageTint, SwitchedBackOnItTintsTheRenderersCurrentMaterial)
{
    const auto old = sr.sharedMaterial;
    // The swap happens while the image is off, so the tint has to take the renderer's material
    // again when switched on. The old one keeps the white of the fixture's first frame.
    image.setActive(false);
    sr.sharedMaterial = std::make_shared<host::Material>();
    image.setActive(true);
    Ship::isScooping = true;
    frame();
    EXPECT_EQ(tint->mat, sr.sharedMaterial);
    EXPECT_EQ(color(), ship::SCOOP);
    EXPECT_EQ(old->getColor("_Color"), ship::WHITE);
}

} // namespace
