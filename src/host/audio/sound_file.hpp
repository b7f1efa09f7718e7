#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace host::audio {

// A WAV or Ogg Vorbis file opened for reading 16-bit samples: Ogg Vorbis through libvorbisfile
// (libsndfile keeps the header state of every damaged Ogg file it gives up on), the rest
// through libsndfile.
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

    // What a library reads the file with: whole frames of interleaved samples.
    class Decoder {
    public:
        virtual ~Decoder() = default;
        virtual std::size_t readFrames(std::int16_t* out, std::size_t frames) = 0;
        virtual bool rewind() = 0;
    };

private:
    SoundFile(std::unique_ptr<Decoder> decoder, int channels, int sampleRate, std::int64_t frames);
    std::unique_ptr<Decoder> decoder_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
};

} // namespace host::audio
