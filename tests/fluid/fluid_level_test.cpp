/*
 * Runs the fluid field inside a level scene built from a text map, reaching it through the scene's
 * controller after the first frames have run. The scene tests check what the level hands the
 * field, when it starts, what a scripted touch emits and where its picture lands on screen. The
 * last test copies the level's grid settings into a standalone fixture and flies a ship through it
 * for a minute. The static members of LevelController outlive a scene, so tests that depend on the
 * engine target reset it before building theirs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_grid.hpp"
#include "fluid/fluid_field.hpp"
#include "fluid_field_fixture.hpp"
#include "host/input/script.hpp"
#include "host/render/camera.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "level/level_fixture.hpp"

// The fluid field in the real level scene.
namespace {

// The S is what sets this map apart from the shipless one below: with it the field gets an energy
// source and starts.
const std::vector<std::string> MAP{
    ".........",
    ".........",
    "....S....",
    "ggggggggg",
};

const std::vector<std::string> MAP_WITHOUT_SHIP{
    ".........",
    "ggggggggg",
};

// The field object exists even while it is disabled, which the shipless test relies on when it
// dereferences this.
FluidField& fluidOf(LevelScene& scene) { return *scene.controller().usef; }

// The densest cell within three cells of where the ship emits.
float densityNearShip(const FluidField& f)
{
    // Repeats the path from world position to cell: the column is nudged toward the centre, the
    // row is not.
    const host::Vec3 ship = f.tEnergySources[0]->position();
    const host::Vec3 lo = f.tPosMin->position(), hi = f.tPosMax->position();
    const int i = fluidCentreNudge(fluidCell(ship.x, lo.x, hi.x, f.NX), f.NX);
    const int j = fluidCell(ship.y, lo.y, hi.y, f.NY);
    // Starting from 0 means an empty field reports exactly 0, which the touch test compares
    // against.
    float most = 0;
    // Clamping to 1..NX and 1..NY keeps the window off the border cells; a ship in column 2
    // searches columns 1 to 5.
    for (int c = std::max(i - 3, 1); c <= std::min(i + 3, f.NX); ++c)
        for (int r = std::max(j - 3, 1); r <= std::min(j + 3, f.NY); ++r)
            most = std::max(most, f.density[f.index(c, r)]);
    return most;
}

TEST(FluidInTheLevel, TheLevelHandsTheFieldItsColoursAndTheShip)
{
    LevelScene scene(MAP);
    scene.frames(1);
    LevelController& e = scene.controller();
    // Asserted rather than expected, because the lines below dereference the object and its field.
    ASSERT_TRUE(e.fluid);
    ASSERT_EQ(e.usef, e.fluid->getComponent<FluidField>());
    FluidField& f = *e.usef;
    EXPECT_EQ(f.interval, 1);
    EXPECT_EQ(f.lightR, 1.0f);
    EXPECT_EQ(f.lightG, 1.0f);
    EXPECT_EQ(f.lightB, 1.0f);
    const std::vector<std::pair<float, float>> keys{{0, 1}, {0.25f, 0.96f}, {0.75f, 1}, {1, 0.95f}};
    for (const common::KeyedCurve* curve : {&f.animR, &f.animG, &f.animB}) {
        // The sizes must match before the loop indexes the curve by the expected keys.
        ASSERT_EQ(curve->keys().size(), keys.size());
        for (std::size_t n = 0; n < keys.size(); ++n) {
            EXPECT_EQ(curve->keys()[n].time, keys[n].first);
            EXPECT_EQ(curve->keys()[n].value, keys[n].second);
        }
    }
    ASSERT_TRUE(e.pl);
    EXPECT_EQ(f.tEnergySources[0], &e.pl->transform());
    EXPECT_TRUE(f.isActiveAndEnabled());
    EXPECT_TRUE(f.tex) << "enabling it started it";
}

TEST(FluidInTheLevel, WithoutAShipPixelTheFieldStaysOff)
{
    LevelScene scene(MAP_WITHOUT_SHIP);
    // Several frames give a late start time to happen. The missing texture then shows that the
    // field did not start at all, rather than being switched off afterwards.
    scene.frames(3);
    EXPECT_FALSE(fluidOf(scene).enabled());
    EXPECT_FALSE(fluidOf(scene).tex);
}

TEST(FluidInTheLevel, HoldingATouchForASecondRaisesTheDensityNearTheShipAndTheEngineTarget)
{
    LevelController::targetEngineCurve = 0; // process-wide: an earlier level may have left it
    LevelScene scene(MAP);
    scene.frames(1);
    FluidField& f = fluidOf(scene);
    EXPECT_EQ(densityNearShip(f), 0.0f);
    EXPECT_EQ(LevelController::targetEngineCurve, 0.0f);
    // The script has no release, so the touch stays down until the run below ends.
    scene.runtime.setInputScript(host::InputScript::parse("0.1 press 0.75 0.5\n"));
    scene.seconds(1.1);
    ASSERT_EQ(LevelController::gameState, GameState::waitStart) << "the play has not ended, which would emit anyway";
    EXPECT_GT(densityNearShip(f), 1.0f);
    EXPECT_EQ(LevelController::targetEngineCurve, 1.0f);
}

TEST(FluidInTheLevel, WithoutATouchNothingIsEmittedBeforeThePlayEnds)
{
    // Without this reset, the 1 left by a test that held a touch could reach the last check here.
    LevelController::targetEngineCurve = 0;
    LevelScene scene(MAP);
    scene.seconds(1.5);
    ASSERT_EQ(LevelController::gameState, GameState::waitStart);
    const FluidField& f = fluidOf(scene);
    EXPECT_TRUE(std::all_of(f.density.begin(), f.density.end(), [](float d) { return d == 0; }));
    EXPECT_EQ(LevelController::targetEngineCurve, 0.0f);
}

TEST(FluidInTheLevel, ThePictureLinesUpWithTheRowsItShows)
{
    LevelScene scene(MAP);
    scene.runtime.setInputScript(host::InputScript::parse("0.1 press 0.75 0.5\n"));
    scene.seconds(1);
    const FluidField& f = fluidOf(scene);
    // The quad is read after this layout; without it, its size and pivot could be out of date.
    host::Canvas::of(f.raw->gameObject())->layout(); // as its drawing does
    const host::Camera& cam = *host::Camera::main();
    // The band is in world units and the quad in screen units, so both corners go through the
    // camera before they are compared.
    const host::Rect band = fluidBandArea(f.tPosMin->position().xy(), f.tPosMax->position().xy(), f.NY, f.idLineRef);
    const host::Vec2 low = cam.worldToScreenPoint({band.x, band.y, 0});
    const host::Vec2 high = cam.worldToScreenPoint({band.xMax(), band.yMax(), 0});
    const host::Quad q = f.raw->quad();
    // Steps back from the pivot to the lower-left corner: a pivot at x 300 with width 200 and
    // fraction 0.5 gives 200.
    const host::Vec2 quadLow{q.pivot.x - q.size.x * q.pivotFraction.x, q.pivot.y - q.size.y * q.pivotFraction.y};
    EXPECT_NEAR(quadLow.x, low.x, 0.01f);
    EXPECT_NEAR(quadLow.y, low.y, 0.01f);
    EXPECT_NEAR(quadLow.x + q.size.x, high.x, 0.01f);
    EXPECT_NEAR(quadLow.y + q.size.y, high.y, 0.01f);
    // Its bottom is below the view's, or the grid's own bottom.
    EXPECT_LE(band.y, std::max(cam.view().y, f.tPosMin->position().y));
}

// One non-finite value makes the result infinite for good: 1, NaN, -3 goes 1, infinity, infinity.
// A plain std::max(m, NaN) would return m and hide the NaN.
float largest(const std::vector<float>& field)
{
    float m = 0;
    for (float x : field)
        m = std::isfinite(x) ? std::max(m, std::abs(x)) : INFINITY;
    return m;
}

TEST(FluidInTheLevel, TheLevelsGridStaysCalmThroughAMinuteOfThrust)
{
    FluidFieldFixture flight;
    {
        // The inner block destroys the scene before the flight begins; the fixture keeps plain
        // copies of its numbers and positions.
        LevelScene scene(MAP);
        scene.frames(1);
        const FluidField& level = fluidOf(scene);
        flight.fluid.NX = level.NX;
        flight.fluid.NY = level.NY;
        flight.fluid.diff = level.diff;
        flight.fluid.visc = level.visc;
        flight.fluid.tPosMin->setPosition(level.tPosMin->position());
        flight.fluid.tPosMax->setPosition(level.tPosMax->position());
    }
    LevelController::gameState = GameState::Playing;
    float most = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        // Loops over the whole level at up to 400 units a second; the touch held 3 s in 4.
        const float t = frame / 60.0f;
        // x swings within 100 of the centre and y within 490, the sum of both amplitudes.
        const host::Vec3 at{100 * std::sin(1.3f * t), 450 * std::sin(0.4f * t) + 40 * std::sin(3.1f * t), 0};
        flight.ship.transform().setPosition(at);
        // The camera follows the ship's height only between -280 and 335, so a ship at 450 leaves
        // it at 335.
        flight.camera.transform().setPosition({0, std::clamp(at.y, -280.0f, 335.0f), 0});
        // Presses fall on frames 0, 240, 480 and releases on 180, 420, 660; each flag is set
        // before the frame is run.
        if (frame % 240 == 0) flight.pressNext = true;
        if (frame % 240 == 180) flight.releaseNext = true;
        flight.frames(1);
        // Taking the maximum over every frame catches a burst that dies down before the end.
        most = std::max({most, largest(flight.fluid.velocityX), largest(flight.fluid.velocityY)});
    }
    // Calm stays below 2 here; a square grid of as many rows runs away past 100.
    EXPECT_LT(most, 10.0f);
    // Density is not part of the velocity maximum, so it needs its own check for NaN and infinity.
    EXPECT_TRUE(std::isfinite(largest(flight.fluid.density)));
}

} // namespace
