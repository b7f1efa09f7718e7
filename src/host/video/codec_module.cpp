#include "host/video/codec_module.hpp"

#include "host/core/log.hpp"
#include "host/core/output_file.hpp"

#ifdef SKYVALE_VIDEO_MODULE
#include <dlfcn.h>
#endif

#include <system_error>
#include <vector>

namespace host::video {

namespace {

constexpr CodecHost kHost{
    [](std::string_view line) { host::log(line); },
    [](std::string_view line) { host::logError(line); },
    reasonOf,
};

#ifdef SKYVALE_VIDEO_MODULE
// Beside the program (the build), where it is installed from the program's folder, and the
// build's own copy (for the test programs, which live in folders of their own).
std::vector<std::filesystem::path> moduleFiles()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> files;
    if (!ec) {
        files.push_back(program.parent_path() / SKYVALE_VIDEO_MODULE);
        files.push_back((program.parent_path() / SKYVALE_VIDEO_MODULE_INSTALLED / SKYVALE_VIDEO_MODULE).lexically_normal());
    }
    files.push_back(SKYVALE_VIDEO_MODULE_BUILT);
    return files;
}

const Codecs* findCodecs()
{
    const auto files = moduleFiles();
    const Codecs* found = CodecModule::load(files);
    if (!found) logError("Video: the FFmpeg module " SKYVALE_VIDEO_MODULE " cannot be loaded; no video plays or is written");
    return found;
}
#else
const Codecs* findCodecs() { return skyvale_video_codecs(&kHost); }
#endif

} // namespace

const Codecs* CodecModule::codecs()
{
    static const Codecs* const found = findCodecs();
    return found;
}

#ifdef SKYVALE_VIDEO_MODULE
const Codecs* CodecModule::load(std::span<const std::filesystem::path> files)
{
    for (const auto& file : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Kept open for the whole run: the pictures and sound it made may still be in use.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            logError("Video: " + file.string() + " does not open: " + dlerror());
            continue;
        }
        using Entry = decltype(&skyvale_video_codecs);
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, "skyvale_video_codecs"))) return entry(&kHost);
        logError("Video: " + file.string() + " is not the video module");
        dlclose(module);
    }
    return nullptr;
}
#endif

} // namespace host::video
