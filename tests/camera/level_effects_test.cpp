/*
 * Checks three small level effects: a black fade, a scrolling sky and a rising energy source.
 * LevelFade and SkyScroll take their authored values when they wake, so tests fill those in
 * through authored. The fade then counts laps down from lapsRef, with pong choosing the direction,
 * and the source climbs with game time. A time scale of 0 stops both.
 */
#include "camera_scene.hpp"

#include <memory>
#include <vector>

#include "host/render/material.hpp"
#include "host/ui/image.hpp"
#include "level/level_fade.hpp"
#include "level/sky_scroll.hpp"
#include "level/rising_source.hpp"

namespace {

class Fader : public CameraScene {
protected:
    host::GameObject& fader = rt.world().create("Fader");

    // The image starts half-transparent white, so black and opaque can only come from LevelFade.
    // Calling this again adds another fade under the same fader.
    LevelFade& fade(float lapsRef)
    {
        host::GameObject& o = authored("FadeIn", [&](host::GameObject& g) {
            g.addComponent<host::Image>().color = {1, 1, 1, 0.5f};
            g.addComponent<LevelFade>().lapsRef = lapsRef;
        }, &fader);
        return *o.getComponent<LevelFade>();
    }
    static float alphaOf(const LevelFade& f) { return f.gameObject().getComponent<host::Image>()->color.a; }

    // The image's alpha after each of `count` frames of `seconds`.
    std::vector<float> alphas(const LevelFade& f, int count, double seconds)
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            frames(1, seconds);
            out.push_back(alphaOf(f));
        }
        return out;
    }
};

struct Authored {
    float lapsRef, expected;
};

TEST_F(Fader, StartsOpaqueBlackFadingOutOverItsLength)
{
    // An authored length of 0 stands for the default of 1.4 seconds; any other length here is
    // kept.
    for (Authored c : {Authored{0, 1.4f}, Authored{2, 2}}) {
        LevelFade& f = fade(c.lapsRef);
        EXPECT_FLOAT_EQ(f.lapsRef, c.expected);
        EXPECT_FLOAT_EQ(f.laps, c.expected);
        EXPECT_TRUE(f.pong);
        EXPECT_EQ(f.gameObject().getComponent<host::Image>()->color, (host::Color{0, 0, 0, 1}));
    }
}

TEST_F(Fader, FadesOutOfBlackThenHidesTheFader)
{
    LevelFade& f = fade(1);
    // Alpha is the share of the length still left, and quarters are exact in floating point, so
    // the values can be compared with ==.
    EXPECT_EQ(alphas(f, 4, 0.25), (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(fader.activeSelf());
    // The frame that reaches alpha 0 leaves the fader active; the next one hides the parent
    // object.
    frames(1, 0.25);
    EXPECT_FALSE(fader.activeSelf());
}

TEST_F(Fader, OnRequestGoesFromTransparentToOpaqueBlackInItsLength)
{
    LevelFade& f = fade(0); // 1.4 s
    frames(100, 0.1);        // faded out and hidden, as when the level plays
    ASSERT_FALSE(fader.activeSelf());

    // The fader must be active again for the fade to run. The first fade used up laps, so it is
    // refilled, and a false pong turns the direction from clearing to darkening.
    fader.setActive(true);
    f.pong = false;
    f.laps = f.lapsRef;
    EXPECT_FLOAT_EQ(alphaOf(f), 0);
    const std::vector<float> a = alphas(f, 7, 0.2); // 1.4 s
    // Alpha is now the share of the length that has passed: 0.2 / 1.4 is 0.143 after the first
    // frame, and 1 after the seventh.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], 0.2f * static_cast<float>(i + 1) / 1.4f, 1e-5) << i;
    EXPECT_FLOAT_EQ(a.back(), 1);
    frames(5, 0.2);
    EXPECT_FLOAT_EQ(alphaOf(f), 1);
    EXPECT_TRUE(fader.activeSelf()); // stays black for the scene change
}

TEST_F(Fader, StandsStillInAPause)
{
    LevelFade& f = fade(1);
    host::Time::setTimeScale(0);
    EXPECT_EQ(alphas(f, 3, 0.25), (std::vector<float>{1, 1, 1}));
}

class Sky : public CameraScene {};

TEST_F(Sky, SpeedIsSetOnceAndDefaultsToOne)
{
    for (float authoredSpeed : {0.0f, 0.25f}) {
        // A fresh material per case, so a speed written in the earlier one can't be mistaken for
        // this one's.
        auto material = std::make_shared<host::Material>();
        SkyScroll* sky = nullptr;
        authored("Sky", [&](host::GameObject& g) {
            g.addComponent<host::Image>().material = material;
            sky = &g.addComponent<SkyScroll>();
            sky->animSpeed = authoredSpeed;
        });
        const float expected = authoredSpeed == 0 ? 1 : authoredSpeed;
        EXPECT_EQ(sky->backgroundMaterial, material);
        EXPECT_EQ(sky->backgroundScrollProperty, host::propertyId("_Speed"));
        // The -1 is returned if the property was never set, so it can't pass for a real speed.
        EXPECT_FLOAT_EQ(material->getFloat("_Speed", -1), expected);

        // The speed reaches the material once, on waking; a later change of animSpeed must not
        // show there.
        sky->animSpeed = 9;
        frames(3);
        EXPECT_FLOAT_EQ(material->getFloat("_Speed", -1), expected);
    }
}

class Energy : public CameraScene {
protected:
    host::GameObject& downLeft = rt.world().create("LimitDownLeftShip");
    host::GameObject& topRight = rt.world().create("LimitTopRightShip");
    // Its name resembles the field tLimitShipUpRight, but the object wanted there is
    // LimitTopRightShip.
    host::GameObject& decoy = rt.world().create("LimitUpRightShip");
    host::GameObject& source = rt.world().create("energy");
    // Declared last because members are built in order: the limits must be in the world when the
    // source looks them up by name.
    RisingSource& energy = source.addComponent<RisingSource>();
};

TEST_F(Energy, FindsItsLimitsByNameAndIsOn)
{
    EXPECT_TRUE(energy.energyOn);
    EXPECT_EQ(energy.tLimitShipDownLeft, &downLeft);
    EXPECT_EQ(energy.tLimitShipUpRight, &topRight);
}

TEST_F(Energy, RisesTwentyUnitsPerSecondOfGameTime)
{
    source.transform().setPosition({3, -40, 2});
    struct Case {
        float scale, rise; // over one real second
    };
    // Eight frames of 0.125 make one real second, so half speed gives 10 units and a pause none.
    // The source isn't put back between cases, so the rise is measured from where each one begins.
    for (Case c : {Case{1, 20}, Case{0.5f, 10}, Case{0, 0}}) {
        host::Time::setTimeScale(c.scale);
        const host::Vec3 before = source.transform().position();
        frames(8, 0.125);
        const host::Vec3 after = source.transform().position();
        EXPECT_NEAR(after.y - before.y, c.rise, 1e-4) << "time scale " << c.scale;
        EXPECT_EQ(after.x, 3);
        EXPECT_EQ(after.z, 2);
    }
}

} // namespace
