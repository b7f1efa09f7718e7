/*
 * Checks the table that says which layers may touch, first by reading it back and then through its
 * effect on solids, triggers and contacts already under way. Objects come from box() and get their
 * layer through on(), while the table is changed on the scene's physics world, before the first
 * step or between steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "physics_scene.hpp"

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using host::physics::BodyType;

namespace {

struct Layers : PhysicsScene {
    // The numbering the level uses: ship 8, ground 9, characters 14, walking surfaces 16.
    static constexpr int ship = 8, ground = 9, characters = 14, surfaces = 16;

    // Hands the object back so that it can wrap a box() call. The collider already exists by then,
    // so the layer must reach it after its creation.
    host::GameObject& on(int layer, host::GameObject& o)
    {
        o.setLayer(layer);
        return o;
    }
};

TEST_F(Layers, EveryPairCollidesUntilSetAndTheTableIsSymmetric)
{
    EXPECT_TRUE(physics.layersCollide(ship, ground));
    physics.setLayerCollision(ground, ship, false);
    EXPECT_FALSE(physics.layersCollide(ship, ground));
    EXPECT_FALSE(physics.layersCollide(ground, ship));
    EXPECT_TRUE(physics.layersCollide(ship, ship));
    physics.setLayerCollision(ship, ground, true);
    EXPECT_TRUE(physics.layersCollide(ground, ship));
}

TEST_F(Layers, ALayerOutOfRangeCannotBeSet)
{
    host::LogCapture log;
    physics.setLayerCollision(32, 0, false);
    EXPECT_TRUE(log.containsError("layers are 0 to 31"));
    // The refused call must leave the answer at its default, and asking about layer 32 must itself
    // be harmless.
    EXPECT_TRUE(physics.layersCollide(32, 0));
}

TEST_F(Layers, SolidsOnLayersThatDoNotCollidePassThroughEachOther)
{
    auto& falling = on(ship, box("ship", {0, 30}, BodyType::Dynamic));
    body(falling).setGravityScale(20);
    on(ground, box("ground", {0, 0}, std::nullopt, false, {100, 10}));
    physics.setLayerCollision(ship, ground, false);
    logged(falling);
    steps(60);
    EXPECT_THAT(journal, IsEmpty());
    // Well below the ground's underside at -5, so the ship went right through rather than missing
    // a call.
    EXPECT_LT(falling.transform().position().y, -20);
}

TEST_F(Layers, TriggersFoundByTheOverlapPassFollowTheTableToo)
{
    auto& walker = on(characters, box("walker", {0, 0}, BodyType::Kinematic, true));
    auto& other = on(characters, box("other", {4, 0}, BodyType::Kinematic, true));
    // Overlaps both walkers, spanning y from -11 to -1 against their -5 to 5, so without the table
    // entry it would add enter lines to the journal.
    on(surfaces, box("surface", {0, -6}, std::nullopt));
    physics.setLayerCollision(characters, surfaces, false);
    logged(walker);
    logged(other);
    steps(1);
    EXPECT_THAT(journal, UnorderedElementsAre("walker: enter other", "other: enter walker"));
}

TEST_F(Layers, ChangingTheTableDuringPlayEndsContactsItNowForbids)
{
    auto& ball = on(ship, box("ball", {0, 0}, BodyType::Dynamic));
    on(ground, box("ground", {0, -10}, std::nullopt, false, {100, 10}));
    body(ball).setGravityScale(10);
    logged(ball);
    steps(20);
    // The ball is resting on the ground at this point. The contact has to end through the table
    // alone, with exactly one part call and no new collide.
    physics.setLayerCollision(ship, ground, false);
    steps(2);
    EXPECT_THAT(journal, ::testing::ElementsAre("ball: collide ground", "ball: part ground"));
}

} // namespace
