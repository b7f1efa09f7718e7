/*
 * Ties the level catalogue to its XML form; loading and saving go through the shared helpers and
 * use the same field table, so they agree on the shape.
 */
#include "data/container.hpp"

#include "data/catalogue.hpp"

namespace data {

host::Result<Container> Container::Load(std::string_view name) { return catalogue::load<Container>(name); }

std::optional<std::string> Container::Save(const std::filesystem::path& path) const
{
    return catalogue::save(*this, path);
}

const host::XmlFields<Container>& Container::fields()
{
    // Built on the first call, then shared.
    static const auto table =
        host::XmlFields<Container>().list("Profils", "Profil", &Container::Profils, Profil::fields());
    return table;
}

} // namespace data
