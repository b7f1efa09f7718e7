/*
 * Starts shakes through the static CameraShake::shake and reads their effect from local positions,
 * frame by frame. The fixture puts a shaker and its sound on the main camera, and movingFrames
 * turns motion into a count of frames, so a duration is checked as a number of 0.125-second steps.
 * The first step belongs to the shake call itself, so the frames that follow show one step fewer.
 */
#include "camera_scene.hpp"

#include <vector>

#include "host/audio/clip.hpp"
#include "host/audio/sound_source.hpp"
#include "host/core/random.hpp"
#include "level/camera_shake.hpp"

using host::Vec3;

namespace {

// Frames of an exact binary length, so real-time sums come out exact.
constexpr double frameTime = 0.125;

class Shaking : public CameraScene {
protected:
    // Must stay first: the two members below are initialised from it, in order of declaration.
    host::Camera& camera = mainCamera({4, 7, -10});
    host::audio::SoundSource& sound = camera.gameObject().addComponent<host::audio::SoundSource>();
    CameraShake& shaker = camera.gameObject().addComponent<CameraShake>();

    Shaking()
    {
        // A fixed seed makes the random steps the same in each run.
        host::Random::seed(7);
        sound.source.setClip(host::audio::Clip::load(SKYVALE_ASSETS_DIR "/Sounds/Crash.wav"));
        shaker.audioShake = &sound.source;
        frames(1, frameTime); // one frame measured, as in play
    }
    Vec3 at() const { return camera.transform().localPosition(); }

    // How many of the next frames move the camera, each by at most `amount` on x and y.
    int movingFrames(int count, float amount)
    {
        int moved = 0;
        for (int i = 0; i < count; ++i) {
            const Vec3 before = at();
            frames(1, frameTime);
            const Vec3 step = at() - before;
            EXPECT_LE(std::abs(step.x), amount);
            EXPECT_LE(std::abs(step.y), amount);
            // Adds 1 for a frame that moved on x or y; depth is left out of the count.
            moved += step.xy() != host::Vec2{};
        }
        return moved;
    }
};

TEST_F(Shaking, ZeroDurationPlaysTheSoundAndMovesNothing)
{
    CameraShake::shake(0, 5);
    EXPECT_TRUE(sound.source.isPlaying());
    EXPECT_EQ(movingFrames(4, 5), 0);
    EXPECT_EQ(at(), (Vec3{4, 7, -10}));
}

TEST_F(Shaking, TheFirstStepComesAtOnceAndFlattensDepth)
{
    CameraShake::shake(1, 2);
    // No frame has run since the call, so the call itself made this step.
    EXPECT_NE(at().xy(), (host::Vec2{4, 7}));
    EXPECT_FLOAT_EQ(at().z, 0);
}

TEST_F(Shaking, RunsOnRealTimeWhateverTheTimeScale)
{
    for (float scale : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        host::Time::setTimeScale(scale);
        // Game time is compared as a difference, as it carries on from one scale to the next: at
        // 0.5, six frames add 0.375 seconds.
        const float gameTime = host::Time::time();
        CameraShake::shake(0.5f, 1); // one step now, three more frames, then it is used up
        EXPECT_EQ(movingFrames(6, 1), 3);
        EXPECT_FLOAT_EQ(host::Time::time() - gameTime, static_cast<float>(6 * frameTime * scale));
    }
}

TEST_F(Shaking, AShakerMadeLateCountsRealTimeFromItsOwnStart)
{
    frames(80, frameTime); // ten seconds into the run
    host::GameObject& late = rt.world().create("late");
    late.addComponent<CameraShake>();
    // Gives the new shaker a frame to start in before it is used.
    frames(1, frameTime);
    CameraShake::shake(0.5f, 1);
    int moved = 0;
    for (int i = 0; i < 6; ++i) {
        const Vec3 before = late.transform().localPosition();
        frames(1, frameTime);
        moved += late.transform().localPosition() != before;
    }
    EXPECT_EQ(moved, 3);
}

TEST_F(Shaking, ANewShakeReplacesTheRunningOne)
{
    CameraShake::shake(100, 1);
    EXPECT_EQ(movingFrames(2, 1), 2);
    // 0.25 seconds are two steps, one in the call and one in the five frames; the 100-second shake
    // adds none.
    CameraShake::shake(0.25f, 1);
    EXPECT_EQ(movingFrames(5, 1), 1);
}

TEST_F(Shaking, TheLastShakerCreatedIsTheOneShaken)
{
    host::GameObject& other = rt.world().create("other");
    other.addComponent<CameraShake>();
    frames(1, frameTime);
    CameraShake::shake(1, 3);
    EXPECT_EQ(at(), (Vec3{4, 7, -10}));
    EXPECT_NE(other.transform().localPosition(), (Vec3{}));
}

TEST(ShakeWithoutShaker, DoesNothing)
{
    host::Runtime rt;
    CameraShake::shake(1, 3);
    // The reference is static and so outlives any single test; with no shaker it has to read as
    // empty.
    EXPECT_FALSE(CameraShake::instance);
}

} // namespace
