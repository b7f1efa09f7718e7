#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a resource is; names are given without extension and the kind says which to try.
enum class ResourceKind { Text, Image, Audio, Video };

// Resources read by relative path from the asset roots, the first root searched first.
// A name that could reach outside every root is refused; failures are logged and come back empty.
class Resources {
public:
    void setRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    std::optional<std::filesystem::path> resolve(std::string_view name, ResourceKind kind) const;
    std::optional<std::string> readText(std::string_view name) const;
    std::optional<std::vector<std::byte>> readBytes(std::string_view name, ResourceKind kind) const;

private:
    std::optional<std::string> read(std::string_view name, ResourceKind kind) const;

    std::vector<std::filesystem::path> roots_;
};

// The process-wide resources the game reads; the app sets their roots at start.
Resources& resources();

} // namespace host
