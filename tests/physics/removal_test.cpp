/*
 * Checks how contacts end when a collider is disabled, an object is deactivated or destroyed, or
 * its layer changes. The fixture holds two touching boxes whose contact calls go into one journal,
 * as lines such as "human: exit zombie". A test changes one thing, steps the physics and compares
 * the journal. A log's `then` runs within a contact call, so it can alter the world in
 * mid-delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using host::physics::BodyType;

namespace {

struct Removal : PhysicsScene {
    host::GameObject& human = box("human", {0, 0}, BodyType::Kinematic, true);
    host::GameObject& zombie = box("zombie", {5, 0}, BodyType::Kinematic, true);
    // Members are initialised in declaration order, so the boxes must stay above the logs made
    // from them.
    ContactLog& humanLog = logged(human);
    ContactLog& zombieLog = logged(zombie);
    Removal()
    {
        // This step uses up the first enter calls, so a test starts with the pair touching and the
        // journal empty.
        steps(1);
        journal.clear();
    }
};

TEST_F(Removal, DisablingAColliderEndsItsContactsForBothSidesAndEnablingBeginsThemAgain)
{
    auto* collider = zombie.getComponent<host::physics::Collider2D>();
    collider->setEnabled(false);
    // The second step shows that the exit comes once: a repeat would break the exact match.
    steps(2);
    EXPECT_THAT(journal, UnorderedElementsAre("human: exit zombie", "zombie: exit human"));
    journal.clear();
    collider->setEnabled(true);
    steps(1);
    EXPECT_THAT(journal, UnorderedElementsAre("human: enter zombie", "zombie: enter human"));
}

TEST_F(Removal, ADeactivatedObjectLeavesTheWorldAndComesBackWhenActivated)
{
    zombie.setActive(false);
    steps(2);
    // Unlike an object with a disabled collider, a deactivated one is not told of its own exit.
    EXPECT_THAT(journal, ElementsAre("human: exit zombie"));
    journal.clear();
    zombie.setActive(true);
    steps(1);
    EXPECT_THAT(journal, UnorderedElementsAre("human: enter zombie", "zombie: enter human"));
}

TEST_F(Removal, ADeactivatedSolidNoLongerStopsAFall)
{
    auto& ball = box("ball", {0, 40}, BodyType::Dynamic);
    body(ball).setGravityScale(20);
    auto& ground = box("ground", {0, 20}, std::nullopt, false, {100, 4});
    steps(50);
    // The ground is centred at 20 and 4 high, so its top is at 22 and the ball rests with its
    // centre 5 above.
    EXPECT_NEAR(ball.transform().position().y, 27, 0.5f);
    ground.setActive(false);
    steps(50);
    EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(Removal, AnObjectDestroyedInItsOwnContactCallIsCalledNoMore)
{
    auto& Coin = box("coin", {-5, 0}, std::nullopt, true);
    logged(Coin).then = [&](const std::string&, host::physics::Collider2D&) { rt.world().destroy(Coin); };
    steps(1);
    // The coin met both at once: its first call destroys it, its second is skipped.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& l) { return l.starts_with("coin:"); }), 1);
    EXPECT_THAT(journal, ::testing::Contains("human: enter coin"));
    journal.clear();
    steps(3);
    // Three steps give three pairs of stay calls, with no exit for the destroyed coin.
    EXPECT_THAT(journal, ElementsAre("human: stay zombie", "zombie: stay human", "human: stay zombie",
                                     "zombie: stay human", "human: stay zombie", "zombie: stay human"));
    EXPECT_EQ(physics.touchingPairs(), 1);
}

TEST_F(Removal, DestroyingTheOtherObjectInAContactCallSkipsItsSideAndItsLaterCalls)
{
    auto& rock = box("rock", {-5, 0}, std::nullopt);
    logged(rock);
    humanLog.then = [&](const std::string& call, host::physics::Collider2D& other) {
        if (call == "enter" && &other.gameObject() == &rock) rt.world().destroy(rock);
    };
    steps(2);
    EXPECT_EQ(count("rock: enter human"), 0);
    EXPECT_EQ(count("human: enter rock"), 1);
    EXPECT_EQ(count("zombie: enter rock"), 0);
    // The second step exists for this check: a contact that outlived the rock would report a stay
    // there.
    EXPECT_EQ(count("human: stay rock"), 0);
}

TEST_F(Removal, DisablingAColliderInsideAContactCallEndsItsContactsInTheSameDelivery)
{
    humanLog.then = [&](const std::string& call, host::physics::Collider2D&) {
        if (call == "stay") human.getComponent<host::physics::Collider2D>()->setEnabled(false);
    };
    steps(1);
    EXPECT_THAT(journal,
                ElementsAre("human: stay zombie", "zombie: stay human", "human: exit zombie", "zombie: exit human"));
}

TEST_F(Removal, AChangedLayerThatNoLongerCollidesEndsTheContact)
{
    human.setLayer(8);
    zombie.setLayer(14);
    physics.setLayerCollision(24, 14, false);
    steps(1);
    journal.clear();
    // Layers 24 and 14 were already kept apart, so this change alone ends the contact.
    human.setLayer(24); // the ship, once the level has ended
    steps(2);
    EXPECT_THAT(journal, UnorderedElementsAre("human: exit zombie", "zombie: exit human"));
}

} // namespace
