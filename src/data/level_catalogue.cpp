#include "data/level_catalogue.hpp"

#include "data/catalogue.hpp"

#include <string>

namespace data {

host::Result<LevelCatalogue> LevelCatalogue::load(std::string_view name)
{
    auto loaded = catalogue::load<LevelCatalogue>(name);
    if (!loaded || !loaded.value().Profils) return loaded;
    std::vector<LevelRecord>& levels = *loaded.value().Profils;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        float& clock = levels[level].TimeInSec;
        if (clock <= LevelRecord::LONGEST_CLOCK_SECONDS) continue; // NaN fails this too
        host::logError("XMLs/" + std::string(name) + ": level " + std::to_string(level) + " has TimeInSec " +
                       std::to_string(clock) + ", not a clock of at most " +
                       std::to_string(static_cast<int>(LevelRecord::LONGEST_CLOCK_SECONDS)) +
                       " seconds: refused, the level runs with its default time");
        clock = 0; // as a clock of 0 or below: the level's default
    }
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
