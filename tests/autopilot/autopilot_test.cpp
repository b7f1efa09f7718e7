// The autopilot on small maps of its own: it flies, lands beside people, takes them and the
// coins, and clears; its pieces (the flight model it steers by, the way finding) on their own.
#include <gtest/gtest.h>

#include "autopilot/autopilot.hpp"
#include "autopilot/tour.hpp"
#include "autopilot/autopilot_play.hpp"
#include "host/core/random.hpp"
#include "level/level_fixture.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"

namespace {

using autopilot::Flight;
using autopilot::Route;
using autopilot::Touch;
using host::Vec2;

// Fixed figures let the flight and dodge tests run without a scene. Velocity, position and roll
// keep their defaults until a test sets them. The half size is the one the route tests pass as
// well.
level::PlayerView::ShipView orvel()
{
    level::PlayerView::ShipView s;
    s.thrust = 93.75f;
    s.gravity = 34.3f;
    s.drag = 0.17f;
    s.attackAngle = 24;
    s.crashSpeed = 134.7f;
    s.halfSize = {8, 5.5f};
    return s;
}

// The bounds are loose on purpose, since they check direction and not exact figures. Without
// touch, gravity of 34.3 over half a second gives about 17 downwards before drag, well past the 10
// asked for. A positive roll goes with a push to the left.
TEST(AutopilotFlight, EachTouchPushesTheWayThePlayerLearnsIt)
{
    const auto ship = orvel();
    const float t = 0.5f;
    EXPECT_LT(Flight::predict(ship, Touch::None, t).velocity.y, -10);
    EXPECT_GT(Flight::predict(ship, Touch::Level, t).velocity.y, 10);
    EXPECT_NEAR(Flight::predict(ship, Touch::Level, t).velocity.x, 0, 1e-3);
    EXPECT_LT(Flight::predict(ship, Touch::Left, t).velocity.x, -5);
    EXPECT_GT(Flight::predict(ship, Touch::Right, t).velocity.x, 5);
    EXPECT_GT(Flight::predict(ship, Touch::Left, t).roll, 10);
}

TEST(AutopilotFlight, SteersTowardsTheWantedVelocityAndNeverIntoACrash)
{
    const Flight f;
    auto ship = orvel();
    const struct {
        Vec2 velocity, wanted;
        Touch expected;
    } cases[] = {
        {{0, 0}, {0, 30}, Touch::Level}, {{0, 0}, {0, -30}, Touch::None}, {{0, 0}, {-40, 10}, Touch::Left},
        {{0, 0}, {40, 10}, Touch::Right},
    };
    // Only the velocity changes from case to case. Each starts at rest, so the touch follows from
    // the wanted velocity alone.
    for (const auto& c : cases) {
        ship.velocity = c.velocity;
        EXPECT_EQ(f.steer(ship, c.wanted), c.expected) << c.wanted.x << "," << c.wanted.y;
    }
    // Falling near the crash speed: it thrusts, whatever the wanted velocity says.
    const float nearCrash = -Flight::SAFE_FALL_SHARE * ship.crashSpeed - 5;
    // The ship falls 5 faster than the share of its crash speed that counts as still safe.
    ship.velocity = {0, nearCrash};
    // The wish is to fall at 200, beyond the crash speed of 134.7, so obeying it would end in a
    // crash.
    const Touch t = f.steer(ship, {0, -200});
    // No particular touch is demanded: any that slows the fall within the look-ahead time will do.
    EXPECT_GT(Flight::predict(ship, t, Flight::LOOK_AHEAD).velocity.y, nearCrash);
}

// A square of 200 by 200 around the origin with no solids; each route test adds its own.
level::PlayerView openArea()
{
    level::PlayerView v;
    v.flightArea = {{-100, -100}, {100, 100}};
    return v;
}

TEST(AutopilotRoute, GoesAroundAWallAndKnowsWhenThereIsNoWay)
{
    auto v = openArea();
    v.solids.push_back({{-10, -100}, {10, 40}}); // a wall from the floor up, open above
    // The second argument is the ship's half size and the room a hanging hook needs below it, here
    // none.
    const Route r(v, {{8, 5.5f}, 0});
    const auto way = r.find({-50, -50}, {50, -50});
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), (Vec2{50, -50}));
    float highest = -1e9f;
    for (Vec2 p : way) highest = std::max(highest, p.y);
    // The way is followed by the ship's centre, so it must rise above the wall's top at 40 by the
    // half height of 5.5, that is above 45.5. The area ends at 100, which leaves enough room.
    EXPECT_GT(highest, 40 + 5.5f) << "the way goes over the wall";
    // The straight line between the same two points runs through the wall, so the way found cannot
    // be that line.
    EXPECT_FALSE(r.clear({-50, -50}, {50, -50}));

    // The two pieces together fill the height from -100 to 100. A new Route is built from the
    // changed view, and an empty way is the answer for "no way".
    v.solids.push_back({{-10, 40}, {10, 100}}); // now closed to the top
    EXPECT_TRUE(Route(v, {{8, 5.5f}, 0}).find({-50, -50}, {50, -50}).empty());
}

TEST(AutopilotRoute, AHangingHookNeedsRoomBelowTheShip)
{
    auto v = openArea();
    v.solids.push_back({{-100, -100}, {100, -60}});
    // With its centre at -45 the ship reaches down to -50.5, clear of the floor's top at -60. A
    // hook needing 30 more would end inside the floor, so the same place is closed to it.
    EXPECT_TRUE(Route(v, {{8, 5.5f}, 0}).open({0, -45}));
    EXPECT_FALSE(Route(v, {{8, 5.5f}, 30}).open({0, -45}));
    // At -58 the ship would stand in the floor, down to -63.5. The search must still offer an open
    // place from a start that is blocked itself.
    EXPECT_EQ(Route(v, {{8, 5.5f}, 0}).nearestOpen({0, -58}).has_value(), true);
}

TEST(AutopilotTour, VisitsATallLevelFromOneEndToTheOther)
{
    using autopilot::Tour;
    using autopilot::TourStop;
    // Up one side and down the other, from the bottom: nearest-first would zigzag across.
    const std::vector<TourStop> stops = {{{-80, 100}}, {{80, 120}}, {{-80, 300}}, {{80, 320}}, {{-80, 500}}, {{80, 520}}};
    // The stops are listed alternately left and right, so the order 0 to 5 is the zigzag. Measured
    // in straight lines the zigzag is about 1093 long, and going up the left column and down the
    // right about 1089, so a small gain has to be found.
    const auto order = Tour::plan({0, 0}, stops);
    ASSERT_EQ(order.size(), stops.size());
    std::vector<int> zigzag = {0, 1, 2, 3, 4, 5};
    EXPECT_LT(Tour::length({0, 0}, stops, order), Tour::length({0, 0}, stops, zigzag));
    std::vector<int> sorted = order;
    // Sorting the planned order must give 0 to 5 again, which rules out a stop left out or visited
    // twice.
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, zigzag) << "every stop once";
}

TEST(AutopilotTour, KeepsTheRanksInOrderWhateverTheDistances)
{
    using autopilot::Tour;
    using autopilot::TourStop;
    // The hook (rank 1) lies next to the ship, the people (rank 0) far away; a coin goes anywhere.
    const std::vector<TourStop> stops = {{{5, 0}, 1}, {{0, 400}, 0}, {{10, 0}, TourStop::ANY_TIME}, {{0, 200}, 2}};
    const auto order = Tour::plan({0, 0}, stops);
    // Gives the place of a stop in the planned order, so the checks compare places and not stop
    // numbers. Stop 0 is the hook, 1 the people, 2 the coin and 3 the last rank.
    auto at = [&](int stop) { return std::ranges::find(order, stop) - order.begin(); };
    // The people are 400 away and the hook only 5, but the lower rank must still come first.
    EXPECT_LT(at(1), at(0));
    EXPECT_LT(at(0), at(3));
    // The coin has no rank and may be taken just before or just after the hook: 1, 2, 0, 3 and 1,
    // 0, 2, 3 both pass. Taking it first, as 2, 1, 0, 3, does not.
    EXPECT_EQ(std::abs(at(2) - at(0)), 1) << "the coin beside the hook is taken on the way to or from it";
}

// One device goes through all the touches, so their order matters: the release at the end is
// reported because the fingers of the touch before it were still down.
TEST(AutopilotTouch, PutsFingersWhereAPlayerWould)
{
    host::Input::State device;
    autopilot::apply(Touch::Right, device);
    EXPECT_TRUE(device.held);
    EXPECT_GT(device.position.x, device.screenWidth / 2.0f);
    autopilot::apply(Touch::Left, device);
    EXPECT_LT(device.position.x, device.screenWidth / 2.0f);
    EXPECT_EQ(device.fingers, 1);
    autopilot::apply(Touch::Level, device);
    EXPECT_EQ(device.fingers, 2);
    autopilot::apply(Touch::None, device);
    EXPECT_FALSE(device.held);
    EXPECT_TRUE(device.up);
}

// A floor, a ledge up and to the right with a walker on it, a coin on the way.
const std::vector<std::string> SMALL_MAP = {
    "...................", "...................", "...................", "...................",
    "............H......", "..........#####....", "...................", "...................",
    "...................", "......o............", "...................", "...................",
    "...................", "gg....S..........gg", "ggggggggggggggggggg",
};

// Each frame asks pollInput for touches; the pilot gets only the view that level::see makes of the
// world and answers through the shared input state, as a player's fingers would. The hook keeps a
// pointer to this object, so a run must stay where it was built and not be copied or moved.
struct FixtureRun {
    LevelScene scene{SMALL_MAP};
    autopilot::Autopilot pilot;
    FixtureRun()
    {
        scene.runtime.hooks().pollInput = [this] {
            pilot.drive(level::see(scene.runtime.world()), 1.0f / 60, host::Input::state());
        };
    }
};

TEST(AutopilotOnASmallMap, LandsBesideTheWalkerTakesItAndTheCoinAndClears)
{
    FixtureRun run;
    bool boarded = false;
    autopilot::Autopilot::Goal goalWhenBoarded = autopilot::Autopilot::Goal::None;
    // At most 3600 frames, one minute of play at 60 a second, so a pilot that gets stuck fails the
    // checks below instead of hanging the test.
    for (int i = 0; i < 60 * 60 && !levelEnded(LevelController::gameState); ++i) {
        run.scene.frames(1);
        if (!boarded && Character::humanCatchUpCount == 1) {
            boarded = true;
            // Kept at the first frame that counts the passenger, because the pilot turns to
            // another goal afterwards.
            goalWhenBoarded = run.pilot.goal();
        }
    }
    EXPECT_TRUE(boarded);
    EXPECT_EQ(goalWhenBoarded, autopilot::Autopilot::Goal::Board);
    EXPECT_EQ(Coin::goldCatchCount, 1);
    EXPECT_EQ(Character::humanAloneInLevelCount, 0);
    EXPECT_TRUE(levelEnded(LevelController::gameState)) << "stage clear ends the level";
    // The level can also end because its clock runs out; time left over tells a clear from that.
    EXPECT_GT(run.scene.controller().scoreTimeInSec, 0) << "cleared, not timed out";
    EXPECT_EQ(run.scene.controller().hitCount, 0) << "no crash";
}

TEST(AutopilotOnASmallMap, SeesEachLedgeWholeWithTheRangeItsPeopleWalk)
{
    FixtureRun run;
    run.scene.frames(30);
    const level::PlayerView v = level::see(run.scene.runtime.world());
    // The ledge of five cells: its walkers keep between the middles of its end cells.
    const auto ledge = std::ranges::find_if(v.ledges, [](const auto& b) { return b.max.x - b.min.x > 40; });
    ASSERT_NE(ledge, v.ledges.end());
    // Five cells of 12 measure 60 from edge to edge, but from the middle of the first to the
    // middle of the last it is 4 x 12 = 48.
    EXPECT_NEAR(ledge->max.x - ledge->min.x, 4 * 12, 0.01);
    EXPECT_EQ(std::ranges::count_if(v.ledges, [&](const auto& b) { return b.min.x == ledge->min.x && b.max.x == ledge->max.x; }), 1)
        << "seen once, though every cell of it carries the range";
    for (const auto& p : v.people) {
        EXPECT_GE(p.position.x, ledge->min.x);
        EXPECT_LE(p.position.x, ledge->max.x);
    }
}

// The hook by the ship, an animal and a zombie on a ledge of their own: the head sweeps them.
const std::vector<std::string> SWEEP_MAP = {
    "...................", "...................", "...................", "...................",
    "...........A...Z...", "..........#######..", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", "gg....S..k.......gg", "ggggggggggggggggggg",
};

TEST(AutopilotOnASmallMap, SweepsALedgeWithTheHooksHead)
{
    LevelScene scene{SWEEP_MAP};
    autopilot::Autopilot pilot;
    scene.runtime.hooks().pollInput = [&] { pilot.drive(level::see(scene.runtime.world()), 1.0f / 60, host::Input::state()); };
    autopilot::Autopilot::Goal goalWhenGrabbed = autopilot::Autopilot::Goal::None;
    for (int i = 0; i < 60 * 60 && !levelEnded(LevelController::gameState); ++i) {
        scene.frames(1);
        // The goal itself serves as the mark that it has been noted: once it is no longer None,
        // later frames leave it alone.
        if (goalWhenGrabbed == autopilot::Autopilot::Goal::None && Character::animalCatchUpCount == 1) goalWhenGrabbed = pilot.goal();
    }
    EXPECT_EQ(Character::animalCatchUpCount, 1);
    EXPECT_EQ(goalWhenGrabbed, autopilot::Autopilot::Goal::Sweep);
    EXPECT_EQ(Character::humanZombieSquashCount, 1) << "the zombie is struck on the same ledge";
    EXPECT_TRUE(levelEnded(LevelController::gameState));
    EXPECT_GT(scene.controller().scoreTimeInSec, 0) << "cleared, not timed out";
}

TEST(AutopilotOnASmallMap, TouchesNothingBeforeThePlayStarts)
{
    FixtureRun run;
    run.scene.frames(30); // the start countdown
    EXPECT_EQ(LevelController::gameState, GameState::waitStart);
    // The pilot is asked in each of these frames too, so the empty input is its own restraint and
    // not a missing call.
    EXPECT_FALSE(host::Input::state().held);
}

// A rock drifting right along the floor towards the ship and the walker.
const std::vector<std::string> ROCK_MAP = {
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", "gg.....>.....S.H...", "ggggggggggggggggggg",
};

TEST(AutopilotOnASmallMap, SeesADriftingRocksVelocity)
{
    LevelScene scene{ROCK_MAP};
    scene.frames(30);
    const level::PlayerView before = level::see(scene.runtime.world());
    // Asserted and not just expected, because the lines after it read the first rock.
    ASSERT_EQ(before.movingRocks.size(), 1u);
    EXPECT_EQ(before.movingRocks[0].velocity, (Vec2{Rock::SPEED, 0}));
    scene.seconds(1);
    const level::PlayerView after = level::see(scene.runtime.world());
    ASSERT_EQ(after.movingRocks.size(), 1u);
    // Over exactly one second the distance drifted equals the speed, so the two can be compared
    // directly.
    EXPECT_NEAR(after.movingRocks[0].box.min.x - before.movingRocks[0].box.min.x, Rock::SPEED, 0.5f) << "it drifts as it says";
}

// Boxes that only share an edge do not overlap: one ending at x = 12 and another starting there
// are apart.
bool overlap(const level::PlayerView::Box& a, const level::PlayerView::Box& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The ship waits in the air near the right side with the hook hanging, nothing to fetch, between
// a floor and a ceiling too close for the hook to leave a rock's row, and the rock drifts along
// the row: flown by the autopilot's touches through the flight model for a few seconds.
TEST(AutopilotDodge, GetsOutOfARocksRowWhenItComesAtTheShipNearASide)
{
    struct Case {
        const char* what;
        float rockX, rockSpeed;
        bool comes;
    };
    // The first rock covers x from 40 to 52 and moves right. The ship's right edge is at 93 and
    // the area ends at 102, so fleeing sideways gains only 9. The second rock starts far to the
    // left and moves away.
    const Case cases[] = {
        {"a rock coming at the ship, which the side would pin it against", 40, Rock::SPEED, true},
        {"a rock drifting away towards the other side", -52, -Rock::SPEED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level::PlayerView v;
        v.playing = true;
        v.flightArea = {{-102, -200}, {102, 200}};
        v.ship = orvel();
        v.ship.position = {85, 0};
        v.ship.hookCarried = true;
        v.ship.hookHead = v.ship.position - Vec2{0, autopilot::Autopilot::HOOK_HANG};
        // The floor's top at -50 and the ceiling's underside at 50 bound the space the ship can
        // dodge in.
        v.solids = {{{-102, -60}, {102, -50}}, {{-102, 50}, {102, 60}}};
        v.movingRocks.push_back({{{c.rockX, -6}, {c.rockX + 12, 6}}, {c.rockSpeed, 0}});
        autopilot::Autopilot pilot;
        const float dt = 1.0f / 60;
        bool hit = false;
        float furthest = 0;
        for (int i = 0; i < 6 * 60; ++i) {
            // The test plays the world here: the pilot picks a touch, the flight model turns it
            // into velocity and roll, and then ship and rock move by the same step. The next
            // decision sees the result, over 360 steps or six seconds.
            const Touch t = pilot.decide(v, dt);
            const Flight::State s = Flight::predict(v.ship, t, dt);
            v.ship.velocity = s.velocity;
            v.ship.roll = s.roll;
            v.ship.position += v.ship.velocity * dt;
            auto& rock = v.movingRocks[0];
            rock.box.min += rock.velocity * dt;
            rock.box.max += rock.velocity * dt;
            hit = hit || overlap(rock.box, {v.ship.position - v.ship.halfSize, v.ship.position + v.ship.halfSize});
            furthest = std::max(furthest, std::abs(v.ship.position.y));
        }
        EXPECT_FALSE(hit) << "the rock never touches the ship";
        // The rock reaches 6 above and below the row's middle and the ship 5.5, so the ship is out
        // of the row once its centre is more than 11.5 away. The equality checks both ways: it
        // must leave for a coming rock and stay for one drifting away.
        EXPECT_EQ(furthest > 6 + v.ship.halfSize.y, c.comes) << "out of the rock's row only when it comes";
    }
}

TEST(AutopilotOnALevel, TheSameLevelAndSeedPlayTheSameRun)
{
    // Each call builds a whole new play, whose constructor sets fresh preferences, clears the
    // input and seeds the random numbers again, so nothing of the first run reaches the second.
    auto once = [] {
        AutopilotPlay run(0, 1);
        return run.play(60);
    };
    const Outcome a = once(), b = once();
    // Exact equality is meant, even for fractions: the seconds are a frame count divided by 60,
    // and one frame of difference means the runs parted. It holds as well for a run cut off at 60
    // seconds.
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.extraTime, b.extraTime);
}

} // namespace
