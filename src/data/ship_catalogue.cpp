/*
 * Loads and saves the ship catalogue through the shared catalogue templates, with ship values
 * outside their bounds replaced during the load.
 */
#include "data/ship_catalogue.hpp"

#include "data/catalogue.hpp"

#include <string>

namespace data {

host::Result<ShipCatalogue> ShipCatalogue::load(std::string_view name)
{
    auto loaded = catalogue::load<ShipCatalogue>(name);
    if (!loaded || !loaded.value().ProfilShips) return loaded;
    // Works on the list inside `loaded`, so the corrected records are the ones returned; the
    // resource path is rebuilt only to name the source in the log.
    refuseOutOfBounds(*loaded.value().ProfilShips, ShipRecord::bounds(), std::string(catalogue::FOLDER).append(name), "ship");
    return loaded;
}

std::optional<std::string> ShipCatalogue::save(const std::filesystem::path& path) const
{
    return catalogue::save(*this, path);
}

const host::XmlFields<ShipCatalogue>& ShipCatalogue::fields()
{
    static const auto table =
        host::XmlFields<ShipCatalogue>().list("ProfilShips", "ProfilShip", &ShipCatalogue::ProfilShips,
                                              ShipRecord::fields());
    return table;
}

} // namespace data
