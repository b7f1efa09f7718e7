/*
 * Ties the ship catalogue to its XML form; loading and saving go through the shared helpers and
 * use the same field table, so they agree on the shape.
 */
#include "data/container_ship.hpp"

#include "data/catalogue.hpp"

namespace data {

host::Result<ContainerShip> ContainerShip::Load(std::string_view name) { return catalogue::load<ContainerShip>(name); }

std::optional<std::string> ContainerShip::Save(const std::filesystem::path& path) const
{
    return catalogue::save(*this, path);
}

const host::XmlFields<ContainerShip>& ContainerShip::fields()
{
    // Built on the first call, so the returned reference stays valid afterwards.
    static const auto table =
        host::XmlFields<ContainerShip>().list("ProfilShips", "ProfilShip", &ContainerShip::ProfilShips,
                                              ProfilShip::fields());
    return table;
}

} // namespace data
