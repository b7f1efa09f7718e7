/*
 * Keeps pushed samples in a queue of whole frames and hands them out from the front as the playing
 * voice asks for them.
 */
#include "host/audio/feed.hpp"

#include <algorithm>

namespace host::audio {

void Feed::push(std::span<const std::int16_t> samples)
{
    // A trailing partial frame is dropped, or the channels would swap from then on: 5 stereo
    // samples store 4.
    const auto whole = samples.size() - samples.size() % static_cast<std::size_t>(channels_);
    samples_.insert(samples_.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(whole));
}

std::size_t Feed::read(std::span<std::int16_t> out)
{
    const auto frames = std::min(out.size() / static_cast<std::size_t>(channels_), bufferedFrames());
    const auto count = static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(channels_));
    std::copy_n(samples_.begin(), count, out.begin());
    samples_.erase(samples_.begin(), samples_.begin() + count);
    return frames;
}

} // namespace host::audio
