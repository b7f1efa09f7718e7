/*
 * Follows a source through playing, scheduling, looping, stopping and changing clips, by its own
 * flags and by what the mixer renders. Each Recording::of call moves the mixer's clock on, so some
 * are made only to let time pass and their result is dropped. Recording times start at zero on
 * each call, whereas scheduled times are on the mixer's clock, and tests that begin later add or
 * subtract the difference. The expected times rest on a tone of one second and a click of a tenth.
 */
#include "recording.hpp"

#include "host/audio/source.hpp"
#include "host/core/log.hpp"

#include <gtest/gtest.h>

using namespace host::audio;
using media_test::fixture;
using media_test::Recording;

namespace {

// One output sample, and the slack of a rendered onset or end.
constexpr double kSample = 1.0 / kOutputSampleRate;
// Two samples are about 0.04 ms at 48000 Hz.
constexpr double kEdge = 2 * kSample;

class SourceTest : public ::testing::Test {
protected:
    host::LogCapture log;
    Mixer mixer;
    // Declared after the mixer it plays into, so it is destroyed first.
    Source source{Group::Effects, mixer};
    std::shared_ptr<const Clip> tone = Clip::load(fixture("tone.wav"));
    std::shared_ptr<const Clip> click = Clip::load(fixture("click.wav"));
};

struct PitchCase {
    float pitch;
    // One second divided by the pitch: 2 gives 0.5 and 0.5 gives 2.
    double seconds; // how long the one-second tone lasts
};

class Pitch : public SourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitch, ScalesHowLongAClipPlays)
{
    const auto [pitch, seconds] = GetParam();
    source.setClip(tone);
    source.setPitch(pitch);
    source.play();
    // Half a second more than expected, so that a clip running too long would show.
    const auto recording = Recording::of(mixer, seconds + 0.5);
    ASSERT_TRUE(recording.lastSound().has_value());
    // Wider than kEdge, because the tone's last samples may lie under the threshold of lastSound.
    EXPECT_NEAR(*recording.lastSound(), seconds, 0.005);
    EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Speeds, Pitch, ::testing::Values(PitchCase{1, 1.0}, PitchCase{2, 0.5}, PitchCase{0.5, 2.0}));

TEST_F(SourceTest, IsPlayingUntilTheClipEnds)
{
    source.setClip(tone);
    source.play();
    Recording::of(mixer, 0.9);
    EXPECT_TRUE(source.isPlaying());
    // Brings the clock to 1.1 s, past the end of the tone.
    Recording::of(mixer, 0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, AScheduledPlayStartsAtItsClockTime)
{
    source.setClip(click);
    Recording::of(mixer, 0.1);
    source.playScheduled(0.35);
    EXPECT_TRUE(source.isScheduled());
    EXPECT_FALSE(source.isPlaying());
    const auto recording = Recording::of(mixer, 0.5);
    ASSERT_TRUE(recording.firstSound().has_value());
    // The recording began at 0.1 on the clock, so the click should appear 0.25 s into it.
    EXPECT_NEAR(0.1 + *recording.firstSound(), 0.35, kEdge);
    EXPECT_FALSE(source.isScheduled());
}

TEST_F(SourceTest, APastTimePlaysAtOnce)
{
    source.setClip(click);
    Recording::of(mixer, 0.5);
    // The clock stands at 0.5 by now. The click must start from its beginning: skipping the missed
    // 0.3 s would pass over all of it.
    source.playScheduled(0.2);
    EXPECT_TRUE(source.isPlaying());
    const auto recording = Recording::of(mixer, 0.2);
    ASSERT_TRUE(recording.firstSound().has_value());
    EXPECT_LT(*recording.firstSound(), kEdge);
}

TEST_F(SourceTest, SchedulingAgainReplacesTheSchedule)
{
    source.setClip(click);
    source.playScheduled(0.2);
    source.playScheduled(0.4);
    const auto recording = Recording::of(mixer, 0.6);
    ASSERT_TRUE(recording.firstSound().has_value());
    // Had the first schedule survived, the click would already be heard at 0.2.
    EXPECT_NEAR(*recording.firstSound(), 0.4, kEdge);
}

// The debrief's tally line schedules one blip at a past time and two ahead in one frame.
TEST_F(SourceTest, APlayNowGoesOnUntilTheScheduledRestart)
{
    source.setClip(click);
    Recording::of(mixer, 1.0);
    source.playScheduled(0);
    // The first call plays at once, since 0 is long past; this one is set for 1.3 on the clock,
    // 0.3 into the recording. It must not cut off the click that is sounding.
    source.playScheduled(mixer.clock() + 0.3);
    const auto recording = Recording::of(mixer, 0.5);
    EXPECT_GT(recording.rms(0, 0.1), 0.1);
    // The click is over after 0.1 s, so the gap before the restart has to be exactly zero.
    EXPECT_EQ(recording.rms(0.11, 0.29), 0);
    EXPECT_GT(recording.rms(0.3, 0.4), 0.1);
}

TEST_F(SourceTest, StopSilencesAndDropsTheSchedule)
{
    source.setClip(tone);
    source.play();
    Recording::of(mixer, 0.2);
    source.playScheduled(mixer.clock() + 0.2);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isScheduled());
    // Long enough to pass the dropped start at 0.2 s, so a schedule left in place would be heard.
    EXPECT_TRUE(Recording::of(mixer, 0.6).silent());
}

TEST_F(SourceTest, ALoopingClipPlaysOnUntilTheLoopIsLifted)
{
    source.setClip(click);
    source.setLoop(true);
    source.play();
    const auto looped = Recording::of(mixer, 0.5);
    // Without the loop the click would have ended at 0.1 s.
    EXPECT_GT(looped.rms(0.4, 0.5), 0.1);
    // Lifting the loop does not stop the source; the pass under way plays out, well within the
    // next 0.2 s.
    source.setLoop(false);
    Recording::of(mixer, 0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, ANewClipStopsTheOldOne)
{
    source.setClip(tone);
    source.play();
    source.setClip(click);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    const auto recording = Recording::of(mixer, 0.5);
    // The end of the click; a tone still going would last until the end of the recording.
    EXPECT_NEAR(*recording.lastSound(), 0.1, kEdge);
}

TEST_F(SourceTest, PlayWithoutAClipDoesNothing)
{
    source.play();
    source.playScheduled(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Recording::of(mixer, 0.3).silent());
}

TEST_F(SourceTest, ManySourcesShareOneClip)
{
    std::vector<std::unique_ptr<Source>> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(std::make_unique<Source>(Group::Effects, mixer));
        crowd.back()->setClip(click);
        // Forty equal clicks started together add up in step: 40 * 0.02 = 0.8, the volume of the
        // single source below.
        crowd.back()->setVolume(0.02f);
        crowd.back()->play();
    }
    const auto recording = Recording::of(mixer, 0.05);
    source.setClip(click);
    source.setVolume(0.8f);
    // Destroys the whole crowd while the clip is still in use by the source, which must then sound
    // unharmed.
    crowd.clear();
    source.play();
    EXPECT_NEAR(Recording::of(mixer, 0.05).rms(0, 0.05), recording.rms(0, 0.05), 0.01);
}

// With no device at all the same timing holds, so the game behaves the same.
TEST(SilentSource, KeepsTheTimingOfItsClip)
{
    host::LogCapture log;
    Mixer mixer({.backend = Backend::Silent});
    Source source(Group::Effects, mixer);
    source.setClip(Clip::load(fixture("tone.wav")));
    source.setPitch(2);
    // At pitch 2 the tone lasts 0.5 s, from 0.25 to 0.75. The checks at 0.5 and 0.8 fall on either
    // side of its end.
    source.playScheduled(0.25);
    Recording::of(mixer, 0.5);
    EXPECT_TRUE(source.isPlaying());
    Recording::of(mixer, 0.3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.contains("silent clock"));
}

} // namespace
