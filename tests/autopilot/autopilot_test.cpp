// The autopilot on small maps of its own: it flies, lands beside people, takes them and the
// coins, and clears; its pieces (the flight model it steers by, the way finding) on their own.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.hpp"
#include "autopilot/autopilot_play.hpp"
#include "host/core/random.hpp"
#include "level/level_fixture.hpp"
#include "population/Human2.hpp"
#include "population/coin.hpp"

namespace {

using autopilot::Flight;
using autopilot::Route;
using autopilot::Touch;
using host::Vec2;

level::PlayerView::Ship orvel()
{
    level::PlayerView::Ship s;
    s.thrust = 93.75f;
    s.gravity = 34.3f;
    s.drag = 0.17f;
    s.attackAngle = 24;
    s.crashSpeed = 134.7f;
    s.halfSize = {8, 5.5f};
    return s;
}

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
    for (const auto& c : cases) {
        ship.velocity = c.velocity;
        EXPECT_EQ(f.steer(ship, c.wanted), c.expected) << c.wanted.x << "," << c.wanted.y;
    }
    // Falling near the crash speed: it thrusts, whatever the wanted velocity says.
    const float nearCrash = -Flight::SAFE_FALL_SHARE * ship.crashSpeed - 5;
    ship.velocity = {0, nearCrash};
    const Touch t = f.steer(ship, {0, -200});
    EXPECT_GT(Flight::predict(ship, t, Flight::LOOK_AHEAD).velocity.y, nearCrash);
}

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
    const Route r(v, {{8, 5.5f}, 0});
    const auto way = r.find({-50, -50}, {50, -50});
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.back(), (Vec2{50, -50}));
    float highest = -1e9f;
    for (Vec2 p : way) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 40 + 5.5f) << "the way goes over the wall";
    EXPECT_FALSE(r.clear({-50, -50}, {50, -50}));

    v.solids.push_back({{-10, 40}, {10, 100}}); // now closed to the top
    EXPECT_TRUE(Route(v, {{8, 5.5f}, 0}).find({-50, -50}, {50, -50}).empty());
}

TEST(AutopilotRoute, AHangingHookNeedsRoomBelowTheShip)
{
    auto v = openArea();
    v.solids.push_back({{-100, -100}, {100, -60}});
    EXPECT_TRUE(Route(v, {{8, 5.5f}, 0}).open({0, -45}));
    EXPECT_FALSE(Route(v, {{8, 5.5f}, 30}).open({0, -45}));
    EXPECT_EQ(Route(v, {{8, 5.5f}, 0}).nearestOpen({0, -58}).has_value(), true);
}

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
    for (int i = 0; i < 60 * 60 && !levelEnded(engine::_GameState); ++i) {
        run.scene.frames(1);
        if (!boarded && Human2::_nbHuman2CatchUp == 1) {
            boarded = true;
            goalWhenBoarded = run.pilot.goal();
        }
    }
    EXPECT_TRUE(boarded);
    EXPECT_EQ(goalWhenBoarded, autopilot::Autopilot::Goal::Board);
    EXPECT_EQ(coin::_nbGoldCatch, 1);
    EXPECT_EQ(Human2::_nbHuman2AloneInLevel, 0);
    EXPECT_TRUE(levelEnded(engine::_GameState)) << "stage clear ends the level";
    EXPECT_GT(run.scene.controller().scoreTimeInSec, 0) << "cleared, not timed out";
    EXPECT_EQ(run.scene.controller()._CptNbHits, 0) << "no crash";
}

TEST(AutopilotOnASmallMap, TouchesNothingBeforeThePlayStarts)
{
    FixtureRun run;
    run.scene.frames(30); // the start countdown
    EXPECT_EQ(engine::_GameState, _GameSateFSM::waitStart);
    EXPECT_FALSE(host::Input::state().held);
}

TEST(AutopilotOnALevel, TheSameLevelAndSeedPlayTheSameRun)
{
    auto once = [] {
        AutopilotPlay run(0, 1);
        return run.play(60);
    };
    const Outcome a = once(), b = once();
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.extraTime, b.extraTime);
}

} // namespace
