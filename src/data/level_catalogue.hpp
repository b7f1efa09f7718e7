#pragma once
#include "data/level_record.hpp"
#include "host/store/result.hpp"
#include "host/store/xml_record.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The level catalogue: one record per level number. `Profils` is absent when the file has no
// "Profils" element and empty when that element has no records.
class LevelCatalogue {
public:
    std::optional<std::vector<LevelRecord>> Profils;

    // The catalogue in resource "XMLs/" + name, or why it could not be read.
    static host::Result<LevelCatalogue> load(std::string_view name);
    // Writes the catalogue to `path`; the error when the file cannot be written.
    std::optional<std::string> save(const std::filesystem::path& path) const;

    static const host::XmlFields<LevelCatalogue>& fields();
};

} // namespace data
