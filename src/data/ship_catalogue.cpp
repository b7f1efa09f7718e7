#include "data/ship_catalogue.hpp"

#include "data/catalogue.hpp"

namespace data {

host::Result<ShipCatalogue> ShipCatalogue::load(std::string_view name) { return catalogue::load<ShipCatalogue>(name); }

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
