/*
 * Drives the two hooks through real physics steps: the one hanging from the ship on a chain and
 * the one lying in the level. The ship starts with its own hook hidden; touching the lying one
 * hides that and shows the ship's in its place, after which the chain pays out and the head can
 * swing and snap back. The fixture builds the hook before the first frame, and the tests after the
 * pick-up show it directly. They then set the head's state just before the frame under test.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/transform.hpp"
#include "host/core/world.hpp"
#include "scenes/level_layers.hpp"
#include "scenes/hook_templates.hpp"
#include "ship/lying_hook.hpp"
#include "ship/ship_hook.hpp"
#include "ship_scene.hpp"

namespace {

using Rigidbody2D = host::physics::Rigidbody2D;

// The swing angle, as the transform reports it (0 up to 360), to the image shown.
struct SwingCase {
    float degrees;
    int image;
};

class HeadImage : public ::testing::TestWithParam<SwingCase> {};

// The expected images follow from making the angle signed, dividing by 3.75, rounding halves to
// the even number, adding 3 and holding the result to 0 to 6. So 9.375 gives 2.5, rounds to 2 and
// shows 5; 350.625 counts as -9.375 and shows 1; 45 is held at 6.
TEST_P(HeadImage, ReadsTheAngleSignedSoThatEachSideHasItsThreeImages)
{
    EXPECT_EQ(ShipHook::imageIndex(GetParam().degrees), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(Angles, HeadImage,
                         ::testing::Values(SwingCase{0, 3}, SwingCase{1.875f, 3}, SwingCase{3.75f, 4}, SwingCase{5.625f, 5},
                                           SwingCase{9.375f, 5}, SwingCase{11.25f, 6}, SwingCase{45, 6},
                                           SwingCase{358.125f, 3}, SwingCase{356.25f, 2}, SwingCase{350.625f, 1},
                                           SwingCase{348.75f, 0}, SwingCase{270, 0}, SwingCase{180, 6}));

// The real hook, as the ship templates hang it under a ship of the ship scene.
struct Hook : ShipScene {
    static constexpr Vec2 HULL_BOTTOM{0, -5};
    Ship& ship = makeShip();
    ShipHook* head = nullptr;

    Hook()
    {
        scenes::buildShipHook(ship.gameObject(), ship, HULL_BOTTOM);
        scenes::setLevelCollisions(physics);
        head = ship.GOHooker->getComponent<ShipHook>();
        frames(1); // the ship starts, hiding its hook
    }

    std::vector<host::GameObject*> links() const
    {
        std::vector<host::GameObject*> out;
        for (host::Transform* t : ship.GOWholeHook->transform().children())
            if (t->gameObject().compareTag("TagChain")) out.push_back(&t->gameObject());
        return out;
    }
    Rigidbody2D& headBody() const { return *ship.GOHooker->getComponent<Rigidbody2D>(); }
    float headDistance() const { return (ship.transform().position() - ship.GOHooker->transform().position()).length(); }
    int shownImage() const
    {
        for (std::size_t i = 0; i < ShipHook::IMAGE_COUNT; ++i)
            if (head->Grapin[i]->activeSelf()) return static_cast<int>(i);
        return -1;
    }
    void showHook()
    {
        ship.GOWholeHook->setActive(true);
        // The head starts in this frame, so an authored setting such as distBreak must be changed
        // before the call.
        frames(1);
    }
};

TEST_F(Hook, IsHiddenUntilTheShipTouchesTheLyingHookThenHangsWhereThatWasAndGathersItsChain)
{
    // At 40 units to the side it is out of the ship's reach, so the first frame must change
    // nothing.
    host::GameObject& lying = rt.world().instantiate(scenes::hookInLevelTemplate(), {40, 0, 0});
    frames(1);
    EXPECT_FALSE(ship.GOWholeHook->activeSelf());
    EXPECT_EQ(ship.GOHookInLevel, nullptr);

    lying.getComponent<Rigidbody2D>()->setPosition({0, -3});
    frames(1);
    ASSERT_TRUE(ship.GOWholeHook->activeSelf());
    EXPECT_EQ(ship.GOHookInLevel, &lying);
    EXPECT_FALSE(lying.activeSelf());
    EXPECT_EQ(ship.GOHooker->transform().position().xy(), lying.transform().position().xy());
    for (host::GameObject* link : links()) EXPECT_EQ(link->transform().localPosition(), Vec3{}) << link->name();
    EXPECT_TRUE(head->audioGrab && head->audioGrab->isPlaying());
    EXPECT_EQ(head->tPlayer, &ship.transform());

    // The chain then pays out under the ship, inside the snap-back distance.
    frames(150);
    EXPECT_LT(ship.GOHooker->transform().position().y, ship.transform().position().y - 20);
    // DEFAULT_DIST_BREAK is a squared distance, hence the root.
    EXPECT_LT(headDistance(), std::sqrt(ShipHook::DEFAULT_DIST_BREAK));
}

TEST_F(Hook, SnapsBackUnderTheShipOnlyBeyondItsBreakDistanceAndJoltsTheShipTowardsWhereTheHeadWas)
{
    showHook();
    struct Case {
        float below;
        bool snaps;
    };
    // The limit is about 1200 as a squared distance: 34 squared is 1156 and stays, 35 squared is
    // 1225 and snaps back.
    for (const Case c : {Case{34, false}, Case{35, true}}) {
        body(ship).setVelocity({});
        headBody().setPosition({0, -c.below});
        headBody().setVelocity({0, -5});
        frames(1);
        EXPECT_EQ(headDistance() < 5, c.snaps) << c.below;
        if (c.snaps) {
            // towards the ship from below: upwards, about 33.3 on a ship of mass 1, less what the
            // chain hinged to it takes along
            const float jolt = 160000 / ShipHook::DEFAULT_DIST_BREAK * 0.25f;
            EXPECT_GT(body(ship).velocity().y, 0.85f * jolt);
            EXPECT_LT(body(ship).velocity().y, jolt);
            EXPECT_NEAR(body(ship).velocity().x, 0, 1);
            for (host::GameObject* link : links()) EXPECT_LT((link->transform().position() - ship.transform().position()).length(), 5);
        } else {
            EXPECT_NEAR(body(ship).velocity().y, 0, 1);
        }
    }
}

TEST_F(Hook, NeitherSnapsBackNorWeighsOutsidePlay)
{
    LevelController::gameState = GameState::waitStart;
    showHook();
    // 60 units is far past the break distance, which in play would snap the head back and jolt the
    // ship.
    headBody().setPosition({0, -60});
    frames(1);
    EXPECT_GT(headDistance(), 50);
    EXPECT_NEAR(body(ship).velocity().y, 0, 1);
}

TEST_F(Hook, ABreakDistanceAuthoredAsZeroBecomesSixteenHundred)
{
    // A limit of 0 would be exceeded at once by a hanging head; the replacement, also squared,
    // allows 40 units.
    head->distBreak = 0;
    showHook();
    EXPECT_EQ(head->distBreak, ShipHook::FALLBACK_DIST_BREAK);
}

TEST_F(Hook, ShowsTheImageOfItsSwingUprightButKeepsItWhileAtRestOrHoldingAnAnimal)
{
    showHook();
    auto swing = [&](float degrees) {
        headBody().setRotation(degrees);
        // Without spin the step does not turn the head away from the angle just set.
        headBody().setAngularVelocity(0);
        frames(1);
    };
    headBody().setVelocity({20, 0});
    swing(7.5f);
    // 7.5 / 3.75 is 2, and 2 + 3 is image 5.
    EXPECT_EQ(shownImage(), 5);
    EXPECT_FLOAT_EQ(head->Grapin[5]->transform().rotation(), 0);

    // at rest: the last image stays
    for (int i = 0; i < 3 && !head->sleep; ++i) {
        headBody().setVelocity({});
        // 350 would show image 0, so image 5 below proves that the choice was skipped.
        ship.GOHooker->transform().setRotation(350);
        frames(1);
    }
    ASSERT_TRUE(head->sleep);
    EXPECT_EQ(shownImage(), 5);

    // Woken by hand, so that holding an animal is the only reason left to keep the image; 352
    // would otherwise show image 1.
    head->sleep = false;
    head->grabbing = true;
    headBody().setVelocity({20, 0});
    swing(352);
    EXPECT_EQ(shownImage(), 5);
}

} // namespace

namespace {

struct LyingHookTest : ShipScene {
    host::GameObject& hook = rt.world().instantiate(scenes::hookInLevelTemplate(), {0, 50, 0});
    Rigidbody2D& body = *hook.getComponent<Rigidbody2D>();
};

TEST_F(LyingHookTest, FallsFastAndStopsSlidingOnlyBeyondSixtyEitherSide)
{
    frames(2);
    EXPECT_LT(body.velocity().y, -100); // gravity alone would give about 0.4
    struct Case {
        float x;
        bool slides;
    };
    for (const Case c : {Case{59, true}, Case{61, false}, Case{-61, false}}) {
        body.setPosition({c.x, 50});
        // The fall speed is cleared too, so a negative value after one frame shows that the hook
        // is pulled down again on both sides of the limit.
        body.setVelocity({30, 0});
        frames(1);
        EXPECT_EQ(body.velocity().x != 0, c.slides) << c.x;
        EXPECT_LT(body.velocity().y, 0) << c.x;
    }
}

} // namespace
