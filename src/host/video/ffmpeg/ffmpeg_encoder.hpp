#pragma once
#include "host/video/codecs.hpp"

namespace host::video {

// Encoder's work, done with FFmpeg.
std::unique_ptr<EncoderCore> openFfmpegEncoder(const std::filesystem::path& file, const Encoder::Settings& settings);
bool ffmpegKnowsContainer(const std::filesystem::path& file);

} // namespace host::video
