/*
 * Checks the sources that drive a run: seeded random draws, the frame and fixed-step clocks,
 * scripted input and the choice of device language. Scripts are parsed once into timed events, and
 * feed then applies those whose time has come to an input state or a tap handler. Tests that feed
 * a state by hand call beginFrame between frames, as the one-frame flags would otherwise carry
 * over. The random generator, the time scale and the input state are global, so tests set what
 * they depend on.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/script.hpp"

namespace {

TEST(Random, RealDrawsStayInsideBothEndsAndIntegerDrawsExcludeTheTop)
{
    // A fixed seed makes the run repeatable, and 20000 draws are plenty to meet both 0 and 2, the
    // lowest and highest integers allowed.
    host::Random::seed(7);
    bool sawLow = false, sawTopInt = false;
    for (int i = 0; i < 20000; ++i) {
        float r = host::Random::range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        int k = host::Random::range(0, 3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);
        sawLow |= k == 0;
        sawTopInt |= k == 2;
        host::Vec3 p = host::Random::insideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawTopInt);
    // An empty integer range gives its low end, although the top is otherwise excluded.
    EXPECT_EQ(host::Random::range(5, 5), 5);
}

TEST(Random, TheSameSeedGivesTheSameDraws)
{
    host::Random::seed(42);
    float a = host::Random::value();
    int b = host::Random::range(0, 1000);
    // Seeding again restarts the sequence, so the draws must be repeated in the same order to
    // match.
    host::Random::seed(42);
    EXPECT_EQ(host::Random::value(), a);
    EXPECT_EQ(host::Random::range(0, 1000), b);
}

TEST(Clock, FrameTimeIsCappedAndScaledTimeFreezesAtScaleZero)
{
    host::Runtime rt;
    rt.frame(5.0); // a long stall
    // The game's step is capped, while the real-time clock takes in the full five seconds.
    EXPECT_FLOAT_EQ(host::Time::deltaTime(), host::Time::maxFrameTime);
    EXPECT_DOUBLE_EQ(host::Time::realtimeSinceStartup(), 5.0);
    host::Time::setTimeScale(0);
    float t = host::Time::time();
    rt.frame(0.1);
    // At scale zero the scaled step is 0 and the scaled time stands still, but the unscaled step
    // still shows the 0.1 s.
    EXPECT_EQ(host::Time::deltaTime(), 0);
    EXPECT_EQ(host::Time::time(), t);
    EXPECT_FLOAT_EQ(host::Time::unscaledDeltaTime(), 0.1f);
}

TEST(Clock, FixedStepsFollowScaledTime)
{
    struct Counter : host::Component {
        int steps = 0;
        float seen = 0;
        void fixedUpdate() override
        {
            ++steps;
            // Inside fixedUpdate deltaTime reads the fixed step, not the length of the frame.
            seen = host::Time::deltaTime();
        }
    };
    host::Runtime rt;
    auto& c = rt.world().create("c").addComponent<Counter>();
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
    // Sixty frames make one second, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(c.steps, 50);
    EXPECT_FLOAT_EQ(c.seen, 0.02f);
    host::Time::setTimeScale(0);
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(c.steps, 50);
}

TEST(InputScript, EventsApplyAtTheFirstFrameThatReachesTheirTime)
{
    host::LogCapture log;
    auto script = host::InputScript::parse("# tutorial\n"
                                           "0.5 press 0.75 0.25\n"
                                           "0.5 fingers 2  # both thumbs\n"
                                           "1.0 move 0.25 0.5\n"
                                           "1.5 release\n"
                                           "2 back\n"
                                           "2 quit\n"
                                           "3 jump 1 2\n"
                                           "x press 1 1\n");
    EXPECT_EQ(script.events().size(), 6u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.containsError("line 8"));
    host::Input::State s;
    s.screenWidth = 100;
    s.screenHeight = 200;
    EXPECT_EQ(script.feed(s, 0.49), 0);
    // Clears the down and up flags, which last one frame, while held and the position stay.
    s.beginFrame();
    EXPECT_EQ(script.feed(s, 0.5), 2);
    EXPECT_TRUE(s.held && s.down);
    // x = 0.75 * 100 = 75 and y = (1 - 0.25) * 200 = 150.
    EXPECT_EQ(s.position, (host::Vec2{75, 150})); // from the top-left, stored from the bottom-left
    EXPECT_EQ(s.fingers, 2);
    s.beginFrame();
    // No frame falls exactly on 1.0, so the move applies late, at the first feed past it.
    script.feed(s, 1.2);
    EXPECT_FALSE(s.down);
    EXPECT_EQ(s.position, (host::Vec2{25, 100}));
    s.beginFrame();
    script.feed(s, 2.0);
    EXPECT_TRUE(s.up && !s.held && s.back && s.quitRequested);
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, RuntimeFeedsTheScriptOnTheRunsClock)
{
    host::Runtime rt;
    // The input state is global and may still hold what an earlier test left there.
    host::Input::state() = {};
    rt.setInputScript(host::InputScript::parse("0.1 press 0.9 0.5\n0.2 release\n"));
    int framesHeld = 0;
    for (int i = 0; i < 20; ++i) {
        rt.frame(1.0 / 60);
        framesHeld += host::Input::pointerHeld();
    }
    // The press lands on frame 6, at 6 / 60 = 0.1 s, and the release on frame 12, at 0.2 s.
    EXPECT_EQ(framesHeld, 6); // frames at 0.1 .. 0.183 s
    EXPECT_EQ(host::Input::touchCount(), 0);
}

TEST(InputScript, TapLinesNameOneButton)
{
    host::LogCapture log;
    auto script = host::InputScript::parse("1 tap btPause\n"
                                           "1.5 tap btSelectShip3 # with its argument\n"
                                           "2 tap\n"
                                           "2 tap btReplay btMainMenu\n"
                                           "-1 tap btPause\n");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].kind, host::InputScript::Kind::Tap);
    EXPECT_EQ(script.events()[0].name, "btPause");
    EXPECT_EQ(script.events()[1].name, "btSelectShip3");
    for (const char* bad : {"line 3", "line 4", "line 5"}) EXPECT_TRUE(log.containsError(bad)) << bad;
}

TEST(InputScript, TapsGoToTheirHandlerAndTouchNothingElse)
{
    auto script = host::InputScript::parse("0.5 tap btPause\n0.5 tap btReplay\n1 tap btPause\n");
    host::Input::State s;
    std::vector<std::string> tapped;
    const auto handler = [&](const std::string& name) { tapped.push_back(name); };
    EXPECT_EQ(script.feed(s, 0.5, handler), 2);
    // Taps due at the same time arrive in the order of the script.
    EXPECT_EQ(tapped, (std::vector<std::string>{"btPause", "btReplay"}));
    EXPECT_FALSE(s.held || s.down || s.up);
    host::LogCapture log;
    // Without a handler a due tap is dropped with an error instead of waiting for a later feed.
    script.feed(s, 1);
    EXPECT_TRUE(log.containsError("tap btPause is lost"));
}

TEST(InputScript, FocusLinesStepTheFocusAsKeysWould)
{
    host::LogCapture log;
    auto script = host::InputScript::parse("0.5 focus next\n"
                                           "0.5 focus press\n"
                                           "0.5 focus sideways\n"
                                           "0.5 focus\n"
                                           "1 focus up\n");
    EXPECT_EQ(script.events().size(), 3u);
    for (const char* bad : {"line 3", "line 4"}) EXPECT_TRUE(log.containsError(bad)) << bad;
    host::Input::State s;
    script.feed(s, 0.5);
    // Several steps in one frame are kept in order; beginFrame then empties the list, so the next
    // check sees Up alone.
    EXPECT_EQ(s.focusSteps, (std::vector<host::FocusStep>{host::FocusStep::Next, host::FocusStep::Press}));
    EXPECT_FALSE(s.held || s.down);
    s.beginFrame();
    script.feed(s, 1);
    EXPECT_EQ(s.focusSteps, (std::vector<host::FocusStep>{host::FocusStep::Up}));
}

TEST(InputScript, RuntimeHandsTheScriptsTapsToItsTapHook)
{
    host::Runtime rt;
    rt.setInputScript(host::InputScript::parse("0.05 tap btPause\n"));
    std::vector<std::uint64_t> frames;
    rt.hooks().tap = [&](const std::string& name) {
        EXPECT_EQ(name, "btPause");
        frames.push_back(host::Time::frameCount());
    };
    for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);
    // Frame 2 is at 0.033 s, too early, and the two frames after the tap do not repeat it.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3})); // 3 / 60 s reaches 0.05
}

// A null lcAll or lang means that the variable is unset.
struct LanguageCase {
    const char* flag;
    const char* lcAll;
    const char* lang;
    const char* expected;
};

TEST(DeviceLanguage, FlagThenLocaleVariables)
{
    // The flag wins over LC_ALL, and LC_ALL over LANG. The value "C" names no language but still
    // counts as set, so it gives English and LANG is not consulted.
    const LanguageCase cases[] = {
        {"de", "fr_FR.UTF-8", nullptr, "de"}, {"", "fr_FR.UTF-8", "es_ES", "fr"}, {"", nullptr, "pt_BR.UTF-8", "pt"},
        {"", "C", "it_IT", "en"},             {"", nullptr, nullptr, "en"},       {"", nullptr, "it_IT", "it"},
    };
    for (const auto& c : cases) {
        // The environment outlives a case, so the variables are set or removed anew, and
        // LC_MESSAGES is removed to keep the machine's own setting out.
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(host::languageFromEnvironment(c.flag), c.expected) << c.flag << " " << (c.lcAll ? c.lcAll : "-");
    }
}

} // namespace
