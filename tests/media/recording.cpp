/*
 * Supplies what the media tests share: scratch files, reading a file whole, and recordings of a
 * mixer's output. Recording::of advances the mixer frame by frame and keeps one channel; the
 * measuring methods then turn sample positions into seconds. Those seconds count from the start of
 * the recording, not from the mixer's clock.
 */
#include "recording.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace media_test {

ScratchFile::ScratchFile(const std::string& name, const std::optional<std::string>& content)
    : path_(std::filesystem::path(testing::TempDir()) / ("skyvale_media_" + std::to_string(getpid()) + "_" + name))
{
    // A leftover from an earlier process with the same id would break the promise that no content
    // means no file. Removing a missing file is no error.
    std::filesystem::remove(path_);
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // constructor returns. An empty string still makes an empty file.
    if (content) std::ofstream(path_, std::ios::binary) << *content;
}

std::string bytesOf(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty string, just as an empty one does.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Recording Recording::of(host::audio::Mixer& mixer, double seconds, double frameTime)
{
    Recording recording;
    // Rounded to whole frames, as the division may land just under one: 0.5 s at a sixtieth is 30
    // updates.
    const auto frames = static_cast<int>(std::lround(seconds / frameTime));
    for (int i = 0; i < frames; ++i) {
        mixer.update(frameTime);
        const auto block = mixer.lastBlock();
        for (std::size_t s = 0; s < block.size(); s += host::audio::kOutputChannels) recording.samples.push_back(block[s]);
    }
    return recording;
}

double Recording::rms(double from, double to) const
{
    // Neither time may be negative. 0.1 to 0.4 s covers samples 4800 up to, but not including,
    // 19200.
    const auto first = static_cast<std::size_t>(from * kRate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
    // An empty range, or one past the end, reads as silence and avoids dividing by zero.
    if (last <= first) return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(last - first));
}

std::optional<double> Recording::firstSound(float threshold) const
{
    const auto found = std::find_if(samples.begin(), samples.end(), [&](float s) { return std::abs(s) > threshold; });
    if (found == samples.end()) return std::nullopt;
    return static_cast<double>(found - samples.begin()) / kRate;
}

std::optional<double> Recording::lastSound(float threshold) const
{
    const auto found = std::find_if(samples.rbegin(), samples.rend(), [&](float s) { return std::abs(s) > threshold; });
    if (found == samples.rend()) return std::nullopt;
    // rend() - found counts from the front starting at one, hence the -1: the last of 48000
    // samples gives 47999.
    return static_cast<double>(samples.rend() - found - 1) / kRate;
}

bool Recording::silent() const
{
    return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
}

} // namespace media_test
