/*
 * Plays sound that arrives piece by piece, from streamed files or from a feed filled by hand, and
 * checks the recorded output for gaps, level and ending. A streamed clip goes through setClip and
 * play like any other, while a feed is handed to playStream. The main difference is in the ending:
 * a file stops at its end or loops, whereas a feed that runs dry waits until it is closed.
 */
#include "recording.hpp"

#include "host/audio/feed.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace host::audio;
using media_test::fixture;
using media_test::Recording;

namespace {

class StreamTest : public ::testing::Test {
protected:
    // True when no tenth of a second of the recording is silent.
    static bool neverSilent(const Recording& recording)
    {
        // Only whole tenths are looked at, so a shorter remainder is ignored and a recording under
        // 0.1 s passes.
        for (double t = 0; t + 0.1 <= recording.seconds(); t += 0.1) {
            if (recording.rms(t, t + 0.1) < 0.05) return false;
        }
        return true;
    }

    host::LogCapture log;
    Mixer mixer;
};

class StreamedFile : public StreamTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StreamedFile, PlaysToItsEndAndStops)
{
    Source music(Group::Music, mixer);
    music.setClip(Clip::load(fixture(GetParam()), Clip::Loading::Streamed));
    // Makes sure the clip really is streamed; otherwise the test could pass without touching the
    // stream.
    ASSERT_TRUE(music.clip() && music.clip()->streamed());
    music.play();
    const auto recording = Recording::of(mixer, 1.5);
    EXPECT_GT(recording.rms(0.1, 0.9), 0.2);
    // The one-second file must end on time, with 10 ms of slack.
    EXPECT_NEAR(*recording.lastSound(), 1.0, 0.01);
    EXPECT_FALSE(music.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamedFile, ::testing::Values("tone.wav", "tone.ogg"));

// The music's owner survives the scene load; everything else of the old scene goes.
TEST_F(StreamTest, ALoopingMusicStreamPlaysOnThroughASceneChange)
{
    Source music(Group::Music, mixer);
    music.setClip(Clip::load(fixture("loop.ogg"), Clip::Loading::Streamed));
    music.setLoop(true);
    music.play();
    auto oldScene = std::make_unique<Source>(Group::Effects, mixer);
    oldScene->setClip(Clip::load(fixture("click.wav")));
    oldScene->play();
    const auto before = Recording::of(mixer, 1.2);
    // The old source goes and a new one joins between two recordings. No mixer time passes in
    // between, so the two cover 3.5 s of the music without a break.
    oldScene.reset();
    Source newScene(Group::Effects, mixer);
    const auto after = Recording::of(mixer, 2.3);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(neverSilent(before));
    EXPECT_TRUE(neverSilent(after));
}

TEST_F(StreamTest, TheMusicGroupLevelReachesAStream)
{
    Source music(Group::Music, mixer);
    music.setClip(Clip::load(fixture("loop.wav"), Clip::Loading::Streamed));
    music.setLoop(true);
    music.play();
    const double full = Recording::of(mixer, 0.5).rms(0.1, 0.5);
    // Set while the stream is running: -20 dB has to bring it to a tenth of its level.
    mixer.setFloat("volumeMusicParam", -20);
    EXPECT_NEAR(Recording::of(mixer, 0.5).rms(0.1, 0.5) / full, 0.1, 0.01);
}

TEST_F(StreamTest, AFeedPlaysWhatIsPushedAndEndsOnceClosedAndDrained)
{
    // One channel at the mixer's own rate, so kOutputSampleRate samples are one second.
    auto feed = std::make_shared<Feed>(1, kOutputSampleRate);
    std::vector<std::int16_t> second(kOutputSampleRate);
    // A sine of about 458 Hz (0.06 radians a sample at 48000 Hz) that peaks at about a quarter of
    // full scale.
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::int16_t>(8000 * std::sin(0.06 * i));
    feed->push(second);
    Source sound(Group::Music, mixer);
    sound.playStream(feed);
    const auto waiting = Recording::of(mixer, 1.5);
    EXPECT_NEAR(*waiting.lastSound(), 1.0, 0.01);
    EXPECT_TRUE(sound.isPlaying()); // starved, not ended: more may come
    feed->push(second);
    // Closed after the push, so the second just added still plays before the source ends.
    feed->close();
    const auto rest = Recording::of(mixer, 1.5);
    // Heard from the start of this recording: the starved source takes up new samples without
    // another call to play.
    EXPECT_NEAR(*rest.lastSound(), 1.0, 0.02);
    EXPECT_FALSE(sound.isPlaying());
}

} // namespace
