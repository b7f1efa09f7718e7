#pragma once
#include "host/video/codecs.hpp"

namespace host::video {

// Encoder's work, done with FFmpeg.
std::unique_ptr<EncoderCore> openFfmpegEncoder(const std::filesystem::path& file, const Container& container,
                                               const Encoder::Settings& settings);
bool ffmpegWritesContainer(const Container& container);

} // namespace host::video
