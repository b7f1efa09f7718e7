#pragma once
// The boundary between host/video and its FFmpeg code. That code may be a module of its own,
// loaded only when a video is played or written (FFmpeg's libraries weigh more than the rest of
// the game); it shares no state with the program, so all it needs is handed to it here.
#include "host/video/container.hpp"
#include "host/video/encoder.hpp"
#include "host/video/frame.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace host::video {

// What the FFmpeg code is given of the rest of the host: the log and its words for a file error.
struct CodecHost {
    void (*log)(std::string_view line);
    void (*logError)(std::string_view line);
    std::string (*reasonOf)(int error);
};

// Where a decoder puts a clip's sound, interleaved stereo, as it reads the file.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void push(std::span<const std::int16_t> samples) = 0;
    virtual void close() = 0; // no more will come
};

// What Decoder and Encoder do, behind them.
class DecoderCore {
public:
    virtual ~DecoderCore() = default;
    virtual bool opened() const = 0;
    virtual bool hasSound() const = 0;
    virtual bool next(Frame& frame) = 0;
};

class EncoderCore {
public:
    virtual ~EncoderCore() = default;
    virtual void addPicture(const std::uint8_t* bgra, int width, int height, double seconds) = 0;
    virtual void addSound(std::span<const float> samples) = 0;
    virtual bool finish() = 0;
    virtual long pictures() const = 0;
};

struct Codecs {
    // Sound, when a sink is given, comes at `soundRate` samples a second.
    std::unique_ptr<DecoderCore> (*decoder)(const std::filesystem::path& file, int width, int height,
                                            std::unique_ptr<SoundSink> sound, int soundRate);
    // Empty (logged) when the file cannot be made.
    std::unique_ptr<EncoderCore> (*encoder)(const std::filesystem::path& file, const Container& container,
                                            const Encoder::Settings& settings);
    // Whether this FFmpeg writes `container` with the pictures and sound it encodes.
    bool (*writesContainer)(const Container& container);
};

} // namespace host::video

// The FFmpeg code's one entry point (the only symbol its module exports).
extern "C" const host::video::Codecs* skyvale_video_codecs(const host::video::CodecHost* host);
