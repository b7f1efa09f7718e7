/*
 * Checks where colliders lie and which body carries them. The bounds test runs a table of shapes,
 * with a fresh runtime and no physics world, and compares the world-space box of each with numbers
 * worked out by hand. The scene tests then step the world to see colliders follow a parent's body,
 * change between static and moving as a body comes and goes, and take a new size, while the mass
 * set on a body stays put.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.hpp"

using host::Vec2;
using host::Vec3;
using host::physics::BodyType;
using host::physics::BoxCollider2D;
using host::physics::CapsuleCollider2D;
using host::physics::CircleCollider2D;
using host::physics::Collider2D;

namespace {

struct BoundsCase {
    const char* what;
    // Adds the collider to the object it is given and returns it. The test places, turns and
    // scales the object first, so the bounds are asked for with the transform already final.
    std::function<Collider2D&(host::GameObject&)> make;
    Vec3 position;
    float rotation;
    Vec3 scale;
    Vec2 min, max;
};

const BoundsCase boundsCases[] = {
    {"box with offset", [](host::GameObject& o) -> Collider2D& {
         // The centre is {10, 20} + {1, 2} = {11, 22}; half the size, {6, 2}, to either side gives
         // {5, 20} to {17, 24}.
         auto& c = o.addComponent<BoxCollider2D>();
         c.setSize({12, 4});
         c.setOffset({1, 2});
         return c;
     }, {10, 20}, 0, {1, 1, 1}, {5, 20}, {17, 24}},
    {"box turned a quarter and scaled", [](host::GameObject& o) -> Collider2D& {
         // Scale acts along the box's own axes before the turn: 12 x 4 becomes 24 x 4, and a
         // quarter turn makes that 4 wide and 24 tall.
         o.addComponent<BoxCollider2D>().setSize({12, 4});
         return *o.getComponent<Collider2D>();
     }, {0, 0}, 90, {2, 1, 1}, {-2, -12}, {2, 12}},
    {"mirrored box keeps its size", [](host::GameObject& o) -> Collider2D& {
         // A negative scale must not swap min and max: the default side of 1 times -3 still counts
         // as a width of 3.
         return o.addComponent<BoxCollider2D>();
     }, {0, 0}, 0, {-3, 1, 1}, {-1.5f, -0.5f}, {1.5f, 0.5f}},
    {"circle scaled by the larger axis", [](host::GameObject& o) -> Collider2D& {
         // A circle stays a circle under uneven scale: radius 3 times the larger factor 2 is 6, in
         // y as well as in x.
         auto& c = o.addComponent<CircleCollider2D>();
         c.setRadius(3);
         return c;
     }, {-5, 5}, 0, {2, 1, 1}, {-11, -1}, {1, 11}},
    {"vertical capsule", [](host::GameObject& o) -> Collider2D& {
         auto& c = o.addComponent<CapsuleCollider2D>();
         c.setSize({2, 6});
         return c;
     }, {0, 0}, 0, {1, 1, 1}, {-1, -3}, {1, 3}},
    {"horizontal capsule", [](host::GameObject& o) -> Collider2D& {
         auto& c = o.addComponent<CapsuleCollider2D>();
         c.setSize({8, 2});
         c.setDirection(CapsuleCollider2D::Direction::Horizontal);
         return c;
     }, {0, 0}, 0, {1, 1, 1}, {-4, -1}, {4, 1}},
    {"capsule no longer than wide is a circle", [](host::GameObject& o) -> Collider2D& {
         // A vertical capsule needs more height than width. At 4 x 3 the width decides, giving a
         // circle of radius 2 that is taller than the height asked for.
         auto& c = o.addComponent<CapsuleCollider2D>();
         c.setSize({4, 3});
         return c;
     }, {0, 0}, 0, {1, 1, 1}, {-2, -2}, {2, 2}},
};

TEST(ColliderBounds, FollowShapeOffsetRotationAndScale)
{
    for (const BoundsCase& c : boundsCases) {
        SCOPED_TRACE(c.what);
        host::Runtime rt;
        auto& o = rt.world().create("o");
        o.transform().setPosition(c.position);
        o.transform().setRotation(c.rotation);
        o.transform().setLocalScale(c.scale);
        host::physics::Bounds b = c.make(o).bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-4f);
    }
}

struct Colliders : PhysicsScene {};

TEST_F(Colliders, AChildColliderIsCarriedByItsParentsBody)
{
    auto& parent = rt.world().create("parent");
    parent.transform().setPosition({0, 40});
    auto& b = parent.addComponent<host::physics::Rigidbody2D>();
    b.setGravityScale(10);
    auto& foot = rt.world().create("foot", &parent);
    foot.transform().setLocalPosition({0, -10});
    auto& c = foot.addComponent<BoxCollider2D>();
    c.setSize({4, 2});
    box("ground", {0, 0}, std::nullopt, false, {100, 10});
    steps(100);
    EXPECT_EQ(c.attachedRigidbody(), &b);
    // The foot is 2 high, so its centre rests 1 above the ground's top, and the parent stays 10
    // above the foot.
    EXPECT_NEAR(foot.transform().position().y, 6, 0.2f); // resting on the ground's top at 5
    EXPECT_NEAR(parent.transform().position().y, 16, 0.2f);
}

TEST_F(Colliders, AColliderMovesOntoABodyAddedLaterAndBackWhenItGoes)
{
    auto& crate = box("crate", {0, 40}, std::nullopt);
    box("ground", {0, 0}, std::nullopt, false, {100, 10});
    steps(5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 40); // a plain collider is static
    auto& b = crate.addComponent<host::physics::Rigidbody2D>();
    b.setGravityScale(10);
    steps(100);
    // Half the crate's height above the ground's top: 5 + 5 = 10.
    EXPECT_NEAR(crate.transform().position().y, 10, 0.2f);
    // Without an enabled body the collider is static again, so the crate must stay at 60 exactly,
    // with no gravity acting on it.
    b.setEnabled(false);
    crate.transform().setPosition({0, 60});
    steps(20);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 60);
}

TEST_F(Colliders, ResizingAColliderTakesEffectAtOnce)
{
    auto& walker = box("walker", {0, 0}, BodyType::Kinematic, true, {2, 2});
    box("post", {10, 0}, std::nullopt, false, {2, 2});
    logged(walker);
    steps(1);
    EXPECT_TRUE(journal.empty());
    // The walker now reaches from x -10 to 10 and the post begins at 9. Before this it ended at 1,
    // so the enter call can only come from the new size.
    walker.getComponent<BoxCollider2D>()->setSize({20, 2});
    steps(1);
    EXPECT_THAT(journal, ::testing::ElementsAre("walker: enter post"));
}

TEST_F(Colliders, MassStaysAsSetWhenCollidersComeAndGo)
{
    auto& o = box("o", {0, 0}, BodyType::Dynamic);
    auto& b = body(o);
    b.setMass(2.8f);
    // A circle this large would outweigh the box if mass came from the shapes. The impulse of 28 /
    // 2.8 = 10 shows that the solver's mass is unchanged too, not just the getter's value.
    o.addComponent<CircleCollider2D>().setRadius(20);
    EXPECT_FLOAT_EQ(b.mass(), 2.8f);
    b.addImpulse({28, 0});
    EXPECT_NEAR(b.velocity().x, 10, 1e-4f);
    o.getComponent<BoxCollider2D>()->setEnabled(false);
    b.addImpulse({28, 0});
    EXPECT_NEAR(b.velocity().x, 20, 1e-4f);
}

} // namespace
