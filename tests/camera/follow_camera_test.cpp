/*
 * Checks the camera's pursuit of a target in physics steps. A step moves the camera's height a
 * tenth of the way to the ship, then adds the offset and keeps the height between minCamY and
 * maxCamY. Tests place camera and ship, run frames of exactly one step, and read the height.
 */
#include "camera_scene.hpp"

#include "level/follow_camera.hpp"

using host::Vec3;

namespace {

class Follow : public CameraScene {
protected:
    host::Camera& camera = mainCamera({0, 50, -10});
    FollowCamera& follow = camera.gameObject().addComponent<FollowCamera>();
    host::GameObject& ship = rt.world().create("ship");

    Follow()
    {
        follow.minCamY = 0;
        follow.maxCamY = 335;
        // The z offset keeps the camera at depth -10, since x and z come from the offset alone.
        follow.offset = {0, 0, -10};
        follow.target = &ship;
    }
    float cameraY() const { return camera.transform().position().y; }
};

struct Chase {
    const char* what;
    Vec3 cameraAt, shipAt;
    float expectedY; // after one physics step
};

TEST_F(Follow, EachPhysicsStepClosesATenthOfTheHeightAndClampsIt)
{
    // The speed is 5 times the distance and a step lasts 0.02 s, hence the tenth: from 50 towards
    // 150 gives 60. From 5 towards -500 the step would end at -45.5, which is clamped to 0.
    const Chase cases[] = {
        {"ship above", {0, 50, -10}, {0, 150, 0}, 60},
        {"ship below", {0, 50, -10}, {0, 0, 0}, 45},
        {"sideways distance adds no height", {0, 50, -10}, {400, 150, 0}, 60},
        {"ship on the camera", {0, 50, -10}, {0, 50, 0}, 50},
        {"camera below the lowest height is lifted", {0, -80, -10}, {0, -80, 0}, 0},
        {"ship far below never pulls under it", {0, 5, -10}, {0, -500, 0}, 0},
        {"camera above the highest height is lowered", {0, 400, -10}, {0, 400, 0}, 335},
    };
    for (const Chase& c : cases) {
        SCOPED_TRACE(c.what);
        camera.transform().setPosition(c.cameraAt);
        ship.transform().setPosition(c.shipAt);
        frames(1);
        EXPECT_FLOAT_EQ(cameraY(), c.expectedY);
    }
}

TEST_F(Follow, OffsetAloneFixesXAndZ)
{
    follow.offset = {12, 3, -20};
    camera.transform().setPosition({-70, 100, 0});
    ship.transform().setPosition({250, 100, 0});
    frames(1);
    // Camera and ship are level, so the height changes by the offset's 3 alone, and x jumps to 12
    // however far away the ship is.
    EXPECT_EQ(camera.transform().position(), (Vec3{12, 103, -20}));
    EXPECT_FLOAT_EQ(follow.interpVelocity, 5 * 320); // 5 x the planar distance, offset x not counted
}

TEST_F(Follow, ReachesAStillShipSmoothly)
{
    ship.transform().setPosition({0, 250, 0});
    float previous = cameraY();
    for (int i = 0; i < 100; ++i) {
        frames(1);
        EXPECT_GT(cameraY(), previous);
        EXPECT_LE(cameraY(), 250.0f);
        previous = cameraY();
    }
    // The gap shrinks to 0.9 of itself per step, so after 100 steps 200 units have become about
    // 0.005.
    EXPECT_NEAR(cameraY(), 250, 0.01);
}

TEST_F(Follow, NoPhysicsStepNoMove)
{
    ship.transform().setPosition({0, 250, 0});
    host::Time::setTimeScale(0);
    frames(5);
    EXPECT_FLOAT_EQ(cameraY(), 50);
}

// Without a target the clamp is skipped too, so -80 stays although the lowest height is 0.
TEST_F(Follow, WithoutTargetTheCameraStaysEvenOutOfBounds)
{
    camera.transform().setPosition({0, -80, -10});
    follow.target = nullptr;
    frames(3);
    EXPECT_FLOAT_EQ(cameraY(), -80);

    follow.target = &ship;
    rt.world().destroy(ship);
    frames(1); // the ship goes at the end of this frame
    EXPECT_FALSE(follow.target);
    // The ship may still have been followed during its last frame, which would lift the camera to
    // 0, so the camera is put back first.
    camera.transform().setPosition({0, -80, -10});
    frames(3);
    EXPECT_FLOAT_EQ(cameraY(), -80);
}

} // namespace
