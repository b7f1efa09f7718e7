/*
 * Checks the play-assist settings: their text form, the cycle of speeds, and where they are kept.
 * Text is parsed strictly and written back in a fixed order. Stored values are read leniently, and
 * settings held for one run take precedence over the store and shield it from changes.
 */
#include <gtest/gtest.h>

#include "data/assist.hpp"
#include "data/keys.hpp"
#include "host/store/preferences.hpp"

namespace {

using data::Assist;

TEST(AssistSettings, ReadTheWordsOfTheCommandLineAndWriteThemBack)
{
    // The written form may differ from the one read: "gentle,speed=90" comes back with the speed
    // first, and "speed=100" as "off", because full speed is the default.
    const struct {
        const char* text;
        Assist settings;
        const char* written;
    } cases[] = {
        {"speed=70", {.speedPercent = 70}, "speed=70"},
        {"time,gentle", {.moreTime = true, .gentle = true}, "time,gentle"},
        {"speed=50,time,gentle", {50, true, true}, "speed=50,time,gentle"},
        {"gentle,speed=90", {.speedPercent = 90, .gentle = true}, "speed=90,gentle"},
        {"off", {}, "off"},
        {"speed=100", {}, "off"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Assist::parse(c.text), c.settings) << c.text;
        EXPECT_EQ(c.settings.text(), c.written) << c.text;
    }
}

TEST(AssistSettings, RefuseWhatIsNotASetting)
{
    // Besides unknown words, this covers speeds outside the offered steps (55, 40), repeated
    // settings, empty parts, capitals, spaces, and "off" combined with anything.
    for (const char* bad : {"", "speed=55", "speed=40", "speed=", "speed=70x", "speed=+70", "fast", "time,time", "speed=70,speed=50",
                            "time,", ",time", "time,,gentle", "Time", "off,time", "speed = 70"})
        EXPECT_FALSE(Assist::parse(bad)) << bad;
}

TEST(AssistSettings, StepDownTheSpeedsAndBackToFull)
{
    Assist a;
    std::vector<int> seen;
    // Seven steps go once round and one further: after 50 comes 100, then 90 again.
    for (int i = 0; i < 7; ++i) {
        a.speedPercent = a.nextSpeed();
        seen.push_back(a.speedPercent);
    }
    EXPECT_EQ(seen, (std::vector<int>{90, 80, 70, 60, 50, 100, 90}));
}

TEST(AssistSettings, AreOffInAStoreThatNeverHadThemAndADamagedSpeedPlaysAtFullSpeed)
{
    host::usePrefs(host::Preferences::inMemory());
    EXPECT_EQ(Assist::stored(), Assist{});
    // 33 is not one of the speeds, so it reads as full speed.
    host::prefs().setInt(data::keys::assistSpeed, 33);
    host::prefs().setInt(data::keys::assistTime, 7); // only 1 is on
    EXPECT_EQ(Assist::stored(), Assist{});
    host::prefs().setInt(data::keys::assistSpeed, 60);
    host::prefs().setInt(data::keys::assistGentle, 1);
    EXPECT_EQ(Assist::stored(), (Assist{.speedPercent = 60, .gentle = true}));
}

TEST(AssistSettings, AChangeGoesToTheStoreUnlessTheRunHasItsOwn)
{
    host::usePrefs(host::Preferences::inMemory());
    Assist::change({.speedPercent = 80});
    EXPECT_EQ(host::prefs().getInt(data::keys::assistSpeed), 80);
    EXPECT_EQ(Assist::current(), Assist{.speedPercent = 80});

    // Even default settings count as the run's own: current() now reads them, not the stored 80.
    Assist::forRun() = Assist{};
    Assist::change({.moreTime = true});
    EXPECT_EQ(Assist::current(), Assist{.moreTime = true});
    EXPECT_EQ(Assist::stored(), Assist{.speedPercent = 80}) << "a replay never changes the player's settings";
    // The run's settings are static and would otherwise carry over into later tests.
    Assist::forRun().reset();
}

} // namespace
