#pragma once
#include "host/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace media_test {

inline std::filesystem::path fixture(const std::string& name) { return std::filesystem::path(MEDIA_FIXTURES) / name; }

// A file of this test process only (tests run in parallel), gone when the test ends.
class ScratchFile {
public:
    // Without content the file does not exist.
    explicit ScratchFile(const std::string& name, const std::optional<std::string>& content = std::nullopt);
    ~ScratchFile() { std::filesystem::remove(path_); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string bytesOf(const std::filesystem::path& file);

// A file that is not what it should be: missing (no content), empty, noise, cut short...
struct BadFile {
    const char* name;
    std::optional<std::string> content;
};

inline std::string nameOf(const ::testing::TestParamInfo<BadFile>& info)
{
    const std::string name = info.param.name;
    return name.substr(0, name.find('.'));
}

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
