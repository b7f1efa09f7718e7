/*
 * Encodes one-colour pictures and a tone into scratch files, then reads them back with the decoder
 * and compares count, times, colours and length of sound. Coding changes colours a little, so they
 * are compared with a slack, at the picture's middle only. Where a file is read back, the encoder
 * lives in an inner block, so that it is destroyed before a decoder opens the file.
 */
#include "recording.hpp"

#include "host/audio/feed.hpp"
#include "host/core/log.hpp"
#include "host/video/decoder.hpp"
#include "host/video/encoder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using host::video::Decoder;
using host::video::Encoder;
using host::video::Frame;
using media_test::ScratchFile;

namespace {

constexpr int W = 64, H = 48;
constexpr double kFrameTime = 0.1;
constexpr int kCodingSlack = 16; // colours come back through 4:2:0 video coding

// A picture of one colour, in the display's byte order (blue, green, red, alpha).
std::vector<std::uint8_t> filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w * h) * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) {
        p[i] = b;
        p[i + 1] = g;
        p[i + 2] = r;
        p[i + 3] = 255;
    }
    return p;
}

// Red pictures then blue ones, one a frame slot.
void encodeColours(Encoder& video, int count, int w = W, int h = H)
{
    const auto red = filled(w, h, 255, 0, 0), blue = filled(w, h, 0, 0, 255);
    // Times start one slot in, not at zero: picture 0 is added at 0.1 s. With a count of 30,
    // pictures 0 to 14 are red and 15 to 29 blue.
    for (int i = 0; i < count; ++i) video.addPicture((i < count / 2 ? red : blue).data(), w, h, (i + 1) * kFrameTime);
}

bool near(const Frame& f, int r, int g, int b)
{
    // Byte offset of the middle pixel, four bytes to a pixel: in a 64 x 48 frame (24 * 64 + 32) *
    // 4 = 6272. Decoded frames are red first, unlike the blue-first pictures that go in.
    const auto at = (static_cast<std::size_t>(f.height / 2) * static_cast<std::size_t>(f.width) + f.width / 2) * 4;
    return std::abs(f.rgba[at] - r) <= kCodingSlack && std::abs(f.rgba[at + 1] - g) <= kCodingSlack &&
           std::abs(f.rgba[at + 2] - b) <= kCodingSlack;
}

std::vector<Frame> decodeAll(const std::filesystem::path& file)
{
    Decoder decoder(file, W, H);
    std::vector<Frame> frames;
    // The same Frame is filled on each turn, so the list keeps copies. The loop ends when next()
    // gives no more.
    for (Frame frame; decoder.next(frame);) frames.push_back(frame);
    return frames;
}

TEST(VideoEncoder, WritesEveryPictureThatDecodesBackInOrderAtItsSize)
{
    // An odd size loses a column and a row; a picture of another size is scaled to the file's.
    struct Case {
        const char* what;
        int fileWidth, fileHeight, pictureWidth, pictureHeight;
    };
    // The odd case asks for 65 x 49 and the last one adds pictures of 128 x 144; both files must
    // come out at 64 x 48.
    for (const Case& c : {Case{"same size", W, H, W, H}, Case{"odd size", W + 1, H + 1, W + 1, H + 1},
                          Case{"a resized window", W, H, 2 * W, 3 * H}}) {
        ScratchFile file("encoded.mp4");
        host::LogCapture log;
        {
            auto video = Encoder::open(file.path(), {.width = c.fileWidth, .height = c.fileHeight, .frameTime = kFrameTime});
            ASSERT_TRUE(video) << c.what;
            encodeColours(*video, 30, c.pictureWidth, c.pictureHeight);
            EXPECT_TRUE(video->finish()) << c.what;
            EXPECT_EQ(video->pictures(), 30) << c.what;
        }
        EXPECT_FALSE(log.containsError("")) << c.what;
        Decoder decoder(file.path(), W, H);
        Frame first;
        ASSERT_TRUE(decoder.next(first)) << c.what;
        EXPECT_EQ(first.picture, (host::video::Placement{0, 0, W, H})) << c.what; // the file is W x H
        // A new decoder starts from the beginning, as the one above has already given out its
        // first frame.
        const auto frames = decodeAll(file.path());
        ASSERT_EQ(frames.size(), 30u) << c.what;
        // Times in the file count from its first picture: the one added at 0.1 s comes back at 0,
        // the one added at 0.4 s at 0.3.
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_NEAR(frames[i].time, kFrameTime * double(i), 1e-6) << c.what;
        // Frames 3 and 25 lie well to either side of the change to blue at frame 15.
        EXPECT_TRUE(near(frames[3], 255, 0, 0)) << c.what;
        EXPECT_TRUE(near(frames[25], 0, 0, 255)) << c.what;
    }
}

TEST(VideoEncoder, TwoPicturesInOneSlotKeepTheFirst)
{
    ScratchFile file("slots.mp4");
    {
        // finish() is not called in this test: leaving the block destroys the encoder, and the
        // file must be readable after that alone.
        auto video = Encoder::open(file.path(), {.width = W, .height = H, .frameTime = kFrameTime});
        ASSERT_TRUE(video);
        const auto red = filled(W, H, 255, 0, 0), blue = filled(W, H, 0, 0, 255);
        for (int i = 1; i <= 10; ++i) {
            video->addPicture(red.data(), W, H, i * kFrameTime);
            // A quarter slot after the red one, so 0.1 and 0.125 s share a slot. Twenty pictures
            // go in and ten must come out.
            video->addPicture(blue.data(), W, H, i * kFrameTime + kFrameTime / 4);
        }
    }
    const auto frames = decodeAll(file.path());
    ASSERT_EQ(frames.size(), 10u);
    for (const Frame& f : frames) EXPECT_TRUE(near(f, 255, 0, 0));
}

TEST(VideoEncoder, CarriesTheSound)
{
    ScratchFile file("sound.mp4");
    constexpr int rate = 48000;
    {
        auto video = Encoder::open(file.path(), {.width = W, .height = H, .frameTime = kFrameTime, .soundRate = rate});
        ASSERT_TRUE(video);
        encodeColours(*video, 20);
        // Left and right values alternate: 96000 stereo frames make 192000 values. The i / 2 below
        // is a whole-number division, so both channels of a frame get the same value.
        std::vector<float> tone(static_cast<std::size_t>(rate * 2) * 2); // two seconds of 440 Hz
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * double(i / 2) / rate));
        // 1600 values are 800 stereo frames, a sixtieth of a second. The min keeps a shorter last
        // block inside the tone.
        for (std::size_t at = 0; at < tone.size(); at += 1600) // in frame-sized blocks
            video->addSound(std::span(tone).subspan(at, std::min<std::size_t>(1600, tone.size() - at)));
        EXPECT_TRUE(video->finish());
    }
    auto sound = std::make_shared<host::audio::Feed>(2, rate);
    Decoder decoder(file.path(), W, H, sound);
    EXPECT_TRUE(decoder.hasSound());
    int pictures = 0;
    // The decoder passes sound to the feed as it runs, so it has to reach the end before the
    // buffered frames are counted.
    for (Frame f; decoder.next(f);) ++pictures;
    EXPECT_EQ(pictures, 20);
    // All of the tone comes back (the AAC coder adds a little at either end).
    EXPECT_NEAR(static_cast<double>(sound->bufferedFrames()) / rate, 2.0, 0.05);
}

TEST(VideoEncoder, AFileThatCannotBeMadeIsAnError)
{
    struct Case {
        const char* what;
        std::filesystem::path file;
        int width, height;
    };
    const auto missingDir = std::filesystem::temp_directory_path() / "skyvale-no-such-dir" / "x.mp4";
    for (const Case& c : {Case{"no such folder", missingDir, W, H}, Case{"no picture", "empty.mp4", 0, 0},
                          Case{"too large", "huge.mp4", 100000, 10}}) {
        host::LogCapture log;
        EXPECT_FALSE(Encoder::open(c.file, {.width = c.width, .height = c.height})) << c.what;
        EXPECT_TRUE(log.containsError(c.file.string())) << c.what;
    }
}

} // namespace
