/*
 * Loads and saves the level catalogue through the shared catalogue templates, and replaces
 * out-of-range values in the records before a caller sees them.
 */
#include "data/level_catalogue.hpp"

#include "data/catalogue.hpp"

#include <string>

namespace data {

host::Result<LevelCatalogue> LevelCatalogue::load(std::string_view name)
{
    auto loaded = catalogue::load<LevelCatalogue>(name);
    // A failed load or an absent list is returned as it is; dereferencing `Profils` below needs
    // both to be present.
    if (!loaded || !loaded.value().Profils) return loaded;
    refuseOutOfBounds(*loaded.value().Profils, LevelRecord::bounds(), std::string(catalogue::FOLDER).append(name), "level");
    return loaded;
}

std::optional<std::string> LevelCatalogue::save(const std::filesystem::path& path) const
{
    return catalogue::save(*this, path);
}

const host::XmlFields<LevelCatalogue>& LevelCatalogue::fields()
{
    static const auto table =
        host::XmlFields<LevelCatalogue>().list("Profils", "Profil", &LevelCatalogue::Profils, LevelRecord::fields());
    return table;
}

} // namespace data
