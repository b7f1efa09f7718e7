/*
 * Turns a relative resource name into a real file under the asset roots and reads it whole. A name
 * is checked twice: first as text, then as the path it resolves to once symbolic links are
 * followed. Both public readers go through read(), which relies on resolve() for the lookup.
 * Failures are logged where they are found, so callers just get an empty result. Until roots are
 * set, no name is found.
 */
#include "host/store/resources.hpp"

#include "host/core/log.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

struct KindExtensions {
    ResourceKind kind;
    std::vector<std::string_view> extensions;
};

// Tried in order after the name as given; videos are always named with their extension.
const std::array<KindExtensions, 4> EXTENSIONS = {{
    {ResourceKind::Text, {".xml", ".txt"}},
    {ResourceKind::Image, {".png"}},
    {ResourceKind::Audio, {".ogg", ".wav"}},
    {ResourceKind::Video, {}},
}};

// Each resource kind needs a row in the table, because the search result is used without an end
// check.
const std::vector<std::string_view>& extensionsOf(ResourceKind kind)
{
    return std::find_if(EXTENSIONS.begin(), EXTENSIONS.end(), [kind](const auto& e) { return e.kind == kind; })
        ->extensions;
}

// Why a name may not be looked up at all, or empty when it may.
std::string_view refusal(std::string_view name)
{
    if (name.empty()) return "empty name";
    if (name.find('\0') != std::string_view::npos) return "NUL in name";
    if (name.find('\\') != std::string_view::npos) return "backslash in name";
    if (name.front() == '/') return "absolute path";
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : fs::path(name)) {
        if (part == "..") return "\"..\" in name";
    }
    return {};
}

// Compares part by part, so "/data/assets2" is not inside "/data/assets". Both paths must be
// canonical for the answer to hold.
bool isInside(const fs::path& file, const fs::path& root)
{
    return std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end();
}

std::string quoted(std::string_view name)
{
    std::string text = "\"";
    for (char c : name) text += c == '\0' ? std::string("\\0") : std::string(1, c);
    return text + "\"";
}

} // namespace

void Resources::setRoots(std::vector<fs::path> roots) { roots_ = std::move(roots); }

std::optional<fs::path> Resources::resolve(std::string_view name, ResourceKind kind) const
{
    if (const auto why = refusal(name); !why.empty()) {
        logError("resource refused (" + std::string(why) + "): " + quoted(name));
        return std::nullopt;
    }
    // Resolved on each call, and a root that does not exist is skipped rather than failing the
    // lookup.
    std::vector<fs::path> realRoots;
    for (const auto& root : roots_) {
        std::error_code ec;
        if (auto real = fs::canonical(root, ec); !ec) realRoots.push_back(std::move(real));
    }
    std::vector<std::string> candidates{std::string(name)};
    for (auto extension : extensionsOf(kind)) candidates.push_back(std::string(name).append(extension));

    // Root order outranks extension order: for audio, "hit.wav" in the first root wins over
    // "hit.ogg" in the second.
    for (const auto& root : realRoots) {
        for (const auto& candidate : candidates) {
            std::error_code ec;
            const fs::path real = fs::canonical(root / candidate, ec);
            // A directory with the bare name is passed over, so a folder "ui" does not hide
            // "ui.png".
            if (ec || !fs::is_regular_file(real, ec)) continue;
            // A link from one root into another is accepted.
            const bool inside = std::any_of(realRoots.begin(), realRoots.end(),
                                            [&](const fs::path& r) { return isInside(real, r); });
            if (!inside) {
                logError("resource refused (resolves outside the asset roots): " + quoted(name));
                return std::nullopt;
            }
            return real;
        }
    }
    logError("resource not found: " + quoted(name));
    return std::nullopt;
}

std::optional<std::string> Resources::read(std::string_view name, ResourceKind kind) const
{
    const auto file = resolve(name, kind);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty file is a valid result, so the stream's state is tested and not the length.
    if (!in.is_open() || in.bad()) {
        logError("resource unreadable: " + quoted(name));
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> Resources::readText(std::string_view name) const { return read(name, ResourceKind::Text); }

std::optional<std::vector<std::byte>> Resources::readBytes(std::string_view name, ResourceKind kind) const
{
    const auto content = read(name, kind);
    if (!content) return std::nullopt;
    std::vector<std::byte> bytes(content->size());
    std::transform(content->begin(), content->end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

Resources& resources()
{
    static Resources instance;
    return instance;
}

} // namespace host
