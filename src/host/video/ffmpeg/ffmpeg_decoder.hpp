#pragma once
#include "host/video/codecs.hpp"

namespace host::video {

// Decoder's work, done with FFmpeg.
std::unique_ptr<DecoderCore> openFfmpegDecoder(const std::filesystem::path& file, int width, int height,
                                               std::unique_ptr<SoundSink> sound, int soundRate);

} // namespace host::video
