/*
 * Checks a Decoder, which turns a file into RGBA frames fitted to a screen size, and a Player,
 * which shows a clip by its own clock. That clock moves when a test calls update, so playback is
 * stepped by a sixtieth of a second and needs no real time. Sound is judged by recording the mixer
 * that the options hand to the player. The fixtures for sound and for bad files build on
 * VideoPlayer, which owns the mixer and the log capture, so both outlive a player made in a test
 * body.
 */
#include "recording.hpp"

#include "host/core/log.hpp"
#include "host/video/player.hpp"

#include <gtest/gtest.h>

#include <set>

using host::video::Decoder;
using host::video::Frame;
using host::video::Player;
using media_test::BadFile;
using media_test::bytesOf;
using media_test::fixture;
using media_test::Recording;
using media_test::ScratchFile;

namespace {

using Rgba = std::array<std::uint8_t, 4>;
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// Colours come back through 4:2:0 video coding.
constexpr int kCodingSlack = 16;

::testing::AssertionResult near(Rgba got, Rgba want)
{
    // Subtracting two bytes gives an int, so a negative difference reaches std::abs intact. A
    // channel of 240 passes for 255, one of 238 does not, and alpha gets the same slack.
    for (std::size_t c = 0; c < 4; ++c) {
        if (std::abs(got[c] - want[c]) > kCodingSlack) {
            return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
                                                 << ", " << int(got[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

Rgba pixel(const Frame& frame, int x, int y)
{
    // Rows follow each other without padding, four bytes to a pixel: (32, 24) in a frame 64 wide
    // starts at (24 * 64 + 32) * 4 = 6272.
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2], frame.rgba[at + 3]};
}

std::vector<Frame> decodeAll(const std::filesystem::path& file, int width, int height)
{
    Decoder decoder(file, width, height);
    std::vector<Frame> frames;
    // One Frame is filled again on each pass, so the vector takes a copy. The loop stops at the
    // first next() that returns false.
    for (Frame frame; decoder.next(frame);) frames.push_back(frame);
    return frames;
}

TEST(VideoDecoder, GivesEveryFrameInOrderWithItsColour)
{
    host::LogCapture log;
    const auto frames = decodeAll(fixture("colours.mp4"), 64, 48);
    ASSERT_EQ(frames.size(), 20u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].index, int(i));
        EXPECT_NEAR(frames[i].time, 0.1 * double(i), 1e-6);
        EXPECT_NEAR(frames[i].duration, 0.1, 1e-6);
    }
    // Frame 4 starts at 0.4 s, in the red second, and frame 15 at 1.5 s, in the blue one.
    EXPECT_TRUE(near(pixel(frames[4], 32, 24), kRed));
    EXPECT_TRUE(near(pixel(frames[15], 32, 24), kBlue));
    EXPECT_TRUE(log.lines().empty());
}

// The smaller of the two scales decides the picture's size. A 90 x 160 screen allows 90 / 64 =
// 1.41 across and 3.33 down, so the picture is 90 x 67.5, rounded to 68 rows, and starts at (160 -
// 68) / 2 = 46.
struct FitCase {
    int width, height;
    host::video::Placement picture;
};

class VideoFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(VideoFit, ScalesThePictureIntoTheScreenOnBlack)
{
    const auto [width, height, picture] = GetParam();
    host::LogCapture log;
    Decoder decoder(fixture("colours.mp4"), width, height);
    Frame frame;
    // The second round hands back a Frame that already holds a picture: reuse must not change its
    // size, its placement or the black of the bars.
    for (int reused = 0; reused < 2; ++reused) {
        ASSERT_TRUE(decoder.next(frame));
        ASSERT_EQ(frame.width, width);
        ASSERT_EQ(frame.height, height);
        EXPECT_EQ(frame.picture, picture);
        EXPECT_TRUE(near(pixel(frame, picture.x + picture.width / 2, picture.y + picture.height / 2), kRed));
        EXPECT_TRUE(near(pixel(frame, picture.x + 1, picture.y + 1), kRed));
        if (picture.x + picture.y > 0) { // the bars
            EXPECT_EQ(pixel(frame, 0, 0), kBlack);
            EXPECT_EQ(pixel(frame, width - 1, height - 1), kBlack);
        }
    }
}

// The 64 x 48 clip on a portrait screen gets bars above and below, on a wide one at the sides.
INSTANTIATE_TEST_SUITE_P(Screens, VideoFit,
                         ::testing::Values(FitCase{90, 160, {0, 46, 90, 68}}, FitCase{200, 50, {66, 0, 67, 50}},
                                           FitCase{128, 96, {0, 0, 128, 96}}));

class VideoPlayer : public ::testing::Test {
protected:
    // The callback keeps the pointer, so the flag must outlive the player. Without a pointer it
    // never asks for a cancel.
    Player::Options options(bool* cancel = nullptr)
    {
        return {.width = 64, .height = 48, .cancelRequested = [cancel] { return cancel && *cancel; }, .mixer = &mixer};
    }

    host::LogCapture log;
    host::audio::Mixer mixer;
};

TEST_F(VideoPlayer, ShowsEachFrameAtItsTimeAndEndsWithTheClip)
{
    Player player(fixture("colours.mp4"), options());
    std::set<int> shown;
    int updates = 0;
    // A frame lasts about six steps, so none should be skipped, and the two second clip needs some
    // 120 updates. The cap of 600 keeps a player that never finishes from hanging the test.
    while (!player.finished() && updates < 600) {
        ASSERT_NE(player.frame(), nullptr);
        shown.insert(player.frame()->index);
        const Frame& frame = *player.frame();
        EXPECT_LE(frame.time, player.time() + 1e-9);
        // Frame 19 is the last, with none to replace it, so no upper limit is set on how long it
        // stays.
        if (frame.index < 19) {
            EXPECT_LT(player.time(), frame.time + frame.duration + 1e-9);
        }
        player.update(1.0 / 60);
        ++updates;
    }
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_NEAR(player.time(), 2.0, 1.0 / 60);
    EXPECT_FALSE(player.cancelled());
}

TEST_F(VideoPlayer, ACancelEndsItAtOnceAndSilencesItsSound)
{
    bool cancel = false;
    Player player(fixture("colours_sound.mp4"), options(&cancel));
    for (int i = 0; i < 30; ++i) {
        mixer.update(1.0 / 60);
        player.update(1.0 / 60);
    }
    EXPECT_GT(Recording::of(mixer, 0.1).rms(0, 0.1), 0.01);
    cancel = true;
    player.update(1.0 / 60);
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.cancelled());
    // Half a second has played, about five frames. An index under 10 shows that the cancel did not
    // run the clip on to its end, and the frame stays readable afterwards.
    EXPECT_LT(player.frame()->index, 10);
    EXPECT_TRUE(Recording::of(mixer, 0.2).silent());
}

struct SoundCase {
    float musicDecibels;
    bool heard;
};

class VideoSound : public VideoPlayer, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(VideoSound, PlaysThroughTheMusicGroup)
{
    mixer.setFloat("volumeMusicParam", GetParam().musicDecibels);
    Player player(fixture("colours_sound.mp4"), options());
    Recording recording;
    while (!player.finished()) {
        // Recording one update's worth at a time keeps sound and player in step, and the pieces
        // join into one recording of the whole clip.
        auto step = Recording::of(mixer, 1.0 / 60);
        recording.samples.insert(recording.samples.end(), step.samples.begin(), step.samples.end());
        player.update(1.0 / 60);
    }
    EXPECT_EQ(recording.rms(0.2, 1.8) > 0.01, GetParam().heard);
    EXPECT_EQ(recording.firstSound().has_value(), GetParam().heard);
}

// At -80 dB the amplitude is scaled by 10^(-80 / 20) = 0.0001, which has to count as silence.
INSTANTIATE_TEST_SUITE_P(Levels, VideoSound, ::testing::Values(SoundCase{0, true}, SoundCase{-80, false}));

class UnplayableVideo : public VideoPlayer, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnplayableVideo, LogsAndEndsAtOnce)
{
    const ScratchFile file(GetParam().name, GetParam().content);
    Player player(file.path(), options());
    // No update has run yet, so the constructor alone must find out that the file can't be played.
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.frame(), nullptr);
    EXPECT_TRUE(log.containsError(file.path().string()));
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableVideo,
                         ::testing::Values(BadFile{"missing.mp4", std::nullopt}, BadFile{"empty.mp4", ""},
                                           BadFile{"noise.mp4", std::string(20000, '\x33')},
                                           BadFile{"header.mp4", bytesOf(fixture("colours.mp4")).substr(0, 200)},
                                           BadFile{"sound.mp4", bytesOf(fixture("tone.wav"))}),
                         media_test::nameOf);

TEST_F(VideoPlayer, ATruncatedFilePlaysWhatItHoldsAndEnds)
{
    const auto whole = bytesOf(fixture("colours.mp4"));
    const ScratchFile file("half.mp4", whole.substr(0, whole.size() / 2));
    Player player(file.path(), options());
    // How many frames the half file yields is left open. What counts is that the player ends
    // within ten seconds of its clock.
    for (int i = 0; i < 600 && !player.finished(); ++i) player.update(1.0 / 60);
    EXPECT_TRUE(player.finished());
}

} // namespace
