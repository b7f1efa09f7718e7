// The bonus and intro videos: any file opened by the video decoder and read to its end.
#include "fuzz.hpp"
#include "host/audio/feed.hpp"
#include "host/audio/output.hpp"
#include "host/video/decoder.hpp"
#include "host/video/frame.hpp"

namespace {
constexpr int WIDTH = 90, HEIGHT = 160; // small pictures: the decoding is what is tried
constexpr int MAX_FRAMES = 50;
constexpr int SOUND_CHANNELS = 2; // as the player feeds the mixer
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const auto file = fuzz::scratchFile(data, size, "fuzz.mp4");
    auto sound = std::make_shared<host::audio::Feed>(SOUND_CHANNELS, host::audio::kOutputSampleRate);
    host::video::Decoder decoder(file, WIDTH, HEIGHT, sound);
    host::video::Frame frame;
    for (int n = 0; decoder.opened() && n < MAX_FRAMES && decoder.next(frame); ++n) {
    }
    return 0;
}
