#pragma once
#include "host/audio/mixer.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace media_test {

inline std::filesystem::path fixture(const std::string& name) { return std::filesystem::path(MEDIA_FIXTURES) / name; }

// What a mixer rendered over some frames: the left channel, one value a sample.
struct Recording {
    std::vector<float> samples;

    static constexpr double kFrameTime = 1.0 / 60;
    static constexpr double kRate = host::audio::kOutputSampleRate;

    // Runs the mixer for `seconds` in game frames and keeps what it mixed.
    static Recording of(host::audio::Mixer& mixer, double seconds, double frameTime = kFrameTime);

    // Root mean square between two times, in seconds from the start of the recording.
    double rms(double from, double to) const;
    // Time of the first / last sample louder than `threshold`, if any.
    std::optional<double> firstSound(float threshold = 1e-3f) const;
    std::optional<double> lastSound(float threshold = 1e-3f) const;
    bool silent() const;
    double seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

} // namespace media_test
