/*
 * Gives the host a table of functions for decoding and encoding, and keeps the host's pointer so
 * that log lines and error texts go back through it. The exported function has to run before
 * anything here logs, as `given` is null until then.
 */
#include "host/video/codecs.hpp"

#include "host/video/ffmpeg/ffmpeg.hpp"
#include "host/video/ffmpeg/ffmpeg_decoder.hpp"
#include "host/video/ffmpeg/ffmpeg_encoder.hpp"

namespace host::video::ffmpeg {

namespace {
const CodecHost* given = nullptr;
}

void log(std::string_view line) { given->log(line); }
void logError(std::string_view line) { given->logError(line); }
std::string reasonOf(int error) { return given->reasonOf(error); }

} // namespace host::video::ffmpeg

extern "C" __attribute__((visibility("default"))) const host::video::Codecs*
skyvale_video_codecs(const host::video::CodecHost* host)
{
    using namespace host::video;
    static constexpr Codecs codecs{openFfmpegDecoder, openFfmpegEncoder, ffmpegWritesContainer};
    // Kept as a pointer, so `host` must outlive every later log call.
    ffmpeg::given = host;
    return &codecs;
}
