#pragma once
#include "data/ship_record.hpp"
#include "host/store/result.hpp"
#include "host/store/xml_record.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The ship catalogue: one record per pilot value, a placeholder first. `ProfilShips` is absent
// or empty as the file says.
class ShipCatalogue {
public:
    std::optional<std::vector<ShipRecord>> ProfilShips;

    // The catalogue in resource "XMLs/" + name, or why it could not be read.
    static host::Result<ShipCatalogue> load(std::string_view name);
    // Writes the catalogue to `path`; the error when the file cannot be written.
    std::optional<std::string> save(const std::filesystem::path& path) const;

    static const host::XmlFields<ShipCatalogue>& fields();
};

} // namespace data
