#pragma once
#include "host/audio/stream.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace host::audio {

// A sound read from a WAV or Ogg Vorbis file: decoded into memory at once (effects), or left
// on disk and read while it plays (music).
class Clip {
public:
    enum class Loading { Decoded, Streamed };

    // Logs an error and gives nothing when the file cannot be used.
    static std::shared_ptr<const Clip> load(const std::filesystem::path& file, Loading loading = Loading::Decoded);
    // A resource of the game by name without extension ("BackgroundMusics/Music_Meadow"),
    // found under the asset roots as .ogg or .wav. While a clip is in use, asking again for
    // it gives the same clip: a crowd of characters shares one copy of each sound.
    static std::shared_ptr<const Clip> fromResource(std::string_view name, Loading loading = Loading::Decoded);

    const std::filesystem::path& file() const { return file_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    double duration() const { return static_cast<double>(frames_) / sampleRate_; }
    bool streamed() const { return streamed_; }
    // Interleaved samples of a decoded clip; empty when streamed.
    std::span<const std::int16_t> samples() const { return samples_; }
    // A fresh reader from the start of a streamed clip's file; nothing (logged) if it went bad.
    std::unique_ptr<Stream> openStream() const;

private:
    Clip() = default;
    std::filesystem::path file_;
    int channels_ = 1;
    int sampleRate_ = 1;
    std::int64_t frames_ = 0;
    bool streamed_ = false;
    std::vector<std::int16_t> samples_;
};

} // namespace host::audio
