#pragma once
#include "host/video/codecs.hpp"

#include <filesystem>
#include <span>

namespace host::video {

// The FFmpeg code, found on first use. Built as a module it is opened from beside the program,
// else from where it is installed, else from the build; when none opens, that is logged once
// and no video plays or is written. Built into the program it is simply there.
class CodecModule {
public:
    // The FFmpeg code, or null when it cannot be loaded.
    static const Codecs* codecs();
#ifdef SKYVALE_VIDEO_MODULE
    // The first of `files` that opens as the module, or null (each failure logged).
    static const Codecs* load(std::span<const std::filesystem::path> files);
#endif
};

} // namespace host::video
