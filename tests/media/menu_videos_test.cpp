// The four videos the menu plays, read with the game's own video reader: the intro lasts 20
// to 40 seconds and each bonus video 30 to 60, all at 540 x 960 with a sound track that is
// heard.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "host/audio/feed.hpp"
#include "host/audio/output.hpp"
#include "host/video/decoder.hpp"

namespace {

// A video and the bounds of its length; a length equal to either bound passes.
struct MenuVideo {
    const char* file;
    double shortest, longest; // seconds
};

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr double HEARD_RMS = 0.01; // about -40 dBFS

class MenuVideos : public ::testing::TestWithParam<MenuVideo> {};

TEST_P(MenuVideos, LastTheirTimeAtTheGamesSizeWithSound)
{
    const MenuVideo v = GetParam();
    // The feed has the output's own rate, so the number of frames read from it gives seconds
    // directly.
    auto feed = std::make_shared<host::audio::Feed>(2, host::audio::kOutputSampleRate);
    host::video::Decoder decoder(std::string(SKYVALE_ASSETS_DIR) + "/" + v.file, WIDTH, HEIGHT, feed);
    ASSERT_TRUE(decoder.opened()) << v.file;
    EXPECT_TRUE(decoder.hasSound()) << v.file;
    host::video::Frame f;
    double end = 0;
    int pictures = 0;
    std::vector<std::int16_t> sound, block(4096);
    auto drain = [&] {
        // read() counts stereo frames and the block holds single values, hence 2 * n; the 4096
        // values take up to 2048 frames. A read of zero ends the loop.
        while (const std::size_t n = feed->read(block)) // n stereo frames
            sound.insert(sound.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * n));
    };
    while (decoder.next(f)) {
        drain();
        // The last picture's own duration counts, so this is the time at which it leaves the
        // screen.
        end = f.time + f.duration;
        ++pictures;
        EXPECT_EQ(f.picture, (host::video::Placement{0, 0, WIDTH, HEIGHT})) << v.file << " picture " << f.index;
        // One wrong picture is enough: without the break, each later one could add the same
        // failure.
        if (f.picture != host::video::Placement{0, 0, WIDTH, HEIGHT}) break;
    }
    EXPECT_GE(end, v.shortest) << v.file;
    EXPECT_LE(end, v.longest) << v.file;
    // Takes what the last call of next(), the one that gave no picture, may have left in the feed.
    drain();
    double sum = 0;
    for (std::int16_t s : sound) sum += (s / 32768.0) * (s / 32768.0);
    // Both channels are in the list, so its size is halved.
    const double seconds = static_cast<double>(sound.size()) / 2 / host::audio::kOutputSampleRate;
    EXPECT_NEAR(seconds, end, 0.5) << v.file << ": the sound runs as long as the pictures";
    // With no sound the level is taken as 0, which fails the check without dividing by zero.
    EXPECT_GT(sound.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.size())), HEARD_RMS) << v.file;
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuVideos,
                         ::testing::Values(MenuVideo{"FINAL04output.mp4", 20, 40}, MenuVideo{"Video1.mp4", 30, 60},
                                           MenuVideo{"Video2.mp4", 30, 60}, MenuVideo{"Video3.mp4", 30, 60}),
                         [](const auto& info) {
                             // Test names may not contain a dot, so "Video1.mp4" becomes "Video1".
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
