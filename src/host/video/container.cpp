/*
 * Picks a video file's container by looking up its extension in a fixed table, from which the list
 * of accepted names is built too.
 */
#include "host/video/container.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace host::video {

namespace {
// The first entry is the default for a file with no extension. The file's extension is lowered
// before the comparison, so the ones here must be in lower case.
constexpr Container kContainers[] = {
    {".mp4", "mp4", true},
    {".mov", "mov", true},
    {".mkv", "matroska", false},
};
} // namespace

const Container* Container::of(const std::filesystem::path& file)
{
    if (!file.has_extension()) return &kContainers[0];
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = std::find_if(std::begin(kContainers), std::end(kContainers),
                                    [&](const Container& c) { return extension == c.extension; });
    return found == std::end(kContainers) ? nullptr : found;
}

std::string Container::names()
{
    std::string text;
    for (std::size_t i = 0; i < std::size(kContainers); ++i)
        text += (i == 0 ? "" : i + 1 == std::size(kContainers) ? " or " : ", ") + std::string(kContainers[i].extension);
    return text;
}

} // namespace host::video
