/*
 * Checks what the ship makes of its contacts: landings, crashes, ejected passengers and rocks that
 * pin it. Fixtures built on ShipContacts fly a real ship into a block and read the counters on eng
 * and the ship's own fields afterwards. Those built on Crash skip the flight: they write the
 * vertical speed of the step before into oldR2D2Vely and call Ship::Crash() themselves, so speed
 * before and velocity after the impact can be chosen apart. A crash counts two hits, which is why
 * hitCount is compared with 0 or 2. Ship::isCrashing and Ship::percentEject are static, so they
 * are not tied to one ship object.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "level/camera_shake.hpp"
#include "population/rock.hpp"
#include "ship_scene.hpp"

namespace {

using host::Vec2;
using host::Vec3;
using host::physics::BodyType;

// The ship flying into a still block, from far enough that the first steps are free flight.
struct ShipContacts : ShipScene {
    // Units of free fall between ship and floor. At 20 units a second, the speed fly() reckons
    // with, they take 4 / 20 = 0.2 s; the 6 frames it adds leave time for the contact itself.
    static constexpr float GAP = 4;

    host::GameObject& block(Vec2 at, Vec2 size, int layer, const std::string& tag = "Untagged")
    {
        host::GameObject& o = rt.world().create("Block");
        o.setLayer(layer);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<host::physics::BoxCollider2D>().setSize(size);
        return o;
    }

    // A floor under the ship's start, its top GAP below the ship's bottom.
    host::GameObject& floor(int layer, const std::string& tag = "Untagged")
    {
        // The centre lies at -5 - 4 - 5 = -14 and the block is 10 tall, so its top is at -9, 4
        // below the ship's bottom at -5.
        return block({0, -5 - GAP - 5}, {200, 10}, layer, tag);
    }

    // Takes the speed as a positive number and turns it downwards.
    Ship& falling(float speed) { return makeShip({0, 0}, {0, -speed}); }

    // Long enough to meet the floor at any speed the tests use.
    void fly() { frames(static_cast<int>(GAP / 20 / STEP) + 6); }

    // Up to the frame of the first hit.
    void flyIntoHit()
    {
        // Stops on the hit because blink and shake values change with the frames that follow. The
        // limit of 20 lets a flight without a hit end in a failed expectation instead of an
        // endless loop.
        for (int i = 0; i < 20 && eng.hitCount == 0; ++i) frames(1);
    }
};

TEST_F(ShipContacts, AnImpactAtExactlyTheLimitIsNoCrashAndAnyFasterOneIs)
{
    floor(9);
    Ship& ship = falling(CRASH_LIMIT);
    fly();
    EXPECT_EQ(eng.hitCount, 0);
    EXPECT_FLOAT_EQ(ship.witnessChoc, CRASH_LIMIT);
    EXPECT_FALSE(Ship::isCrashing);

    // The same ship falls a second time. The first fall left the count at 0, so the 2 hits below
    // belong to this one alone.
    ship.transform().setPosition({0, 0});
    body(ship).setVelocity({0, -(CRASH_LIMIT + 1)});
    fly();
    EXPECT_EQ(eng.hitCount, 2);
    EXPECT_FLOAT_EQ(ship.witnessChoc, CRASH_LIMIT + 1);
}

TEST_F(ShipContacts, ACrashWithNoPassengersStillBlinksSoundsAndCountsTwoHits)
{
    floor(9);
    Ship& ship = falling(300);
    flyIntoHit();
    EXPECT_EQ(eng.hitCount, 2);
    EXPECT_TRUE(Ship::isCrashing);
    EXPECT_TRUE(ship.audioShipHit->isPlaying());
    // the ejection's blink values come last; this frame has run one step of them
    EXPECT_FLOAT_EQ(ship.lapsBlink, Ship::TIMELAPSBLINKSAVED - STEP * Ship::TIMELAPSBLINKSAVEDSPEED);
    EXPECT_FLOAT_EQ(ship.lapsBlinkSpeed, Ship::TIMELAPSBLINKSAVEDSPEED);
    EXPECT_EQ(ship.mats[Ship::UPRIGHT_IMAGE]->getColor("_Color"), (host::Color{1, 0, 0, 1}));
}

// The vibration a crash asks for, with the sound switch at `sound`.
struct CrashFelt : ShipContacts {
    float felt(int sound)
    {
        host::prefs().setInt(data::keys::SF_SOUND, sound);
        floor(9);
        falling(300);
        // Takes out whatever request is already waiting, so that the value returned at the end
        // comes from the flight.
        host::Input::takeVibration();
        flyIntoHit();
        EXPECT_EQ(eng.hitCount, 2);
        return host::Input::takeVibration();
    }
};

TEST_F(CrashFelt, WithTheSoundOn) { EXPECT_GT(felt(1), 0); }

TEST_F(CrashFelt, NotWithTheSoundSwitchedOff) { EXPECT_EQ(felt(0), 0); }

// A crash with a passenger aboard, with gentle landings (an assist) off and on.
struct GentleLandings : ShipContacts, ::testing::WithParamInterface<bool> {};

TEST_P(GentleLandings, KeepThePassengersAboardThroughACrashThatStillCountsItsHits)
{
    const bool gentle = GetParam();
    eng.assist.gentle = gentle;
    floor(9);
    Ship& ship = falling(300);
    host::GameObject& passenger = rt.world().create("passenger");
    passenger.addComponent<Rigidbody2D>();
    passenger.setParent(&ship.gameObject());
    ship.passengerSlots = {&passenger, nullptr, nullptr};
    flyIntoHit();
    EXPECT_EQ(eng.hitCount, 2) << "the crash counts against the no-hit bonus all the same";
    EXPECT_TRUE(Ship::isCrashing);
    // One comparison serves both parameters: with gentle on the slot must still hold the
    // passenger, with it off it must not. The next line does the same for the parent.
    EXPECT_EQ(ship.passengerSlots[0].get() == &passenger, gentle);
    EXPECT_EQ(passenger.transform().parent() == &ship.transform(), gentle);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, GentleLandings, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gentle" : "AsTheGameIs"; });

// Frames in which the main camera's shaker moves it.
struct CameraShakes : ShipContacts {
    host::GameObject& camera = rt.world().create("Main Camera");
    CameraShakes() { camera.addComponent<CameraShake>(); }

    // Counts frames whose end position differs from their start, so it measures how long the shake
    // lasts and not how strong it is. Call it right after the hit, or the first frames of the
    // shake are lost.
    int framesShaking()
    {
        int moved = 0;
        for (int i = 0; i < 200; ++i) {
            const Vec3 before = camera.transform().position();
            frames(1);
            if (camera.transform().position() != before) ++moved;
        }
        return moved;
    }
};

TEST_F(CameraShakes, ForShockToleranceTimesImpactOver150Seconds)
{
    floor(9);
    Ship& ship = falling(300);
    ship.percentChoc = 0.5f; // 0.5 x 300 / 150 = 1 s
    flyIntoHit();
    // One second is 1 / STEP frames; the tolerance of 2 takes up a frame at either end of the
    // shake.
    EXPECT_NEAR(framesShaking(), 1 / STEP, 2);
}

TEST_F(ShipContacts, ASoftLandingIsCountedAndIsNoCrash)
{
    floor(9);
    Ship& ship = falling(20);
    fly();
    EXPECT_EQ(eng.landingCount, 1);
    EXPECT_EQ(eng.hitCount, 0);
    EXPECT_FALSE(ship.audioShipHit->isPlaying());
}

TEST_F(ShipContacts, AFastLandingCountsBothAsALandingAndAsACrash)
{
    // Landing and crash are counted apart, so one contact can add to both.
    floor(12);
    falling(300);
    fly();
    EXPECT_EQ(eng.landingCount, 1);
    EXPECT_EQ(eng.hitCount, 2);
}

// What one fall at 300 onto a block of this layer must leave in landingCount and hitCount.
struct LayerCase {
    int layer;
    int landings;
    int hits;
};

struct ContactLayers : ShipContacts, ::testing::WithParamInterface<LayerCase> {};

TEST_P(ContactLayers, DecideLandingsAndCrashes)
{
    floor(GetParam().layer);
    falling(300);
    fly();
    EXPECT_EQ(eng.landingCount, GetParam().landings);
    EXPECT_EQ(eng.hitCount, GetParam().hits);
}

// Ground and moving rocks are landed on; anything else solid only hurts; characters never.
INSTANTIATE_TEST_SUITE_P(Layers, ContactLayers,
                         ::testing::Values(LayerCase{9, 1, 2}, LayerCase{12, 1, 2}, LayerCase{16, 0, 2},
                                           LayerCase{0, 0, 2}, LayerCase{14, 0, 0}));

struct HarmlessTag : ShipContacts, ::testing::WithParamInterface<std::string> {};

TEST_P(HarmlessTag, NeverCrashesTheShipAtAnySpeed)
{
    // At 500 the ship falls faster than the 300 that crashes it in other tests, so speed cannot be
    // what spares it here.
    floor(10, GetParam());
    Ship& ship = falling(500);
    fly();
    EXPECT_EQ(eng.hitCount, 0);
    EXPECT_FALSE(ship.audioShipHit->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Tags, HarmlessTag,
                         ::testing::Values("TagWallPlayer", "TagHooker", "TagChain", "TagLimitChain"));

TEST_F(ShipContacts, AFastSidewaysHitWithNoFallIsNotEvenJudged)
{
    block({20, 0}, {10, 40}, 16);
    Ship& ship = makeShip({0, 0}, {400, 0});
    // One frame of free flight comes first, then two marks are planted. A judged contact would
    // clear isCrashing and overwrite the 77, so finding both untouched shows that the impact was
    // never judged, which a hit count of 0 alone would not.
    frames(1);
    Ship::isCrashing = true; // a judged contact would clear the red blink
    ship.witnessChoc = 77;
    frames(4);
    EXPECT_EQ(eng.hitCount, 0);
    EXPECT_TRUE(Ship::isCrashing);
    EXPECT_FLOAT_EQ(ship.witnessChoc, 77);
}

TEST_F(ShipContacts, BrushingAPlayerWallWithNoFallIsLoggedAsClose)
{
    // The capture must exist before the flight to record its messages. The text is matched as it
    // is logged, with both spaces after "it".
    host::LogCapture log;
    block({20, 0}, {10, 40}, 10, "TagWallPlayer");
    makeShip({0, 0}, {300, 0});
    frames(5);
    EXPECT_TRUE(log.contains("Landing... it  was close! with TagWallPlayer"));
    EXPECT_EQ(eng.hitCount, 0);
}

TEST_F(ShipContacts, LeavingTheGroundForgetsTheRock)
{
    floor(12);
    Ship& ship = falling(20);
    fly();
    // Set by hand, as this floor carries no Rock. The upward speed then breaks the contact, and
    // leaving a layer 12 block must clear the flag.
    ship.rockCollision = true;
    body(ship).setVelocity({0, 50});
    frames(3);
    EXPECT_FALSE(ship.rockCollision);
}

TEST_F(ShipContacts, LeavingAnythingElseKeepsTheRock)
{
    // Same steps as the test before, but on layer 16, where the flag has to survive the ship's
    // leaving.
    floor(16);
    Ship& ship = falling(20);
    fly();
    ship.rockCollision = true;
    body(ship).setVelocity({0, 50});
    frames(3);
    EXPECT_TRUE(ship.rockCollision);
}

// x places both the rock and the ship above it, and its sign gives the side of the level; pins is
// the value rockCollision must end with.
struct RockCase {
    float x;
    RockMotion move;
    int layer;
    bool pins;
};

struct RockUnderTheShip : ShipContacts, ::testing::WithParamInterface<RockCase> {};

TEST_P(RockUnderTheShip, IsNotedWhenItMovesTowardsItsSideOfTheLevel)
{
    const RockCase& c = GetParam();
    auto& rock = block({c.x, -5 - GAP - 5}, {40, 10}, c.layer).addComponent<Rock>();
    rock.typeRock = c.move;
    rock.setEnabled(false); // the ship's rule alone: the rock neither moves nor takes its own layer
    Ship& ship = makeShip({c.x, 0}, {0, -20});
    fly();
    EXPECT_EQ(ship.rockCollision, c.pins);
}

// Left of the middle a rock pins when it moves left, right of it when it moves right. The other
// rows change the motion, the place or the layer: a rock at x = 0 is on neither side, layer 9
// counts like 12, and layer 16 does not.
INSTANTIATE_TEST_SUITE_P(Rocks, RockUnderTheShip,
                         ::testing::Values(RockCase{-50, RockMotion::LEFT, 12, true}, RockCase{50, RockMotion::RIGHT, 12, true},
                                           RockCase{-50, RockMotion::RIGHT, 12, false},
                                           RockCase{50, RockMotion::LEFT, 12, false},
                                           RockCase{-50, RockMotion::IMMOBILE, 12, false},
                                           RockCase{0, RockMotion::LEFT, 12, false}, RockCase{-50, RockMotion::LEFT, 9, true},
                                           RockCase{-50, RockMotion::LEFT, 16, false}));

TEST_F(ShipContacts, ARockPinningTheShipAgainstTheSideEndsTheLevelAsTimeUp)
{
    eng.scoreTimeInSec = 30;
    const float x = LOW.x + 15;
    block({x, -5 - GAP - 5}, {40, 10}, 12).addComponent<Rock>().typeRock = RockMotion::LEFT;
    Ship& ship = makeShip({x, 0}, {0, -20});
    fly();
    // Without the flag the rest would prove nothing, so the test stops here if it is missing. The
    // time still at 30 shows that being pinned does not end the level by itself.
    ASSERT_TRUE(ship.rockCollision);
    EXPECT_FLOAT_EQ(eng.scoreTimeInSec, 30);
    // Puts the ship one unit past the left limit and keeps its height. Pinned and outside
    // together, it must have the time set to -1 in the next frame.
    ship.transform().setPosition({LOW.x - 1, ship.transform().position().y});
    frames(1);
    EXPECT_FLOAT_EQ(eng.scoreTimeInSec, -1);
}

struct Crash : ShipScene {
    Ship& ship = makeShip();
    // Runs a frame with the new ship before a test sets its speeds and calls Crash() by hand.
    Crash() { frames(1); }
};

TEST_F(Crash, JudgesOnlyTheVerticalSpeedOfTheStepBefore)
{
    // The sideways 700 is there to be ignored: had it counted, the witness would read about 703
    // for both speeds together, not 60.
    body(ship).setVelocity({700, 0});
    ship.oldR2D2Vely = 60;
    ship.Crash();
    EXPECT_FLOAT_EQ(ship.witnessChoc, 60);
    EXPECT_FALSE(Ship::isCrashing);
    EXPECT_EQ(eng.hitCount, 0);
}

struct SeverityCase {
    Vec2 after; // velocity after the impact
    float percentEject;
};

struct Severity : Crash, ::testing::WithParamInterface<SeverityCase> {};

TEST_P(Severity, IsTheSquaredSpeedAfterTheImpactOverMaxSpeedCappedAtOne)
{
    body(ship).setVelocity(GetParam().after);
    // Fast enough to be judged a crash whatever velocity the case sets for afterwards;
    // percentEject must follow that velocity and not this speed.
    ship.oldR2D2Vely = -200;
    ship.Crash();
    EXPECT_NEAR(Ship::percentEject, GetParam().percentEject, 1e-5f);
}

// 20 squared is 400 and gives 0.5, so the divisor is 800. (12, -16) also makes 144 + 256 = 400,
// which shows that both axes count. 29 squared is 841, just over 800, and is cut to 1.
INSTANTIATE_TEST_SUITE_P(Speeds, Severity,
                         ::testing::Values(SeverityCase{{0, 0}, 0}, SeverityCase{{20, 0}, 0.5f},
                                           SeverityCase{{12, -16}, 0.5f}, SeverityCase{{0, 29}, 1},
                                           SeverityCase{{300, 0}, 1}));

TEST_F(Crash, ClearsTheRedBlinkBeforeJudging)
{
    ship.oldR2D2Vely = -200;
    ship.Crash();
    EXPECT_TRUE(Ship::isCrashing);
    // The second call is too slow to crash, so it only takes the flag back; the count stays at the
    // 2 of the first.
    ship.oldR2D2Vely = -10;
    ship.Crash();
    EXPECT_FALSE(Ship::isCrashing);
    EXPECT_EQ(eng.hitCount, 2);
}

struct Ejection : Crash {
    // A passenger as the pick-up leaves it: carried above the ship, a still kinematic body.
    host::GameObject& passenger(const std::string& name)
    {
        // Position, rotation, body type and velocity all start different from what ejection must
        // leave, so a value that ejectAll() forgot to reset would show.
        host::GameObject& o = rt.world().create(name, &ship.gameObject());
        o.transform().setPosition({40, 70});
        o.transform().setRotation(35);
        auto& b = o.addComponent<Rigidbody2D>();
        b.setBodyType(BodyType::Kinematic);
        b.setVelocity({5, 5});
        o.addComponent<host::physics::CircleCollider2D>().setRadius(2);
        return o;
    }
};

TEST_F(Ejection, PutsEveryPassengerAtTheShipFreeAndStill)
{
    // Away from the origin, so that landing at the ship cannot be confused with a position reset
    // to zero.
    ship.transform().setPosition({-30, 12});
    host::GameObject& first = passenger("first");
    host::GameObject& last = passenger("last");
    // The gap in the middle checks that an empty slot is passed over and does not end the loop
    // before the last passenger.
    ship.passengerSlots = {&first, nullptr, &last};
    ship.ejectAll();
    for (host::GameObject* p : {&first, &last}) {
        EXPECT_EQ(p->transform().position(), (Vec3{-30, 12, 0}));
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_FLOAT_EQ(p->transform().rotation(), 0);
        auto& b = *p->getComponent<Rigidbody2D>();
        EXPECT_EQ(b.bodyType(), BodyType::Dynamic);
        EXPECT_EQ(b.velocity(), (Vec2{0, 0}));
        EXPECT_FLOAT_EQ(b.angularVelocity(), 0);
        EXPECT_FLOAT_EQ(b.inertia(), 0);
    }
    for (const auto& slot : ship.passengerSlots) EXPECT_FALSE(slot);
    // No frame has run since ejectAll(), so the blink time is still whole, unlike in the crash
    // test that reads it one step later.
    EXPECT_FLOAT_EQ(ship.lapsBlink, Ship::TIMELAPSBLINKSAVED);
    EXPECT_FLOAT_EQ(ship.lapsBlinkSpeed, Ship::TIMELAPSBLINKSAVEDSPEED);
}

TEST_F(Ejection, AHardCrashThrowsThePassengersOut)
{
    host::GameObject& p = passenger("p");
    ship.passengerSlots[1] = &p;
    // Crash() is the only call here, so the emptied slot shows that it ejects by itself; at 30, in
    // the next test, it must not.
    ship.oldR2D2Vely = -300;
    ship.Crash();
    EXPECT_FALSE(ship.passengerSlots[1]);
    EXPECT_EQ(p.parent(), nullptr);
}

TEST_F(Ejection, ALightBumpKeepsThem)
{
    host::GameObject& p = passenger("p");
    ship.passengerSlots[0] = &p;
    ship.oldR2D2Vely = -30;
    ship.Crash();
    EXPECT_TRUE(ship.passengerSlots[0]);
}

TEST_F(Ejection, APassengerGoneFromTheLevelLeavesAnEmptySlot)
{
    host::GameObject& p = passenger("p");
    ship.passengerSlots[0] = &p;
    rt.world().destroy(p);
    // The frame lets the removal take effect before ejectAll() meets a slot whose passenger no
    // longer exists.
    frames(1);
    ship.ejectAll();
    EXPECT_FALSE(ship.passengerSlots[0]);
}

} // namespace
