/*
 * Runs the fluid component inside a small runtime and checks what each frame does to the solver's
 * fields, the texture and the level's engine target. Most tests follow one pattern: snapshot the
 * solver part, move a source, run one frame, then compare with the same step worked out directly
 * on the snapshot. Because the comparison is bit for bit, the random noise is made repeatable by
 * seeding just before the frame. The rest covers start-up, pausing, emitters switching on and off,
 * the passes taking turns at low frame rates, and the placing of the drawn band.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fluid/fluid_band_image.hpp"
#include "fluid/fluid_drawing.hpp"
#include "fluid_field_fixture.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/render/texture.hpp"

namespace {

using Field = FluidSolver::Field;

constexpr unsigned SEED = 99;
// The half width of the range for the ship's random sideways push, which nextNoise draws from in
// the same way.
constexpr float NOISE = 2.5f;
// Pilot Tamber's ship at (45, 235) emits from (45, 239): column 5 nudged to 3, row 24 - 1.
constexpr int SHIP_CELL = 3 + (FluidFieldFixture::NX + 2) * 23;

// The size is compared first, so memcmp never reads past the shorter field. Unlike ==, this tells
// 0 from -0 and treats equal NaN bits as the same.
bool sameBits(const Field& a, const Field& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

bool allZero(const Field& x)
{
    return std::all_of(x.begin(), x.end(), [](float v) { return v == 0; });
}

// Copies only the FluidSolver part of the component, so the snapshot stays as it is while the
// component runs on.
FluidSolver solverOf(const FluidField& f) { return static_cast<const FluidSolver&>(f); }

// One frame at full rate from `s`, with exactly these sources at cell k.
FluidSolver expectedAfter(FluidSolver s, int k, float u, float v, float d, bool damp = true)
{
    // The snapshot still holds the sources of an earlier frame, which would otherwise be added a
    // second time.
    for (Field* source : {&s.forceX, &s.forceY, &s.dens0})
        std::fill(source->begin(), source->end(), 0.0f);
    s.forceX[k] = u;
    s.forceY[k] = v;
    s.dens0[k] = d;
    // Reads the time of the frame just run, so this function is called after that frame. At sixty
    // frames a second dt is 10 / 60, about 0.167.
    const float dt = host::Time::deltaTime() * 10;
    // Velocity goes first because the density step is carried along by the velocities it has just
    // updated. The 0.0001 in both calls matches the visc and diff of the fixture.
    s.velStep(s.velocityX, s.velocityY, s.forceX, s.forceY, 0.0001f, dt);
    s.densStep(s.density, s.dens0, s.velocityX, s.velocityY, 0.0001f, dt);
    // Off for the states after the play, when the density does not fade.
    if (damp)
        fluidDampDensity(s.density, s.NX, s.NY);
    return s;
}

// Leaves out the source arrays and compares only the state that lasts from frame to frame.
void expectSameField(const FluidField& f, const FluidSolver& expected)
{
    EXPECT_TRUE(sameBits(f.velocityX, expected.velocityX));
    EXPECT_TRUE(sameBits(f.velocityY, expected.velocityY));
    EXPECT_TRUE(sameBits(f.density, expected.density));
}

// The first random draw the next frame makes, for a run seeded now.
float nextNoise()
{
    // Seeds, draws once and seeds again with the same value, so that the frame's first draw
    // repeats r1. It has to come right before the frame, as a draw in between would shift the
    // sequence.
    host::Random::seed(SEED);
    const float r1 = host::Random::range(-NOISE, NOISE);
    host::Random::seed(SEED);
    return r1;
}

TEST(FluidStartUp, SizesTheArraysTheTextureAndTheSources)
{
    FluidFieldFixture f;
    f.addEmitter({20, 100});
    // pos0 is sized by this count, while the flicker arrays have an entry for each source given;
    // hence one and two below.
    f.fluid.energySourceMaxCount = 1; // the ship alone is processed
    f.frames(1);
    const FluidField& u = f.fluid;
    // One border cell on each side makes 10 x 50 = 500 cells.
    const std::size_t cells = (FluidFieldFixture::NX + 2) * (FluidFieldFixture::NY + 2);
    for (const Field* field : {&u.velocityX, &u.velocityY, &u.forceX, &u.forceY, &u.density, &u.dens0})
        EXPECT_EQ(field->size(), cells);
    EXPECT_EQ(u.Nadd2, FluidFieldFixture::NX + 2);
    EXPECT_EQ(u.colors.size(), std::size_t(FluidFieldFixture::NX * FluidFieldFixture::NY / 3));
    ASSERT_TRUE(u.tex);
    EXPECT_EQ(u.tex->width(), FluidFieldFixture::NX);
    EXPECT_EQ(u.tex->height(), FluidFieldFixture::NY / 3);
    EXPECT_EQ(u.tex->filterMode, host::FilterMode::Point);
    EXPECT_EQ(u.raw->texture, u.tex);
    EXPECT_EQ(u.raw->color, (host::Color{1, 1, 1, 1}));
    // One over the texture's width and height: 1 / 8 and 1 / 16.
    EXPECT_EQ(u.showme, "(0.125, 0.0625)");
    ASSERT_EQ(u.pos0.size(), 1u);
    EXPECT_EQ(u.pos0[0], (host::Vec3{45, 239, 0})) << "the first pass took the ship's place";
    ASSERT_EQ(u.lapsEnergySources.size(), 2u);
    ASSERT_EQ(u.energySources.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n) {
        EXPECT_GE(u.lapsEnergySources[n], 0.1f);
        EXPECT_LE(u.lapsEnergySources[n], 0.3f);
        EXPECT_FALSE(u.energySources[n]);
    }
}

TEST(FluidStartUp, NoSourceCountIsRaisedToOne)
{
    FluidFieldFixture f;
    f.fluid.energySourceMaxCount = 0;
    f.frames(1);
    EXPECT_EQ(f.fluid.energySourceMaxCount, 1);
    EXPECT_EQ(f.fluid.pos0.size(), 1u);
}

TEST(FluidSources, ACountBeyondTheSourcesGivenProcessesThoseGiven)
{
    FluidFieldFixture f;
    // Four asked for but only the ship given: pos0 gets its four places, and the loop over the
    // sources must still stop after the first.
    f.fluid.energySourceMaxCount = 4;
    f.pressNext = true;
    for (int n = 0; n < 3; ++n) {
        f.moveShip({1, 1});
        f.frames(1);
    }
    EXPECT_EQ(f.fluid.pos0.size(), 4u);
    EXPECT_GT(f.fluid.density[f.fluid.k], 0);
}

class FluidPauseTest : public testing::TestWithParam<GameState> {};

TEST_P(FluidPauseTest, TheFieldFreezes)
{
    FluidFieldFixture f;
    // Ten frames of thrust first, so that the field, the colours and the engine target are not at
    // rest when the pause begins.
    f.pressNext = true;
    for (int n = 0; n < 10; ++n) {
        f.moveShip({1, 2});
        f.frames(1);
    }
    LevelController::gameState = GetParam();
    const FluidSolver before = solverOf(f.fluid);
    const std::vector<host::Color> colors = f.fluid.colors;
    const int count = f.fluid.myTimeFrameCount;
    const auto version = f.fluid.tex->version();
    const float target = LevelController::targetEngineCurve;
    // The ship goes on moving, so the field stands still because of the state and not for want of
    // a source.
    for (int n = 0; n < 10; ++n) {
        f.moveShip({1, 2});
        f.frames(1);
    }
    expectSameField(f.fluid, before);
    EXPECT_TRUE(f.fluid.colors == colors);
    EXPECT_EQ(f.fluid.myTimeFrameCount, count);
    EXPECT_EQ(f.fluid.tex->version(), version);
    EXPECT_EQ(LevelController::targetEngineCurve, target);

    LevelController::gameState = GameState::Playing;
    f.frames(1);
    // The counter goes on from where it stopped; the paused frames are not made up for.
    EXPECT_EQ(f.fluid.myTimeFrameCount, count + 1) << "and it runs again after the pause";
}

INSTANTIATE_TEST_SUITE_P(PauseStates, FluidPauseTest,
                         testing::Values(GameState::Pause, GameState::Pausing, GameState::UnPause));

TEST(FluidShip, NoThrustOrDensityInTheFrameATouchBegins)
{
    FluidFieldFixture f;
    f.frames(1);
    f.moveShip({3, 3});
    f.pressNext = true;
    f.frames(1);
    // The frame in which the touch begins only records the emission point and raises the engine
    // target, so the jump from an old position does not become a push.
    EXPECT_TRUE(allZero(f.fluid.velocityX) && allZero(f.fluid.velocityY) && allZero(f.fluid.density));
    EXPECT_EQ(LevelController::targetEngineCurve, 1.0f);
    // The stored place is the emission point, 4 units above the ship for this pilot, and not the
    // ship's own position.
    EXPECT_EQ(f.fluid.pos0[0], (f.ship.transform().position() + host::Vec3{0, 4, 0}));

    f.moveShip({3, 3});
    f.frames(1);
    EXPECT_FALSE(allZero(f.fluid.velocityX));
    EXPECT_GT(f.fluid.density[f.fluid.k], 0);
}

TEST(FluidShip, TheShipPushesAlongItsMotionWithNoiseAndAlwaysDownward)
{
    // From (45, 239) the emission point moves with the ship; cells are 10 units square,
    // column 5 nudged to 3, the row one below the point's.
    const struct {
        host::Vec3 move;
        float v; // climbing or falling by more than the noise, the push is down
        // Climbing by 6 moves the point from 239 to 245, into row 24, so the cell is 3 + 10 * 24 =
        // 243; falling by 6 leaves it at 233, in row 23.
        int cell;
    } cases[] = {{{3, 6, 0}, -30, 3 + (FluidFieldFixture::NX + 2) * 24},
                 {{-2, -6, 0}, -30, SHIP_CELL},
                 {{0, 4, 0}, -20, 3 + (FluidFieldFixture::NX + 2) * 24}};
    for (const auto& c : cases) {
        FluidFieldFixture f;
        f.pressNext = true;
        // The first frame takes the touch and the place, the second pushes without moving; the
        // snapshot after them starts from a ship already in thrust.
        f.frames(2);
        const FluidSolver before = solverOf(f.fluid);
        f.moveShip(c.move);
        const float r1 = nextNoise();
        f.frames(1);
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        EXPECT_EQ(f.fluid.k, c.cell);
        // The sideways push is five times the motion plus the noise. The vertical one is five
        // times the size of the motion, always negative: a climb of 4 gives -20.
        expectSameField(f.fluid, expectedAfter(before, c.cell, 5 * (c.move.x + r1), c.v, 100));
    }
}

TEST(FluidShip, EachPilotEmitsFromItsOwnHeight)
{
    const struct {
        PilotId pilot;
        float offset;
        int row; // of the offset point, minus one
    } cases[] = {
        {PilotId::Orvel, 8, 24},  {PilotId::Tamber, 4, 23}, {PilotId::Brisco, 4, 23},
        {PilotId::Halden, -4, 23}, {PilotId::Ysolde, -12, 22}, {PilotId::ruzu, 4, 23},
        {PilotId::proof, 4, 23},  {PilotId::None, 4, 23},
    };
    for (const auto& c : cases) {
        FluidFieldFixture f;
        LevelController::currentPilot = c.pilot;
        // No touch is needed, since the emission cell is worked out in every pass.
        f.frames(1);
        SCOPED_TRACE(static_cast<int>(c.pilot));
        // For example Ysolde emits at 235 - 12 = 223, which is row 22 and cell 3 + 10 * 22 = 223.
        EXPECT_EQ(f.fluid.pos, (host::Vec3{45, 235 + c.offset, 0}));
        EXPECT_EQ(f.fluid.i, 3) << "column 5 moves two toward the centre";
        EXPECT_EQ(f.fluid.j, c.row);
        EXPECT_EQ(f.fluid.k, 3 + (FluidFieldFixture::NX + 2) * c.row);
    }
}

TEST(FluidShip, WithoutATouchTheEngineTargetFallsByTheFrameTime)
{
    FluidFieldFixture f;
    LevelController::targetEngineCurve = 0.1f;
    f.frames(3);
    // Three frames of a sixtieth take 0.05 off, leaving 0.05.
    EXPECT_NEAR(LevelController::targetEngineCurve, 0.1f - 3.0f / 60, 1e-6f);
    f.frames(10);
    // Ten more frames would go below zero, so this checks that the target stops at 0.
    EXPECT_EQ(LevelController::targetEngineCurve, 0.0f);
    EXPECT_TRUE(allZero(f.fluid.density));
    EXPECT_EQ(f.fluid.oldState, GameState::waitDebriefStart) << "an ordinary pass";
}

TEST(FluidShip, AShipOutsideTheGridLeavesEverythingAsItWasUntilItComesBack)
{
    FluidFieldFixture f;
    // Left of the grid, whose columns start at 0, though its height is within the rows.
    f.ship.transform().setPosition({-30, 235, 0});
    LevelController::targetEngineCurve = 0.5f;
    f.pressNext = true;
    f.frames(1);
    for (int n = 0; n < 4; ++n) {
        f.moveShip({0, 1});
        f.frames(1);
    }
    // Neither raised by the touch nor lowered by the frame time.
    EXPECT_EQ(LevelController::targetEngineCurve, 0.5f);
    EXPECT_EQ(f.fluid.oldState, GameState::None);
    EXPECT_EQ(f.fluid.pos0[0], (host::Vec3{-30, 235, 0})) << "where start-up saw it";
    EXPECT_TRUE(allZero(f.fluid.velocityX) && allZero(f.fluid.density));

    // Back in, the first push spans the whole way since it left.
    const FluidSolver before = solverOf(f.fluid);
    f.ship.transform().setPosition({45, 235, 0});
    const float r1 = nextNoise();
    f.frames(1);
    // The last recorded place is (-30, 235), without the pilot's offset, and the new emission
    // point is (45, 239). That gives 45 + 30 = 75 sideways and 235 - 239 = -4 upward, hence a push
    // of -20.
    expectSameField(f.fluid, expectedAfter(before, SHIP_CELL, 5 * (75 + r1), 5 * (235.0f - 239), 100));
    EXPECT_EQ(LevelController::targetEngineCurve, 1.0f);
    EXPECT_EQ(f.fluid.oldState, GameState::waitDebriefStart);
}

TEST(FluidShip, AfterThePlayTheShipEmitsWithoutATouchAndTheDensityNoLongerFades)
{
    FluidFieldFixture f;
    // One pass during the play records the emission point; without it the next pass would only
    // take the ship's place and push nothing.
    f.frames(1);
    LevelController::gameState = GameState::waitDebriefStart;
    const FluidSolver before = solverOf(f.fluid);
    f.moveShip({2, -6});
    const float r1 = nextNoise();
    f.frames(1);
    EXPECT_EQ(LevelController::targetEngineCurve, 1.0f);
    // The ship's fall of 6 gives -30, and damping is left out of the expected step.
    expectSameField(f.fluid, expectedAfter(before, SHIP_CELL, 5 * (2 + r1), -30, 100, false));
}

TEST(FluidShip, TheFirstPassAfterThePlayWithNoneDuringItOnlyTakesTheShipsPlace)
{
    FluidFieldFixture f;
    LevelController::gameState = GameState::DeBrief;
    f.frames(1);
    EXPECT_TRUE(allZero(f.fluid.velocityX) && allZero(f.fluid.density));
    EXPECT_EQ(LevelController::targetEngineCurve, 1.0f);
    EXPECT_EQ(f.fluid.oldState, GameState::None);
    EXPECT_EQ(f.fluid.pos0[0], (host::Vec3{45, 239, 0}));
}

TEST(FluidEmitters, AnEmitterFlickersEveryTenthToThreeTenthsOfASecond)
{
    FluidFieldFixture f;
    // Keeps the ship from writing sources of its own, so the emitter is the only one at work.
    f.ship.transform().setPosition({-100, 0, 0}); // off the grid
    host::GameObject& emitter = f.addEmitter({20, 100});
    f.frames(1);
    std::vector<int> runs;
    // The flag in energySources is true while the source is off, and the source emits while it is
    // false.
    bool off = f.fluid.energySources[1];
    int run = 0;
    // Ten seconds of frames. The emitter rises 300 units, from 100 to 400, and so stays inside the
    // grid of 480.
    for (int n = 0; n < 600; ++n) {
        emitter.transform().translate({0, 0.5f, 0});
        f.frames(1);
        ++run;
        if (f.fluid.energySources[1] != off) {
            runs.push_back(run);
            run = 0;
            off = !off;
        }
    }
    runs.erase(runs.begin()); // began before the count did
    ASSERT_GE(runs.size(), 20u);
    for (int frames : runs) {
        // A tenth of a second is 6 frames and three tenths are 18; the upper limit has one frame
        // more for the one in which the time is passed.
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 19);
    }
}

TEST(FluidEmitters, WhileOffAnEmitterWritesNothingAndItsFirstPushSpansItsMotion)
{
    FluidFieldFixture f;
    f.ship.transform().setPosition({-100, 0, 0});
    host::GameObject& emitter = f.addEmitter({20, 100});
    const host::Vec3 step{0.5f, 1, 0};
    f.frames(1);
    // Runs until the emitter goes off; from then on its stored place must stay where it last
    // emitted.
    while (!f.fluid.energySources[1]) {
        emitter.transform().translate(step);
        f.frames(1);
    }
    const host::Vec3 lastOn = f.fluid.pos0[1];
    FluidSolver before = solverOf(f.fluid);
    for (;;) {
        // Taken anew before each frame, because the frame that switches the emitter on again ends
        // the loop and is checked against the field just before it.
        before = solverOf(f.fluid);
        emitter.transform().translate(step);
        f.frames(1);
        if (!f.fluid.energySources[1])
            break;
        EXPECT_EQ(f.fluid.pos0[1], lastOn);
        // With no source the field still flows and fades, so it is compared with a step whose
        // sources are all zero and not with the snapshot itself.
        expectSameField(f.fluid, expectedAfter(before, 0, 0, 0, 0));
    }
    const host::Vec3 at = emitter.transform().position();
    EXPECT_EQ(f.fluid.pos0[1], at);
    ASSERT_EQ(f.fluid.k, f.fluid.i + (FluidFieldFixture::NX + 2) * f.fluid.j);
    // An emitter pushes against its motion by the plain difference, with neither the factor of
    // five nor the noise that the ship has.
    expectSameField(f.fluid, expectedAfter(before, f.fluid.k, lastOn.x - at.x, lastOn.y - at.y, 100));
    EXPECT_LT(lastOn.y - at.y, -2) << "it pushes against the whole rise while it was off";
}

TEST(FluidCadence, AtTwentyFourFramesTheVelocityDensityAndDrawingPassesTakeTurns)
{
    constexpr double FRAME = 1.0 / 24;
    FluidFieldFixture f;
    f.pressNext = true;
    f.frames(6, FRAME);
    for (int n = 0; n < 12; ++n) {
        const FluidSolver before = solverOf(f.fluid);
        const auto version = f.fluid.tex->version();
        // Read before the frame, since the frame itself advances the counter.
        const int turn = f.fluid.myTimeFrameCount % 3;
        f.moveShip({1, 1});
        f.frames(1, FRAME);
        SCOPED_TRACE(n);
        EXPECT_EQ(f.fluid.interval, 3);
        // Turn 0 moves the velocity, turn 1 the density, and turn 2 draws, so each pass runs in
        // one frame of three.
        EXPECT_EQ(!sameBits(f.fluid.velocityX, before.velocityX), turn == 0);
        EXPECT_EQ(f.fluid.tex->version() != version, turn == 2);
        if (turn != 2) { // the drawing fades the density too
            EXPECT_EQ(!sameBits(f.fluid.density, before.density), turn == 1);
        }
    }
}

TEST(FluidCadence, AtTwentyEightFramesDrawingFollowsOddHostFrames)
{
    constexpr double FRAME = 1.0 / 28;
    FluidFieldFixture f;
    f.pressNext = true;
    f.frames(5, FRAME);
    for (int n = 0; n < 12; ++n) {
        const FluidSolver before = solverOf(f.fluid);
        const auto version = f.fluid.tex->version();
        const int turn = f.fluid.myTimeFrameCount % 2;
        f.moveShip({1, 1});
        f.frames(1, FRAME);
        SCOPED_TRACE(n);
        EXPECT_EQ(f.fluid.interval, 2);
        EXPECT_EQ(!sameBits(f.fluid.velocityX, before.velocityX), turn == 0);
        // Drawing follows the host's frame number and not the component's own counter, so it is
        // read after the frame that is being checked.
        EXPECT_EQ(f.fluid.tex->version() != version, host::Time::frameCount() % 2 == 1);
    }
}

TEST(FluidCadence, AtSixtyFramesEveryPassRunsEveryFrame)
{
    FluidFieldFixture f;
    f.pressNext = true;
    f.frames(2);
    for (int n = 0; n < 4; ++n) {
        const FluidSolver before = solverOf(f.fluid);
        const auto version = f.fluid.tex->version();
        f.moveShip({1, 1});
        f.frames(1);
        EXPECT_EQ(f.fluid.interval, 1);
        EXPECT_FALSE(sameBits(f.fluid.velocityX, before.velocityX));
        // Exactly one upload of the texture per frame, not merely at least one.
        EXPECT_EQ(f.fluid.tex->version(), version + 1);
    }
}

TEST(FluidTexture, AGridWhoseRowsAreNotAMultipleOfThreeStillFillsItsTexture)
{
    // Created before the fixture, so it also catches what is logged during start-up.
    host::LogCapture log;
    FluidFieldFixture f;
    f.fluid.NY = 50;
    // Moved along with NY to keep the cells 10 units high.
    f.fluid.tPosMax->setPosition({80, 500, 0});
    f.frames(1);
    // 8 * 50 / 3 is 133 in whole numbers, while the texture has 8 * 16 = 128 texels; the surplus
    // of five colours must not cause a complaint in the log.
    EXPECT_EQ(f.fluid.colors.size(), 133u);
    EXPECT_EQ(f.fluid.tex->height(), 16);
    EXPECT_EQ(f.fluid.tex->version(), 2u);
    EXPECT_FALSE(log.contains("colours given"));
}

TEST(FluidTexture, TheBandRowsFollowTheCameraAndTheShip)
{
    FluidFieldFixture f;
    f.camera.transform().setPosition({40, 455, 0});
    f.frames(1);
    // The camera at 455 stands in row 46 counted from 1. That is less than 64 rows up, so the band
    // starts at row 0.
    EXPECT_EQ(f.fluid.idLineScroll, 46);
    EXPECT_EQ(f.fluid.idLinePlayer, 24) << "the ship's own row, without its offset";
    EXPECT_EQ(f.fluid.idLineRef, 0);
}

TEST(FluidBandPlacement, TheBandCoversTheGridsWidthAndAThirdOfItsRows)
{
    const host::Rect band = fluidBandArea({-114, -480}, {114, 480}, 276, 10);
    // A row is about 3.48 units high, so a start at row 10 lies some 35 units above the bottom
    // edge, and 92 rows, a third of 276, make 320 units.
    const float row = 960.0f / 276;
    EXPECT_FLOAT_EQ(band.x, -114);
    EXPECT_FLOAT_EQ(band.width, 228);
    EXPECT_FLOAT_EQ(band.y, -480 + 10 * row);
    EXPECT_FLOAT_EQ(band.height, 92 * row);
}

TEST(FluidBandPlacement, AnchorsAreTheBandAsFractionsOfTheView)
{
    const host::Rect anchors = fluidBandAnchors({10, 20, 40, 80}, {0, 0, 100, 200});
    EXPECT_EQ(anchors, (host::Rect{0.1f, 0.1f, 0.4f, 0.4f}));
    // The view starts at -10, so -20 lies 10 units before it, a tenth of its width. Results below
    // 0 and above 1 are kept, not clamped, as the band may be larger than the view.
    const host::Rect beyond = fluidBandAnchors({-20, -50, 140, 300}, {-10, 0, 100, 200});
    EXPECT_EQ(beyond, (host::Rect{-0.1f, -0.25f, 1.4f, 1.5f}));
}

} // namespace
