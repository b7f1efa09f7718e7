/*
 * Plays a fixture tone through sources into a mixer, renders it in steps with Recording::of and
 * measures what comes out. Group levels are judged as ratios to an earlier recording, so the
 * loudness of the tone itself does not matter. Time passes only as update is called with frame
 * times, which makes lengths and clock values exact. The later tests build their own mixers to
 * cover the choice of output, muting and a mixer that goes before its source.
 */
#include "recording.hpp"

#include "host/audio/source.hpp"
#include "host/core/log.hpp"

#include <gtest/gtest.h>

using namespace host::audio;
using media_test::fixture;
using media_test::Recording;

namespace {

class MixerTest : public ::testing::Test {
protected:
    // Level of the tone played at full level, between two times of a one-second recording.
    double levelOf(Group group, float decibels, float volume)
    {
        // Local to the call, so the tone of one measurement is gone before the next begins on the
        // same mixer. The group's decibels stay set, which is why both callers pass them.
        Source source(group, mixer);
        source.setClip(tone);
        source.setVolume(volume);
        mixer.setVolume(group, decibels);
        source.play();
        // Leaves out the first and last tenth, where the tone starts and ends.
        return Recording::of(mixer, 1.0).rms(0.1, 0.9);
    }

    // Declared before the mixer, so it already captures while the mixer is built and is still
    // there when it is destroyed.
    host::LogCapture log;
    Mixer mixer;
    std::shared_ptr<const Clip> tone = Clip::load(fixture("tone.wav"));
};

struct LevelCase {
    Group group;
    float decibels;
    float volume;
    // Amplitude against full level: 10^(decibels / 20) times volume. 6 dB at volume 0.25 gives
    // 1.995 * 0.25 = 0.499.
    double ratio;
};

class GroupLevel : public MixerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GroupLevel, ScalesTheRenderedOutput)
{
    const auto [group, decibels, volume, ratio] = GetParam();
    const double full = levelOf(group, 0, 1);
    // A silent reference would make the ratio below meaningless.
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(levelOf(group, decibels, volume) / full, ratio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Decibels, GroupLevel,
                         ::testing::Values(LevelCase{Group::Effects, -20, 1, 0.1}, LevelCase{Group::Music, -20, 1, 0.1},
                                           LevelCase{Group::Effects, -6, 1, 0.501}, LevelCase{Group::Music, 6, 0.25, 0.499},
                                           LevelCase{Group::Effects, 0, 0.5, 0.5}, LevelCase{Group::Effects, 6, 1, 1.995},
                                           LevelCase{Group::Music, -80, 1, 0}));

TEST_F(MixerTest, MinusEightyDecibelsIsTrueSilence)
{
    Source source(Group::Music, mixer);
    source.setClip(tone);
    // By the formula -80 dB would still leave a ten-thousandth of the amplitude, and silent()
    // accepts nothing but exact zeros. The bottom of the range therefore has to switch the group
    // off, while the source keeps playing.
    mixer.setFloat("volumeMusicParam", -80);
    source.play();
    const auto recording = Recording::of(mixer, 0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(recording.silent());
}

TEST_F(MixerTest, ChangingTheParameterMidSoundChangesTheLevel)
{
    Source source(Group::Effects, mixer);
    source.setClip(tone);
    source.play();
    const double before = Recording::of(mixer, 0.4).rms(0.1, 0.4);
    mixer.setFloat("volumeFXParam", -20);
    // Times count from the start of this second recording. The two together take 0.8 s, so the
    // one-second tone has not run out.
    const double after = Recording::of(mixer, 0.4).rms(0.1, 0.4);
    EXPECT_NEAR(after / before, 0.1, 0.01);
}

TEST_F(MixerTest, EachParameterMovesOnlyItsOwnGroup)
{
    Source music(Group::Music, mixer);
    music.setClip(tone);
    music.play();
    const double before = Recording::of(mixer, 0.4).rms(0.1, 0.4);
    mixer.setFloat("volumeFXParam", -80);
    // The effects group is at its lowest here; the music may differ by no more than one percent.
    EXPECT_NEAR(Recording::of(mixer, 0.4).rms(0.1, 0.4), before, before * 0.01);
}

TEST_F(MixerTest, ParametersReadBackWithinTheirRange)
{
    EXPECT_EQ(mixer.getFloat("volumeMusicParam"), 0.0f);
    EXPECT_TRUE(mixer.setFloat("volumeMusicParam", -35.5f));
    // A value outside the range is accepted and held at the nearest limit: -200 reads back as the
    // silent level, and 100 below as the maximum.
    EXPECT_TRUE(mixer.setFloat("volumeFXParam", -200));
    EXPECT_EQ(mixer.getFloat("volumeMusicParam"), -35.5f);
    EXPECT_EQ(mixer.getFloat("volumeFXParam"), kSilentDecibels);
    mixer.setFloat("volumeFXParam", 100);
    EXPECT_EQ(mixer.volume(Group::Effects), kMaxDecibels);
}

TEST_F(MixerTest, AnUnknownParameterIsLoggedAndRefused)
{
    EXPECT_FALSE(mixer.setFloat("volumeMasterParam", -10));
    EXPECT_FALSE(mixer.getFloat("volumeMasterParam").has_value());
    EXPECT_TRUE(log.containsError("volumeMasterParam"));
}

TEST_F(MixerTest, TheClockCountsTheFramesItWasGiven)
{
    // 0.007 s is 336 frames at 48000 Hz, so a thousand updates make 336000 frames, exactly 7 s.
    // Adding up the seconds as doubles could drift past what the comparison allows.
    for (int i = 0; i < 1000; ++i) mixer.update(0.007);
    EXPECT_DOUBLE_EQ(mixer.clock(), 7.0);
    // A negative step must not turn the clock back.
    mixer.update(-1);
    EXPECT_DOUBLE_EQ(mixer.clock(), 7.0);
}

TEST(MixerOutput, WithoutASoundCardTheMixIsRenderedHere)
{
    host::LogCapture log;
    Mixer mixer({.backend = Backend::Device});
    EXPECT_NE(mixer.backend(), Backend::Silent);
    // A machine with a sound card may get the device instead, and then the size of the block is
    // not checked.
    if (mixer.backend() == Backend::Loopback) {
        mixer.update(0.5);
        // Half a second is 24000 frames, each with one sample for every channel.
        EXPECT_EQ(mixer.lastBlock().size(), 24000u * kOutputChannels);
    }
}

TEST(MixerOutput, MutedTheOutputIsSilentAndTheClockRuns)
{
    host::LogCapture log;
    Mixer mixer({.mute = true});
    Source source(Group::Effects, mixer);
    source.setClip(Clip::load(fixture("tone.wav")));
    source.play();
    const auto recording = Recording::of(mixer, 0.5);
    EXPECT_TRUE(recording.silent());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(mixer.clock(), 0.5);
    EXPECT_TRUE(log.contains("muted"));
}

TEST(MixerOutput, SourcesLeftBehindByTheirMixerStaySilent)
{
    host::LogCapture log;
    auto mixer = std::make_unique<Mixer>();
    Source source(Group::Effects, *mixer);
    source.setClip(Clip::load(fixture("tone.wav")));
    source.play();
    // The source outlives its mixer from here on. The calls that follow must do nothing, and its
    // mixer pointer must have been cleared.
    mixer.reset();
    source.play();
    source.playScheduled(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.mixer(), nullptr);
}

} // namespace
