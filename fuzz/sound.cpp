// Sound effects and music: any file opened as the game opens its clips, decoded and streamed.
#include <array>

#include "fuzz.hpp"
#include "host/audio/clip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const auto file = fuzz::scratchFile(data, size, "fuzz.wav");
    host::audio::Clip::load(file, host::audio::Clip::Loading::Decoded);
    if (auto music = host::audio::Clip::load(file, host::audio::Clip::Loading::Streamed)) {
        if (auto stream = music->openStream()) {
            std::array<std::int16_t, 4096> samples{};
            while (stream->read(samples) > 0) {
            }
        }
    }
    return 0;
}
