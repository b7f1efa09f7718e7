/*
 * Checks that hinges hold a chain together and that distance joints act as a rope or a rod. The
 * Chain fixture builds six links under a kinematic ship, and its tests move the ship or the links,
 * then measure how far the joints have come apart and where the tip hangs. The Rope tests tie one
 * weight to a fixed point of the world and push it towards that point to tell a limit from a rigid
 * distance.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/physics/joint.hpp"
#include "physics_scene.hpp"

using host::Vec2;
using host::physics::BodyType;
using host::physics::DistanceJoint2D;
using host::physics::HingeJoint2D;
using host::physics::Rigidbody2D;

namespace {

// A ship with a hook: a chain of links hinged one under the other, as children of the
// ship's "whole hook" object, on a layer that touches neither itself nor the ship.
struct Chain : PhysicsScene {
    static constexpr int linkCount = 6;
    static constexpr float linkLength = 4;
    // Declared before hook, whose initialiser needs the ship as its parent; members are
    // initialised in the order they are declared.
    host::GameObject& ship = box("ship", {0, 0}, BodyType::Kinematic);
    host::GameObject& hook = rt.world().create("hook", &ship);
    std::vector<host::GameObject*> links;

    static constexpr int chainLayer = 21;
    Chain()
    {
        physics.setLayerCollision(chainLayer, chainLayer, false);
        physics.setLayerCollision(chainLayer, 0, false);
        // The body the next link hangs from: the ship first, then the link made last.
        Rigidbody2D* above = &body(ship);
        for (int i = 0; i < linkCount; ++i) {
            auto& link = rt.world().create("link", &hook);
            link.setTag("TagChain");
            link.setLayer(chainLayer);
            // Links start where they would hang at rest, at y -7, -11 and so on down to -27, so
            // the hinges have nothing to pull together at first.
            link.transform().setLocalPosition({0, -5 - linkLength / 2 - linkLength * i});
            auto& b = link.addComponent<Rigidbody2D>();
            b.setMass(0.2f);
            b.setGravityScale(5);
            link.addComponent<host::physics::CircleCollider2D>().setRadius(1);
            auto& hinge = link.addComponent<HingeJoint2D>();
            hinge.setConnectedBody(above);
            hinge.setAnchor({0, linkLength / 2});
            hinge.setAutoConfigureConnectedAnchor(false);
            // The first link hangs from the ship's underside, 5 below its centre, and the others
            // from the lower end of the link above. With automatic configuration off, these points
            // stand as given.
            hinge.setConnectedAnchor(i == 0 ? Vec2{0, -5} : Vec2{0, -linkLength / 2});
            above = &b;
            links.push_back(&link);
        }
    }

    // The largest gap between where a link hangs and where the piece above holds it.
    float worstGap() const
    {
        // Takes both anchors of a hinge into world space, where they would coincide if the joint
        // held perfectly. It needs a connected body on every hinge, which the constructor sets.
        float worst = 0;
        for (const auto* link : links) {
            const auto* hinge = link->getComponent<HingeJoint2D>();
            Vec2 top = link->transform().transformPoint(host::Vec3(hinge->anchor())).xy();
            Vec2 held = hinge->connectedBody()->transform().transformPoint(host::Vec3(hinge->connectedAnchor())).xy();
            worst = std::max(worst, (top - held).length());
        }
        return worst;
    }
    // Negative when the tip trails a ship that flies towards positive x.
    float tipOffset() const { return links.back()->transform().position().x - ship.transform().position().x; }
};

TEST_F(Chain, HangsConnectedUnderAMovingBodyAndSwingsBehindAndPastIt)
{
    steps(50);
    EXPECT_LT(worstGap(), 0.3f);
    EXPECT_NEAR(tipOffset(), 0, 0.1f);

    // The ship speeds up to 60 units/s over half a second, flies on, then slows to a stop.
    float mostBehind = 0, mostPast = 0, mostGap = 0;
    for (int i = 0; i < 200; ++i) {
        float t = i * host::Time::fixedStep;
        // The smaller of the two ramps counts: at t = 0.25 the first gives 0.5 and a speed of 30,
        // from 0.5 to 1 the clamp holds 60, and at 1.25 the second gives 30 again. After 1.5 the
        // clamp keeps the speed at 0.
        float speed = 60 * std::clamp(std::min(t / 0.5f, (1.5f - t) / 0.5f), 0.0f, 1.0f);
        body(ship).setVelocity({speed, 0});
        steps(1);
        // Braking begins after t = 1, so the lag is gathered before it and the overshoot from then
        // on.
        if (t < 1) mostBehind = std::min(mostBehind, tipOffset());
        else mostPast = std::max(mostPast, tipOffset());
        mostGap = std::max(mostGap, worstGap());
    }
    EXPECT_LT(mostBehind, -5);
    EXPECT_GT(mostPast, 5);
    EXPECT_LT(mostGap, 1); // a quarter of a link, while it whips round
    steps(200);
    EXPECT_LT(worstGap(), 0.3f);
    // The ramps count for half their time: 60 * (0.25 + 0.5 + 0.25) = 60 units flown.
    EXPECT_NEAR(ship.transform().position().x, 60, 0.1f);
}

TEST_F(Chain, GatheredAtTheHooksOriginWhenShownItUnfoldsAgain)
{
    steps(10);
    hook.setActive(false);
    ship.transform().setPosition({30, 0});
    hook.setActive(true);
    // With all links on one point the first anchor is 7 from its hold and the others 4. The links
    // also overlap fully, and only the layer table keeps them from pushing each other away.
    for (auto* link : links) link->transform().setLocalPosition({0, 0});
    steps(100);
    EXPECT_TRUE(std::all_of(links.begin(), links.end(),
                            [](auto* l) { return l->template getComponent<HingeJoint2D>()->connected(); }));
    EXPECT_LT(worstGap(), 0.3f);
    // The last link's resting place, -5 - 2 - 4 * 5 = -27, as when the chain was built.
    EXPECT_NEAR(links.back()->transform().position().y, -5 - linkLength / 2 - linkLength * (linkCount - 1), 0.5f);
}

TEST_F(Chain, JoinedLinksDoNotCollideWithEachOther)
{
    logged(*links[0]);
    logged(*links[1]);
    steps(20);
    EXPECT_TRUE(journal.empty());
}

struct Rope : PhysicsScene {};

TEST_F(Rope, ADistanceLimitHoldsTheMaximumOnlyAndLetsTheBodyComeCloser)
{
    auto& weight = box("weight", {0, -20}, BodyType::Dynamic, false, {2, 2});
    body(weight).setGravityScale(5);
    auto& rope = weight.addComponent<DistanceJoint2D>();
    rope.setMaxDistanceOnly(true); // hung from the point of the world where it was
    rope.setConnectedAnchor({0, 0});
    rope.setAutoConfigureConnectedAnchor(false);
    steps(100);
    // No distance was set by hand: it comes from where the weight hung, 20 below the anchor.
    EXPECT_NEAR(rope.distance(), 20, 1e-3f);
    EXPECT_NEAR(weight.transform().position().y, -20, 0.1f);

    body(weight).setVelocity({0, 40});
    steps(10);
    // A rod would have kept the weight at 20; the limit lets it rise, slack, towards the anchor.
    EXPECT_GT(weight.transform().position().y, -15);
    float farthest = 0;
    // Follows the weight as it drops back and the rope catches it, looking at every step because
    // an overshoot may last only one or two.
    for (int i = 0; i < 200; ++i) {
        steps(1);
        farthest = std::max(farthest, weight.transform().position().xy().length());
    }
    EXPECT_LT(farthest, 20.3f);
}

TEST_F(Rope, WithoutTheLimitOnlyTheDistanceIsKeptLikeARod)
{
    auto& weight = box("weight", {0, -20}, BodyType::Dynamic, false, {2, 2});
    auto& rod = weight.addComponent<DistanceJoint2D>();
    rod.setConnectedAnchor({0, 0});
    rod.setAutoConfigureConnectedAnchor(false);
    steps(1);
    // Pushes straight along the rod. A free weight would rise 30 * 0.4 = 12 units in the 20 steps,
    // but the rod must keep its length of 20.
    body(weight).setVelocity({0, 30});
    steps(20);
    EXPECT_NEAR(weight.transform().position().xy().length(), 20, 0.1f);
}

} // namespace
