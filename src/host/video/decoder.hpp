#pragma once
#include "host/video/frame.hpp"

#include <filesystem>
#include <memory>

namespace host::audio {
class Feed;
}

namespace host::video {

// Reads a video file with FFmpeg, picture by picture as fast as asked. A missing or damaged
// file is logged; the decoder then simply has no (more) pictures.
class Decoder {
public:
    // Pictures come `width` x `height`; the clip's sound, if any, is pushed into `sound`
    // (stereo at the mixer's rate) as the file is read.
    Decoder(const std::filesystem::path& file, int width, int height, std::shared_ptr<audio::Feed> sound = nullptr);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool opened() const;
    bool hasSound() const;
    // The next picture into `frame` (its buffer reused); false at the end of the clip.
    bool next(Frame& frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace host::video
