#pragma once
#include <filesystem>
#include <string>

namespace host::video {

// A kind of file a video is written in. Each holds the game's H.264 (or MPEG-4) pictures and
// AAC sound, and each stays playable up to what was written when a run is cut short: MP4 and
// QuickTime are written in fragments, Matroska in clusters.
struct Container {
    const char* extension;
    const char* muxer;   // FFmpeg's name for it
    bool fragmented;     // an MP4 kind, whose index would otherwise come only at the end

    // The one `file`'s extension names (any case; no extension: MP4), or null.
    static const Container* of(const std::filesystem::path& file);
    // ".mp4, .mov or .mkv"
    static std::string names();
};

} // namespace host::video
