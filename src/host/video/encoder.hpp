#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace host::video {

// Writes pictures (and sound) into a video file with FFmpeg: H.264 (or MPEG-4 where there
// is no H.264 encoder) with AAC sound, in the container the file's extension names (MP4
// when it has none; see Container). The pictures are converted and encoded on a thread of
// their own. A failure is logged once; the encoder then takes no more, and the file is cut
// back to what was whole before it, which stays playable.
class Encoder {
public:
    struct Settings {
        int width = 0, height = 0; // of the file's pictures; an odd size loses a row or column
        double frameTime = 1.0 / 60; // the nominal frame length: the file's frame rate
        int soundRate = 0;           // samples a second of interleaved stereo; 0: no sound
    };
    // Whether the file's extension names a container (no extension: MP4) FFmpeg can write here.
    static bool knowsContainer(const std::filesystem::path& file);
    // Empty (logged) when the file cannot be made.
    static std::unique_ptr<Encoder> open(const std::filesystem::path& file, const Settings& settings);
    ~Encoder(); // finishes the file
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // A picture of pixels of four bytes, blue, green, red, alpha (as the display reads them),
    // rows from the top, shown from `seconds` on; scaled to the file's size if it is not of
    // it (a window resized). The first picture starts the file; of two in one frame slot the
    // first is kept.
    void addPicture(const std::uint8_t* bgra, int width, int height, double seconds);
    // Interleaved stereo samples following the ones before.
    void addSound(std::span<const float> samples);
    // Flushes the encoders and writes the end of the file; true when all went well.
    bool finish();
    long pictures() const;

private:
    struct Impl;
    explicit Encoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace host::video
