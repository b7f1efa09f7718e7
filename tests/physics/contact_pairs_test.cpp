/*
 * Checks which contact calls listeners get, how often and in what order. Objects marked with
 * logged() write their calls into the scene's journal, and the tests compare that journal with the
 * expected lines after a number of steps. A table covers the pairings of body types for triggers
 * and solids; single tests then follow a contact from its beginning to its end, through changes of
 * body type and across child colliders. The last tests read what a collision call carries:
 * velocities, normal and point count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using host::physics::BodyType;

namespace {

struct PairCase {
    std::optional<BodyType> a, b; // no value: a collider without a rigid body
    bool aIsTrigger;
    const char* call; // what each side gets on the first step, or "" for nothing
};

// Gives the body type's part of a test name. The index relies on the enum's values running 0, 1, 2
// in the order of the names below.
std::string describe(std::optional<BodyType> t)
{
    if (!t) return "ColliderOnly";
    constexpr const char* names[] = {"Static", "Kinematic", "Dynamic"};
    return names[static_cast<int>(*t)];
}

// An empty optional, which makes box() leave out the rigid body.
constexpr std::optional<BodyType> none;
constexpr auto Static = BodyType::Static;
constexpr auto Kinematic = BodyType::Kinematic;
constexpr auto Dynamic = BodyType::Dynamic;

// Triggers meet everything; solids only meet when one of them is dynamic, as in the host
// engine. The pairs without a dynamic body are the ones Box2D itself never reports.
const PairCase pairCases[] = {
    {none, none, true, "enter"},
    {none, Static, true, "enter"},
    {Static, Static, true, "enter"},
    {Kinematic, none, true, "enter"},
    {Kinematic, Static, true, "enter"},
    {Kinematic, Kinematic, true, "enter"},
    {Dynamic, none, true, "enter"},
    {Dynamic, Static, true, "enter"},
    {Dynamic, Kinematic, true, "enter"},
    {Dynamic, Dynamic, true, "enter"},
    {Static, Dynamic, true, "enter"},
    {Kinematic, Dynamic, true, "enter"},
    {none, none, false, ""},
    {Static, Static, false, ""},
    {Kinematic, Static, false, ""},
    {Kinematic, Kinematic, false, ""},
    {Dynamic, none, false, "collide"},
    {Dynamic, Static, false, "collide"},
    {Dynamic, Kinematic, false, "collide"},
    {Dynamic, Dynamic, false, "collide"},
    {Kinematic, Dynamic, false, "collide"},
};

struct ContactPairs : PhysicsScene, ::testing::WithParamInterface<PairCase> {};
struct Contacts : PhysicsScene {};

TEST_P(ContactPairs, BothSidesGetTheCallsOfTheHostEngine)
{
    const PairCase& c = GetParam();
    // Both boxes are 10 high and 6 apart, so they overlap by 4 from the start and no movement is
    // needed for a contact.
    logged(box("a", {0, 0}, c.a, c.aIsTrigger));
    logged(box("b", {0, 6}, c.b));
    // A second step would add stay calls for the trigger pairs.
    steps(1);
    // The order of the two sides is left open; only the pair of calls matters.
    if (*c.call) EXPECT_THAT(journal, UnorderedElementsAre(std::string("a: ") + c.call + " b", std::string("b: ") + c.call + " a"));
    else EXPECT_THAT(journal, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, ContactPairs, ::testing::ValuesIn(pairCases), [](const auto& info) {
    const PairCase& c = info.param;
    // GoogleTest needs names that are unique within the suite and made of letters, digits or
    // underscores. A second row with the same two types and the same trigger flag would clash.
    std::string name = describe(c.a) + (c.aIsTrigger ? "Trigger" : "Solid") + "With" + describe(c.b);
    return name;
});

TEST_F(Contacts, TriggerBeginsOnceStaysEveryStepAndEndsOnce)
{
    auto& walker = box("walker", {-30, 0}, Kinematic, true);
    box("surface", {0, 0}, std::nullopt);
    logged(walker);
    steps(2);
    EXPECT_THAT(journal, IsEmpty());

    // The walker now spans x -10 to 0 and the surface -5 to 5. The step that finds the overlap
    // reports enter and no stay, so four steps give one enter and three stays.
    walker.transform().setPosition({-5, 0});
    steps(4);
    EXPECT_THAT(journal, ElementsAre("walker: enter surface", "walker: stay surface", "walker: stay surface",
                                     "walker: stay surface"));
    journal.clear();

    walker.transform().setPosition({30, 0});
    // The exit comes in the first of these steps, without a stay beside it, and the other two add
    // nothing.
    steps(3);
    EXPECT_THAT(journal, ElementsAre("walker: exit surface"));
}

TEST_F(Contacts, KinematicTriggerMovedOntoStaticTriggerBeginsOnceAndEndsOnceMovingAway)
{
    auto& mover = box("mover", {-40, 0}, Kinematic, true);
    logged(box("still", {0, 0}, Static, true));
    // Steps of 2 are exact in float, so the mover stops at 0 exactly. It is placed through its
    // transform each time and has no velocity that could announce the contact.
    for (float x = -40; x <= 0; x += 2) {
        mover.transform().setPosition({x, 0});
        steps(1);
    }
    for (float x = 0; x <= 40; x += 2) {
        mover.transform().setPosition({x, 0});
        steps(1);
    }
    EXPECT_EQ(count("still: enter mover"), 1);
    EXPECT_EQ(count("still: exit mover"), 1);
    // Only the still object is logged, so apart from one enter and one exit the whole journal must
    // be stays; a contact that flickered would break one of these counts.
    EXPECT_EQ(count("still: stay mover"), journal.size() - 2);
}

TEST_F(Contacts, CallsReachTheListenersOnTheBodysObjectOfAChildCollider)
{
    auto& ship = rt.world().create("ship");
    ship.addComponent<host::physics::Rigidbody2D>().setGravityScale(0);
    auto& skid = rt.world().create("skid", &ship);
    skid.addComponent<host::physics::BoxCollider2D>().setTrigger(true);
    logged(ship);
    logged(skid);
    logged(box("coin", {0, 0}, std::nullopt));
    steps(1);
    // The skid's own listener and the one on its body's object are both called, while the coin is
    // told of the collider it touched, the skid, and not of the ship.
    EXPECT_THAT(journal, UnorderedElementsAre("skid: enter coin", "ship: enter coin", "coin: enter skid"));
}

TEST_F(Contacts, ChangingBodyTypeUnderATriggerContactReportsNoNewBeginOrEnd)
{
    auto& human = box("human", {0, 4}, Kinematic, true);
    box("surface", {0, 0}, std::nullopt);
    logged(human);
    steps(1);
    // Includes Static, which against the surface is a pair without any moving body, so the contact
    // has to survive passing between pairs that Box2D reports and pairs that it does not.
    for (BodyType t : {Dynamic, Kinematic, Static, Dynamic}) {
        body(human).setBodyType(t);
        steps(2);
    }
    EXPECT_EQ(count("human: enter surface"), 1);
    EXPECT_EQ(count("human: exit surface"), 0);
    // Four types with two steps each; the enter step before the loop gives no stay.
    EXPECT_EQ(count("human: stay surface"), 8);
}

TEST_F(Contacts, CollidersOfOneObjectNeverMeetEachOther)
{
    auto& piece = box("piece", {0, 0}, std::nullopt);
    piece.addComponent<host::physics::CircleCollider2D>().setTrigger(true);
    logged(piece);
    // Two colliders on each object make four pairs across them. Solid against solid stays silent
    // because neither object is dynamic, which leaves the three counted below.
    auto& walker = box("walker", {0, 0}, BodyType::Kinematic);
    walker.addComponent<host::physics::BoxCollider2D>().setTrigger(true);
    logged(walker);
    steps(2);
    EXPECT_EQ(count("piece: enter piece") + count("walker: enter walker"), 0);
    // Across the objects every pair with a trigger meets: trigger-solid, trigger-trigger, solid-trigger.
    EXPECT_EQ(count("piece: enter walker"), 3);
    EXPECT_EQ(count("walker: enter piece"), 3);
}

TEST_F(Contacts, ContactCallsComeAfterTheFixedUpdatesOfTheirStepAndBeforeTheFrameUpdate)
{
    struct Steps : host::Component {
        // Refers to the same journal as the contact log, so the entries of both components stand
        // in the order in which they happened.
        std::vector<std::string>& journal;
        explicit Steps(std::vector<std::string>& j) : journal(j) {}
        void fixedUpdate() override { journal.push_back("fixed"); }
        void update() override { journal.push_back("update"); }
    };
    auto& a = box("a", {0, 0}, Kinematic, true);
    a.addComponent<Steps>(journal);
    logged(a);
    box("b", {0, 0}, std::nullopt);
    steps(1);
    EXPECT_THAT(journal, ElementsAre("fixed", "a: enter b", "update"));
}

TEST_F(Contacts, SolidContactBeginsAndEndsOnceAcrossSteps)
{
    auto& ball = box("ball", {0, 30}, Dynamic);
    body(ball).setGravityScale(30);
    box("ground", {0, 0}, std::nullopt, false, {100, 10});
    logged(ball);
    steps(60);
    // A bounce, or a contact lost and found again while the ball rests, would show up as further
    // part and collide lines.
    EXPECT_THAT(journal, ElementsAre("ball: collide ground"));
    // At 200 the ball rises by up to 4 units a step, enough to leave the ground although gravity
    // still pulls.
    body(ball).setVelocity({0, 200});
    steps(3);
    EXPECT_THAT(journal, ElementsAre("ball: collide ground", "ball: part ground"));
}

} // namespace

namespace {

struct Landing : PhysicsScene {};

// What a landing rule reads: the body's velocity in the contact call is the one after the
// solver stopped it, while the step before it was still falling.
TEST_F(Landing, AContactCallSeesTheVelocityAfterTheSolversResponse)
{
    struct Probe : host::Component, host::physics::ContactListener {
        // The ground's speed starts at 1 so that the 0 expected at the end proves the call was
        // made and wrote it.
        float lastStepVy = 0, beforeContactVy = 0, atContactVy = 0, groundVyAtContact = 1;
        // Fixed updates run before the physics step, so this keeps the speed the body brings into
        // the step.
        void fixedUpdate() override { lastStepVy = gameObject().getComponent<host::physics::Rigidbody2D>()->velocity().y; }
        void onCollisionEnter2D(const host::physics::Collision2D& c) override
        {
            // Copied here because the next fixed update overwrites lastStepVy with the speed after
            // landing.
            beforeContactVy = lastStepVy;
            atContactVy = c.ownCollider.attachedRigidbody()->velocity().y;
            // The ground has no rigid body, yet its velocity must be readable and zero.
            groundVyAtContact = c.otherVelocity().y;
        }
    };
    auto& ship = box("ship", {0, 20}, BodyType::Dynamic);
    body(ship).setGravityScale(3.5f);
    auto& probe = ship.addComponent<Probe>();
    box("ground", {0, 0}, std::nullopt, false, {100, 10});
    steps(80);
    EXPECT_LT(probe.beforeContactVy, -10);
    EXPECT_LE(std::abs(probe.atContactVy), 0.1f);
    EXPECT_EQ(probe.groundVyAtContact, 0);
}

TEST_F(Landing, TheCollisionNormalPointsFromTheOtherColliderTowardsTheOneCalled)
{
    struct Normals : host::Component, host::physics::ContactListener {
        Vec2 normal;
        int points = 0;
        void onCollisionEnter2D(const host::physics::Collision2D& c) override
        {
            normal = c.normal;
            points = c.pointCount;
        }
    };
    auto& ball = box("ball", {0, 12}, BodyType::Dynamic);
    body(ball).setGravityScale(10);
    auto& ground = box("ground", {0, 0}, std::nullopt, false, {100, 10});
    auto& ballSide = ball.addComponent<Normals>();
    auto& groundSide = ground.addComponent<Normals>();
    steps(30);
    // The ball lies above the ground, so its normal points up, and the ground's call for the same
    // contact gets the opposite one.
    EXPECT_NEAR(ballSide.normal.y, 1, 1e-4f);
    EXPECT_NEAR(groundSide.normal.y, -1, 1e-4f);
    // The ball is really a box, and a flat side resting on a flat top touches at both ends of that
    // side.
    EXPECT_EQ(ballSide.points, 2);
}

} // namespace
