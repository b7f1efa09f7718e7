#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

struct sf_private_tag;

namespace host::audio {

// A WAV or Ogg Vorbis file opened for reading 16-bit samples, through libsndfile.
class SoundFile {
public:
    // Logs an error and gives nothing when the file is missing, unreadable or not mono/stereo.
    static std::unique_ptr<SoundFile> open(const std::filesystem::path& file);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // As the header says; a truncated file holds fewer.
    std::int64_t frames() const { return frames_; }

    // Reads whole frames into `out` (interleaved); returns the frames read, 0 at the end.
    std::size_t read(std::span<std::int16_t> out);
    bool rewind();

private:
    SoundFile(sf_private_tag* handle, int channels, int sampleRate, std::int64_t frames);
    sf_private_tag* handle_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
};

} // namespace host::audio
