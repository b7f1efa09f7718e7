/*
 * Builds small scenes in a host runtime, steps them frame by frame and checks the colour, scale,
 * sprite or text that each UI effect leaves behind. A test adds a component to an object under the
 * canvas, fills in its public fields, runs a counted number of frames and reads the result back.
 * Expected values therefore follow from frame counts at 60 frames a second: 30 frames are half a
 * second. Several checks sit a frame or two on either side of a change, so altering a count or a
 * speed usually means working out the others again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "ui/fade.hpp"
#include "ui/frame_cycler.hpp"
#include "ui/button_flicker.hpp"
#include "ui/pilot_portrait_animator.hpp"
#include "ui/shimmer.hpp"
#include "ui/frame_animator.hpp"
#include "ui/text_pulse.hpp"
#include "ui/text_units.hpp"
#include "ui/text_typer.hpp"

namespace {

// GoogleTest makes a new fixture object for each test, so the runtime and the canvas start fresh.
// The time scale and the preferences are set through static or free functions and are not part of
// the fixture, which is why SetUp puts them into a known state.
struct Effects : ::testing::Test {
    host::Runtime rt;
    host::GameObject* canvas = nullptr;
    void SetUp() override
    {
        host::usePrefs(host::Preferences::inMemory());
        host::Time::setTimeScale(1);
        canvas = &rt.world().create("Canvas");
        canvas->addComponent<host::Canvas>();
    }
    // Runs even when a fatal ASSERT ends a test early, so a test that stopped time with a scale of
    // 0 does not leave it stopped for the next one.
    void TearDown() override { host::Time::setTimeScale(1); }
    // Without a parent the object goes under the canvas, not at the top of the world.
    host::GameObject& element(const char* name, host::GameObject* parent = nullptr)
    {
        return rt.world().create(name, parent ? parent : canvas);
    }
    // `dt` is in seconds. Tests pass a larger one to force several steps, or a wrap, within a
    // single frame.
    void frames(int n, double dt = 1.0 / 60)
    {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    // Distinct one-texel pictures, to tell frames apart.
    static std::vector<host::Sprite> sprites(int n)
    {
        std::vector<host::Sprite> out;
        // Each sprite gets its own texture object, so comparing texture pointers is enough to tell
        // which picture is showing; the texels themselves play no part.
        for (int i = 0; i < n; ++i) out.push_back(host::Sprite::whole(std::make_shared<host::Texture>(1, 1)));
        return out;
    }
};

TEST_F(Effects, TheSplashFadesInThenOutWithItsLabelThenLoadsTheMenu)
{
    int menuLoads = 0;
    // The scene is registered under the very name the fade asks for, and its builder only counts,
    // so the number of loads can be read at each stage.
    rt.scenes().add("Skyvale_Menu_2.0", [&menuLoads](host::World&) { ++menuLoads; });
    host::GameObject& o = element("Splash");
    auto& image = o.addComponent<host::Image>();
    auto& label = element("Loading").addComponent<host::Text>();
    auto& fade = o.addComponent<Fade>();
    fade.loadingText = &label;
    frames(1);
    EXPECT_TRUE(host::Input::keepAwake());
    // With the frame above this makes 60 frames, halfway through a fade of 2 s, hence an alpha of
    // 0.5. One frame moves alpha by 1/120, about 0.008, so the tolerance of 0.02 allows for
    // roughly two frames of drift.
    frames(59); // 1 s
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(label.color.a, 0);
    frames(62); // just past 2 s: fully shown, the second half begins
    EXPECT_NEAR(image.color.a, 1, 0.02f);
    EXPECT_TRUE(fade.pong);
    // In the second half the picture fades out while the label fades in, so at its middle both
    // stand near 0.5.
    frames(60); // 3 s
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(label.color.a, 0.5f, 0.02f);
    EXPECT_EQ(image.color.r, 1);
    frames(59); // 4 s
    EXPECT_EQ(menuLoads, 0);
    EXPECT_NEAR(image.color.a, 0, 0.02f);
    EXPECT_NEAR(label.color.a, 1, 0.02f);
    frames(3);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(Effects, TheSplashLogsOnceWhenTheMenuIsMissing)
{
    host::LogCapture log;
    // No scene is registered here, so the load fails. The short `lapsRef` brings the end of the
    // fade well inside the 40 frames, and the frames left over would show an error that repeats.
    element("Splash").addComponent<Fade>().lapsRef = 0.1f;
    frames(40);
    int errors = 0;
    // Adds 1 for a line that is both an error and names the scene; other log lines do not affect
    // the count.
    for (const auto& line : log.lines()) errors += line.error() && line.text.find("Skyvale_Menu_2.0") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(Effects, ATyperShowsALetterEveryPauseAndLogsItsRun)
{
    host::LogCapture log;
    auto& label = element("Label").addComponent<host::Text>();
    // The text is set before the first frame because the typer takes its message from the label
    // and then rewrites the label letter by letter.
    label.text = "Go";
    auto& typer = label.gameObject().addComponent<TextTyper>();
    typer.textComp = &label;
    frames(1);
    EXPECT_EQ(label.text, "G");
    EXPECT_TRUE(log.contains("TypeText:0"));
    EXPECT_EQ(typer.cpt, 1);
    // Eleven frames after the first letter are 0.183 s, just short of the 0.2 s pause; the twelfth
    // reaches it.
    frames(11);
    EXPECT_EQ(label.text, "G");
    frames(1); // 0.2 s later
    EXPECT_EQ(label.text, "Go");
    EXPECT_EQ(typer.message, "Go");
}

TEST_F(Effects, AnEmptyLabelTypesNothingButLogs)
{
    host::LogCapture log;
    auto& label = element("Label").addComponent<host::Text>();
    label.gameObject().addComponent<TextTyper>().textComp = &label;
    frames(2);
    EXPECT_EQ(label.text, "");
    EXPECT_TRUE(log.contains("TypeText:0"));
}

TEST_F(Effects, TextUnitsKeepAccentedLettersWhole)
{
    EXPECT_EQ(ui::textUnits("Ré!"), (std::vector<std::string>{"R", "é", "!"}));
    // The byte C3 opens a two-byte UTF-8 letter whose second byte is absent here. It must come out
    // as a unit of its own, without reading past the end of the string.
    EXPECT_EQ(ui::textUnits(std::string("a\xC3", 2)), (std::vector<std::string>{"a", "\xC3"}));
    EXPECT_TRUE(ui::textUnits("").empty());
}

TEST_F(Effects, APulseBreathesOnceASecondAndMakesItsButtonUsable)
{
    host::GameObject& button = element("btGo");
    button.addComponent<host::Button>().interactable = false;
    host::GameObject& o = element("Text", &button);
    // Different x and y show that each axis is scaled from its own authored value, and a z of 7
    // shows that the pulse sets z to 1 instead of scaling it.
    o.transform().setLocalScale({2, 3, 7});
    auto& label = o.addComponent<host::Text>();
    auto& pulse = o.addComponent<TextPulse>();
    // No frame has run yet: adding the pulse is enough to enable the parent's button and to apply
    // the smallest size and the lowest alpha.
    EXPECT_TRUE(button.getComponent<host::Button>()->interactable);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2 * 0.975f);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
    EXPECT_FLOAT_EQ(label.color.a, 0.6f);
    // A frame shows p, then p grows by its frame time.
    frames(16); // shows p = 0.25
    // The rise takes p from 0 to 0.5, so p = 0.25 is its midpoint: the factor is 0.975 + 0.05 *
    // 0.5 = 1.0 and alpha is halfway from 0.6 to 1.
    EXPECT_NEAR(o.transform().localScale().y, 3 * 1.0f, 1e-4);
    EXPECT_NEAR(label.color.a, 0.8f, 1e-4);
    frames(15); // shows p = 0.5
    EXPECT_NEAR(o.transform().localScale().x, 2 * 1.025f, 1e-4);
    EXPECT_NEAR(label.color.a, 1, 1e-4);
    frames(23);     // p = 0.9
    frames(1, 0.3); // shows 0.9, then wraps to 0.2, not 0
    frames(1);
    // p = 0.2 is 0.4 of the way up, and the smoothstep 3u² - 2u³ at u = 0.4 gives 0.352, a factor
    // of about 0.993. A reset to 0 on wrapping would show 0.975 instead.
    const float at02 = 0.975f + 0.05f * (3 * 0.16f - 2 * 0.064f);
    EXPECT_NEAR(o.transform().localScale().x, 2 * at02, 1e-3);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
    pulse.setEnabled(false); // stops breathing
    const host::Vec3 held = o.transform().localScale();
    frames(5);
    EXPECT_EQ(o.transform().localScale().x, held.x);
}

// The start screen shown again and again, each time left in mid-breath: the label breathes
// around its authored size, not around the size it had when it was hidden.
TEST_F(Effects, APulseShownTwelveTimesBreathesAroundItsAuthoredSize)
{
    host::GameObject& screen = element("StartScreen");
    host::GameObject& o = element("Text", &screen);
    o.transform().setLocalScale({2, 3, 1});
    o.addComponent<host::Text>();
    o.addComponent<TextPulse>();
    // Taking the current scale as the new base on each visit would compound the growth: twelve
    // times 1.025 is about 1.34 times the authored size.
    for (int visit = 0; visit < 12; ++visit) {
        frames(30); // p = 0.5: the largest
        screen.setActive(false);
        screen.setActive(true);
    }
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2 * 0.975f);
    float largest = 0;
    // Sixty frames cover one whole breath, so its peak falls inside the loop wherever the breath
    // begins.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        largest = std::max(largest, o.transform().localScale().y);
    }
    EXPECT_NEAR(largest, 3 * 1.025f, 1e-4);
}

TEST_F(Effects, AFlickArrowFadesInToUseAndAlternatesOnRealTime)
{
    host::GameObject& o = element("btDown");
    auto& image = o.addComponent<host::Image>();
    auto& button = o.addComponent<host::Button>();
    auto& flick = o.addComponent<ButtonFlicker>();
    const auto frames2 = sprites(2);
    flick.imageSprite = frames2[0];
    flick.secondImageSprite = frames2[1];
    flick.shouldBeUsable = false;
    flick.speedAlpha = 0; // authored as 0: 2 a second
    flick.onDisable();
    // The fields were filled in after the component was added, so the object is switched off and
    // on to start the effect with them in place.
    o.setActive(false);
    o.setActive(true);
    frames(30);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FALSE(button.interactable);
    EXPECT_FLOAT_EQ(flick.speedAlpha, 2);

    host::Time::setTimeScale(0); // the flicker runs on real time
    flick.shouldBeUsable = true;
    // At 2 a second, 7 frames bring alpha to 0.233 and the eighth to 0.267. The button becomes
    // usable on passing 0.25, long before it is fully opaque.
    frames(7); // 0.117 s
    EXPECT_FALSE(button.interactable);
    frames(1); // 0.133 s: past a quarter
    EXPECT_TRUE(button.interactable);
    frames(22); // 0.5 s
    EXPECT_FLOAT_EQ(image.color.a, 1);
    EXPECT_TRUE(image.raycastTarget);

    // Which of the two pictures is up at this moment does not matter: the check is that 6 frames
    // change it and 6 more bring it back.
    const host::Texture* before = image.sprite.texture.get();
    frames(6); // 0.1 s
    EXPECT_NE(image.sprite.texture.get(), before);
    frames(6);
    EXPECT_EQ(image.sprite.texture.get(), before);
}

TEST_F(Effects, AFlickLabelMovesToItsTargetWithoutPassingIt)
{
    host::GameObject& o = element("btUp");
    o.addComponent<host::Image>();
    auto& label = element("Text", &o).addComponent<host::Text>();
    auto& flick = o.addComponent<ButtonFlicker>();
    flick.textButton = &label;
    flick.textStart = true;
    flick.percentAlphaText = 0.999f;
    flick.percentAlphaTextTarget = 0;
    frames(20);
    EXPECT_NEAR(flick.percentAlphaText, 0.999f - 20 * 2.0f / 60, 1e-3);
    // The first 20 frames leave about 0.332. Another 20 would subtract 0.667 and end below zero,
    // so an exact 0 shows that the step stops at the target.
    frames(20);
    EXPECT_FLOAT_EQ(flick.percentAlphaText, 0);
    EXPECT_FLOAT_EQ(label.color.a, 0);
}

TEST_F(Effects, AShimmerSwellsFirstToTwoThenJumpsWithANewSize)
{
    host::Random::seed(3);
    host::GameObject& low = element("LowLeft");
    low.transform().setPosition({10, 20, 0});
    host::GameObject& high = element("UpRight");
    high.transform().setPosition({30, 60, 0});
    host::GameObject& o = element("Sparkle");
    auto& m = o.addComponent<Shimmer>();
    m.tLowLeft = &low;
    m.tUpRight = &high;
    int jumps = 0;
    float lastRotation = 0;
    // 240 frames are 4 s. At 8 to 12 radians a second that is 32 to 48 radians, or about 5.1 to
    // 7.6 sine periods, which the bounds on `jumps` enclose.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        const float s = o.transform().localScale().x;
        const bool jumped = o.transform().localRotation() != lastRotation; // this frame still shows the old size
        if (jumped) {
            ++jumps;
            EXPECT_GE(o.transform().localRotation() - lastRotation, 30);
            EXPECT_LE(o.transform().localRotation() - lastRotation, 50);
            lastRotation = o.transform().localRotation();
            const host::Vec3 p = o.transform().position();
            EXPECT_TRUE(p.x >= 10 && p.x <= 30 && p.y >= 20 && p.y <= 60);
            EXPECT_FLOAT_EQ(p.z, 1);
        }
        // Frames with a very small `t` are skipped because dividing by it would magnify rounding
        // errors.
        if (jumped || m.t < 0.05f) continue;
        const float size = s / m.t; // the size factor of this appearance
        if (jumps == 0) {
            EXPECT_NEAR(size, 2, 1e-3);
        } else {
            EXPECT_GE(size, 0.5f - 1e-3);
            EXPECT_LE(size, 1.5f + 1e-3);
        }
    }
    // 8 to 12 radians per second: one jump per sine period at most, about two a second.
    EXPECT_GE(jumps, 4);
    EXPECT_LE(jumps, 8);
}

TEST_F(Effects, FrameAnimatorsCycleTheirFrames)
{
    const auto list = sprites(3);
    host::GameObject& a = element("Anim");
    auto& imageA = a.addComponent<host::Image>();
    auto& anim = a.addComponent<FrameCycler>();
    anim.frameSprites = list;
    // Six pictures a second hold each one for 10 frames, so 30 frames pass through all three and
    // return to the first.
    anim.speedSprites = 6;
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(imageA.sprite.texture, list[0].texture);
    frames(10);
    EXPECT_EQ(imageA.sprite.texture, list[1].texture);
    frames(20);
    EXPECT_EQ(imageA.sprite.texture, list[0].texture); // wrapped

    host::GameObject& b = element("Slow");
    auto& imageB = b.addComponent<host::Image>();
    auto& slow = b.addComponent<FrameAnimator>();
    slow.frameSprites = list;
    // A speed of 0 is replaced by 0.1 on the first frame. 596 frames are then 9.93 s, still the
    // first picture, and 606 are 10.1 s, the second.
    slow.speed = 0;
    frames(1);
    EXPECT_FLOAT_EQ(slow.speed, 0.1f);
    EXPECT_EQ(imageB.sprite.texture, list[0].texture);
    frames(595); // ten seconds a frame
    EXPECT_EQ(imageB.sprite.texture, list[0].texture);
    frames(10);
    EXPECT_EQ(imageB.sprite.texture, list[1].texture);
}

// A cycler runs on game time: a pause holds its frame where it was.
TEST_F(Effects, AFrameCyclerStandsStillWhilePaused)
{
    const auto list = sprites(3);
    host::GameObject& o = element("Anim");
    auto& image = o.addComponent<host::Image>();
    auto& anim = o.addComponent<FrameCycler>();
    anim.frameSprites = list;
    anim.speedSprites = 6;
    o.setActive(false);
    o.setActive(true);
    // 12 frames at 6 a second are 1.2 pictures. The 10 after the pause bring the total to 2.2,
    // hence the third picture.
    frames(12);
    ASSERT_EQ(image.sprite.texture, list[1].texture);
    host::Time::setTimeScale(0);
    for (int i = 0; i < 50; ++i) {
        frames(1);
        // Checked on each paused frame, since an index that kept moving could wrap round and be
        // back at 1 by the end.
        ASSERT_EQ(anim.idSpr, 1) << "paused frame " << i;
    }
    EXPECT_EQ(image.sprite.texture, list[1].texture);
    host::Time::setTimeScale(1);
    frames(10);
    EXPECT_EQ(image.sprite.texture, list[2].texture);
}

TEST_F(Effects, ThePausePortraitAnimatesTheStoredPilotOnRealTime)
{
    host::prefs().setInt(data::keys::currentPERSO, 3);
    // The lists differ in length so that wrapping at the wrong list's length would show.
    const auto third = sprites(2), others = sprites(4);
    host::GameObject& o = element("Portrait");
    auto& image = o.addComponent<host::Image>();
    auto& anim = o.addComponent<PilotPortraitAnimator>();
    anim.sprites1 = others;
    anim.sprites3 = third;
    anim.speedSprites = 2;
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(anim.idPilot, 3);
    EXPECT_EQ(image.sprite.texture, third[0].texture);
    host::Time::setTimeScale(0);
    frames(31);
    EXPECT_EQ(image.sprite.texture, third[1].texture);
    frames(30);
    EXPECT_EQ(image.sprite.texture, third[0].texture); // wraps at the length of its own list
    // a long frame (capped at a third of a second) at 7 frames a second steps twice
    anim.sprites3 = others;
    anim.speedSprites = 7;
    // A third of a second at 7 a second is 2.33 pictures, so the index goes from 0 to 2. Uncapped,
    // 1.1 s would be 7 steps and end on index 3 of 4.
    frames(1, 1.1);
    EXPECT_EQ(anim.idSpr, 2);
    EXPECT_EQ(image.sprite.texture, others[2].texture);
}

} // namespace
