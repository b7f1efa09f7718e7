/*
 * Checks how a rigid body gains, keeps and loses velocity, and how it stays in agreement with its
 * object's transform. A test builds bodies with box(), where the gravity scale starts at 0, sets
 * some state, then lets steps() run whole frames of 0.02 seconds before it reads the result. Where
 * no step comes before the read, the setter itself must take effect at once. Loops over body types
 * leave the earlier bodies in the same scene, so those must not disturb the later ones.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/physics/units.hpp"
#include "physics_scene.hpp"

using host::physics::BodyType;
using host::physics::Rigidbody2D;
using host::Vec2;

namespace {

struct Bodies : PhysicsScene {
    // With gravity scale 0 from box(), the velocity changes only through what the test itself does
    // to the body.
    Rigidbody2D& floating(Vec2 at = {}) { return body(box("body", at, BodyType::Dynamic)); }
};

struct GravityCase {
    float gravityScale;
    float seconds;
};

struct FallingBodies : Bodies, ::testing::WithParamInterface<GravityCase> {};

TEST_P(FallingBodies, GainWorldGravityTimesTheirScaleEverySecond)
{
    auto [scale, seconds] = GetParam();
    Rigidbody2D& b = floating();
    b.setGravityScale(scale);
    // Rounding matters here: 0.2 / 0.02 may come out just under 10 in float, and a plain cast
    // would then drop a step.
    steps(static_cast<int>(std::lround(seconds / host::Time::fixedStep)));
    // The tolerance grows with the speed gained, as rounding adds up over the steps; the extra
    // 1e-4 keeps it above zero for scale 0.
    EXPECT_NEAR(b.velocity().y, host::physics::gravity.y * scale * seconds, 1e-3f * std::abs(scale) * seconds + 1e-4f);
    EXPECT_FLOAT_EQ(b.velocity().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FallingBodies,
                         ::testing::Values(GravityCase{1, 1}, GravityCase{3.5f, 0.5f}, GravityCase{0, 1},
                                           GravityCase{-2, 0.2f}));

TEST_F(Bodies, LinearDragSlowsByOnePlusDragTimesStepEachStep)
{
    Rigidbody2D& b = floating();
    b.setLinearDrag(0.5f);
    b.setVelocity({100, -40});
    steps(10);
    // A step divides the speed by 1 + 0.5 * 0.02 = 1.01, so ten steps leave about 0.905 of it: 100
    // becomes 90.5 and -40 becomes -36.2.
    float factor = std::pow(1 / (1 + 0.5f * host::Time::fixedStep), 10);
    EXPECT_NEAR(b.velocity().x, 100 * factor, 1e-3f);
    EXPECT_NEAR(b.velocity().y, -40 * factor, 1e-3f);
}

struct ImpulseCase {
    float mass;
    Vec2 impulse;
};

struct Impulses : Bodies, ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Impulses, ChangeVelocityAtOnceByImpulseOverMass)
{
    auto [mass, impulse] = GetParam();
    Rigidbody2D& b = floating();
    b.setMass(mass);
    b.setVelocity({3, 4});
    // No step runs before the velocity is read. For mass 2.8 and impulse {-60, 90} it goes from
    // {3, 4} to about {-18.4, 36.1}.
    b.addImpulse(impulse);
    EXPECT_NEAR(b.velocity().x, 3 + impulse.x / mass, 1e-3f);
    EXPECT_NEAR(b.velocity().y, 4 + impulse.y / mass, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Impulses,
                         ::testing::Values(ImpulseCase{1, {0, 120}}, ImpulseCase{2.8f, {-60, 90}},
                                           ImpulseCase{0.25f, {175, 0}}));

TEST_F(Bodies, AForceActsThroughOneStepOnly)
{
    struct Thrust : host::Component {
        int stepsLeft = 1;
        void fixedUpdate() override
        {
            // The counter lets the first fixed update push and the later ones do nothing. Pushing
            // from here puts the force in just before the physics step of the same frame.
            if (stepsLeft-- > 0) gameObject().getComponent<Rigidbody2D>()->addForce({100, 0});
        }
    };
    Rigidbody2D& b = floating();
    b.setMass(2);
    b.gameObject().addComponent<Thrust>();
    steps(1);
    EXPECT_NEAR(b.velocity().x, 100 / 2.0f * host::Time::fixedStep, 1e-4f);
    steps(3);
    // The first step gave 100 / 2 * 0.02 = 1; a force that lasted through all four steps would
    // have brought this to 4.
    EXPECT_NEAR(b.velocity().x, 1, 1e-4f);
}

TEST_F(Bodies, ForcesAndImpulsesDoNotMoveKinematicOrStaticBodies)
{
    for (BodyType t : {BodyType::Kinematic, BodyType::Static}) {
        // The static body is made on top of the kinematic one. Neither is dynamic, so they do not
        // push each other apart and exact zeros can be expected.
        Rigidbody2D& b = floating();
        b.setBodyType(t);
        b.addImpulse({100, 100});
        b.addForce({1000, 0});
        steps(1);
        EXPECT_EQ(b.velocity(), Vec2{});
        EXPECT_EQ(b.position(), Vec2{});
    }
}

TEST_F(Bodies, ADynamicBodyAtTheShipsSpeedCapKeepsThatSpeedForAStep)
{
    Rigidbody2D& b = floating();
    b.setVelocity({0, -800});
    steps(1);
    EXPECT_NEAR(b.velocity().y, -800, 1e-2f);
    // One step covers 16 units, more than the box's own side of 10, and the move must not be cut
    // short.
    EXPECT_NEAR(b.position().y, -800 * host::Time::fixedStep, 1e-3f);
    EXPECT_NEAR(b.gameObject().transform().position().y, -16, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesMoveWithTheirVelocityAndIgnoreGravity)
{
    Rigidbody2D& b = floating();
    b.setBodyType(BodyType::Kinematic);
    b.setGravityScale(1);
    b.setVelocity({10, 0});
    steps(50);
    EXPECT_NEAR(b.position().x, 10, 1e-3f);
    EXPECT_FLOAT_EQ(b.position().y, 0);
}

TEST_F(Bodies, StillingSetsAngularVelocityInertiaRotationAndVelocityToZero)
{
    for (BodyType t : {BodyType::Kinematic, BodyType::Dynamic}) {
        Rigidbody2D& b = floating();
        b.setVelocity({5, 7});
        b.setAngularVelocity(90);
        b.setRotation(30);
        // No step follows, so still() itself has to zero the state and write the rotation back to
        // the transform.
        b.still(t);
        EXPECT_EQ(b.bodyType(), t);
        EXPECT_EQ(b.velocity(), Vec2{});
        EXPECT_FLOAT_EQ(b.angularVelocity(), 0);
        EXPECT_FLOAT_EQ(b.rotation(), 0);
        EXPECT_FLOAT_EQ(b.gameObject().transform().rotation(), 0);
        EXPECT_FLOAT_EQ(b.inertia(), 0);
    }
}

TEST_F(Bodies, ABodyWithNoInertiaDoesNotTurnWhenItLandsOnACorner)
{
    auto tiltAfterLanding = [&](bool noInertia) {
        auto& o = box("crate", {0, 20}, BodyType::Dynamic);
        Rigidbody2D& b = body(o);
        b.setGravityScale(10);
        b.setRotation(30);
        if (noInertia) b.setInertia(0);
        auto& ground = box("ground", {0, 0}, std::nullopt, false, {200, 10});
        steps(100);
        float tilt = o.transform().rotation();
        // The tilt is read before its object is destroyed. The step after that lets the world drop
        // both objects, so the second landing does not meet the first one's crate or ground.
        rt.world().destroy(o);
        rt.world().destroy(ground);
        steps(1);
        return tilt;
    };
    EXPECT_FLOAT_EQ(tiltAfterLanding(true), 30);
    // A crate with inertia tips over its corner towards a flat side, well away from the 30 degrees
    // it fell with.
    EXPECT_GT(std::abs(tiltAfterLanding(false) - 30), 5);
}

TEST_F(Bodies, AStilledBodyWhoseColliderIsOffCentreStaysUprightAndFinite)
{
    auto& character = box("character", {0, 0}, BodyType::Dynamic);
    character.getComponent<host::physics::BoxCollider2D>()->setOffset({3, 5}); // feet at the origin
    Rigidbody2D& b = body(character);
    b.still(BodyType::Dynamic);
    b.setGravityScale(1);
    b.addImpulse({40, 120});
    // The box spans x from -2 to 8 and the wall begins at 10, so the impulse drives one into the
    // other. The zero inertia must then give neither a turn nor an infinite or NaN position.
    box("wall", {12, 10}, std::nullopt, false, {4, 40});
    steps(50);
    EXPECT_TRUE(std::isfinite(b.position().x) && std::isfinite(b.position().y));
    EXPECT_FLOAT_EQ(b.rotation(), 0);
    EXPECT_FLOAT_EQ(b.inertia(), 0);
}

TEST_F(Bodies, InertiaFollowsTheMassUntilSet)
{
    Rigidbody2D& b = floating();
    // Holds an inertia, not a mass: 200 / 12, about 16.7 at mass 1, which becomes 50 at mass 3.
    float unitMass = b.inertia();
    EXPECT_NEAR(unitMass, 1 * (10 * 10 + 10 * 10) / 12.0f, 1e-2f); // a 10 x 10 box of mass 1
    b.setMass(3);
    EXPECT_NEAR(b.inertia(), 3 * unitMass, 1e-2f);
    b.setInertia(7);
    b.setMass(5);
    EXPECT_NEAR(b.inertia(), 7, 1e-3f);
}

TEST_F(Bodies, MovingTheObjectMovesItsBody)
{
    float x = 0;
    for (BodyType t : {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic}) {
        Rigidbody2D& b = floating({x, 0});
        b.setBodyType(t);
        // A body moves to the x where the next one is created, but 12.75 lower, and the next moves
        // on before a step runs, so the boxes do not meet.
        x += 100;
        b.gameObject().transform().setPosition({x, -12.75f});
        b.gameObject().transform().setRotation(90);
        steps(1);
        EXPECT_NEAR(b.position().x, x, 1e-3f);
        EXPECT_NEAR(b.position().y, -12.75f, 1e-3f);
        EXPECT_NEAR(b.rotation(), 90, 1e-3f);
    }
}

TEST_F(Bodies, MovingParentsCarryTheirChildrensBodiesAndFallingChildrenStayInPlace)
{
    auto& parent = box("parent", {0, 0}, BodyType::Kinematic, true);
    auto& child = rt.world().create("child", &parent);
    child.transform().setLocalPosition({0, -20});
    auto& b = child.addComponent<Rigidbody2D>();
    child.addComponent<host::physics::CircleCollider2D>();
    body(parent).setVelocity({50, 0});
    steps(10); // the child falls while the parent slides: each keeps its own body's place
    EXPECT_NEAR(parent.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, b.position().y, 1e-3f);
    EXPECT_LT(b.position().y, -20);

    parent.transform().setPosition({100, 0});
    steps(1);
    // The child stayed at x 0 while the parent slid to 10, so its local x is now -10 and the
    // parent's jump to 100 carries it to 90.
    EXPECT_NEAR(b.position().x, 90, 1e-3f);
}

TEST_F(Bodies, SettingTheBodyPositionMovesTheObjectAtOnce)
{
    Rigidbody2D& b = floating();
    b.setPosition({-60, 30});
    b.setRotation(45);
    EXPECT_EQ(b.gameObject().transform().position(), host::Vec3(-60, 30, 0));
    EXPECT_FLOAT_EQ(b.gameObject().transform().rotation(), 45);
    EXPECT_EQ(b.position(), (Vec2{-60, 30}));
}

TEST_F(Bodies, StateSetWhileOutOfTheWorldIsAppliedWhenTheObjectComesBack)
{
    Rigidbody2D& b = floating();
    b.setVelocity({0, 20});
    b.gameObject().setActive(false);
    EXPECT_EQ(b.velocity(), (Vec2{0, 20}));
    // Set while the object is inactive, these must replace what the body had when it left: one
    // step at 30 gives x = 0.6, with nothing left of the old upward 20.
    b.setVelocity({30, 0});
    b.setBodyType(BodyType::Kinematic);
    b.gameObject().setActive(true);
    steps(1);
    EXPECT_EQ(b.velocity(), (Vec2{30, 0}));
    EXPECT_NEAR(b.position().x, 30 * host::Time::fixedStep, 1e-4f);
}

} // namespace

namespace {

TEST_F(Bodies, StillingABodyKeepsWhereGameCodeHasJustMovedItsObject)
{
    host::GameObject& o = box("passenger", {0, 0}, BodyType::Kinematic);
    steps(1);
    o.transform().setPosition({40, 25, 0}); // thrown out of the ship, then stilled
    // No step runs between the move and this call, so still() must respect the transform's new
    // place; putting the object back at the body's last stepped position would undo the move.
    body(o).still(BodyType::Dynamic);
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 40, 1e-3);
    EXPECT_NEAR(o.transform().position().y, 25, 1e-3);
    EXPECT_NEAR(body(o).position().x, 40, 1e-3);
}

} // namespace
