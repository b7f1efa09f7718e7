/*
 * Plays a particle system at a fixed 0.1 seconds a frame and checks how many particles live, where
 * they are and how they look. Fireworks sets up one system that emits 10 a second, each living one
 * second without moving; a test changes those settings, calls play and then run.
 */
#include "stage.hpp"

#include "host/core/random.hpp"
#include "host/render/particles.hpp"

using namespace host;

namespace {

class Fireworks : public Stage {
protected:
    // Declared before ps, and so built first: addSystem, which initialises ps, already uses
    // object.
    GameObject& object = rt.world().create("ps");
    ParticleSystem& ps = addSystem();

    ParticleSystem& addSystem()
    {
        Random::seed(7);
        object.setActive(false); // authored before it plays
        auto& p = object.addComponent<ParticleSystem>();
        p.main.playOnAwake = false;
        p.main.startLifetime = 1;
        p.main.startSpeed = 0;
        p.emission.rateOverTime = 10;
        object.setActive(true);
        return p;
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) rt.frame(0.1);
    }
};

} // namespace

TEST_F(Fireworks, EmitsAtItsRateOnlyOncePlayed)
{
    run(5);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    run(5);
    EXPECT_EQ(ps.particleCount(), 5);
    run(10); // each lives a second: the count holds at ten
    EXPECT_EQ(ps.particleCount(), 10);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    run(11);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Fireworks, MaximumCountCapsTheLiving)
{
    ps.emission.burstCount = 50;
    ps.main.maxParticles = 20;
    ps.play();
    EXPECT_EQ(ps.particleCount(), 20);
    run(3);
    EXPECT_EQ(ps.particleCount(), 20);
    ps.main.maxParticles = 512;
    // Three frames add 0.3 * 10 = 3 to the 20 still alive; what the cap held back earlier is not
    // made up.
    run(3);
    EXPECT_EQ(ps.particleCount(), 23);
}

TEST_F(Fireworks, OneCycleWithoutLoopEnds)
{
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.play();
    // Half a second at 10 a second emits 5; the sixth frame is past the cycle's end, and those 5
    // live on after it.
    run(6);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);
    run(10);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Fireworks, ParticlesFlyInTheConeAndFall)
{
    ps.main.startSpeed = 10;
    ps.main.gravity = {0, -10};
    ps.spreadAngle = 0;
    ps.emission.rateOverTime = 0;
    ps.emission.burstCount = 1;
    object.transform().setRotation(-90); // up is now +x
    ps.play();
    run(5);
    const Rect b = *ps.bounds();
    EXPECT_NEAR(b.center().x, 5, 1e-4);   // half a second at 10 to the right
    EXPECT_NEAR(b.center().y, -1.5f, 1e-4); // and falling: -10 * (0.1 + 0.2 + ... + 0.5) * 0.1
}

TEST_F(Fireworks, ColourAndSizeChangeOverTheLife)
{
    camera->backgroundColor = {0, 0, 0, 1};
    ps.main.startColor = {1, 1, 0, 1};
    ps.endColor = {1, 0, 0, 1};
    ps.main.startSize = 2;
    // endSize is no size in units: it equals startSize here, yet the particle has to grow, as the
    // last check shows.
    ps.endSize = 2;
    ps.emission.rateOverTime = 0;
    ps.emission.burstCount = 1;
    ps.play();
    Texture young = frame();
    EXPECT_TRUE(near(bytesAt(young, size / 2, size / 2), {255, 255, 0, 255}, 6));
    EXPECT_EQ(bytesAt(young, size / 2 + 12, size / 2), (Bytes{0, 0, 0, 255}));
    run(4); // half its life
    Texture older = frame();
    EXPECT_TRUE(near(bytesAt(older, size / 2, size / 2), {255, 128, 0, 255}, 20));
    EXPECT_NE(bytesAt(older, size / 2 + 12, size / 2), (Bytes{0, 0, 0, 255})); // grown past 2 units
}
