/*
 * Looks up the level and ship catalogue names of a language in one table, so both come from the
 * same row: French gives "Profil_newFR" and "ProfilShip_newFR".
 */
#include "data/catalogue_names.hpp"

#include <algorithm>
#include <array>

namespace data {

namespace {

struct CatalogueNames {
    common::Language language;
    std::string_view level;
    std::string_view ship;
};

// English must stay first, because the lookup falls back to the front row. The views point at
// string literals, so the names handed out stay valid for the whole run.
constexpr std::array<CatalogueNames, 5> CATALOGUE_NAMES = {{
    {common::Language::English, "Profil", "ProfilShip"},
    {common::Language::French, "Profil_newFR", "ProfilShip_newFR"},
    {common::Language::German, "Profil_newDE", "ProfilShip_newDE"},
    {common::Language::Spanish, "Profil_newES", "ProfilShip_newES"},
    {common::Language::Portuguese, "Profil_newPT", "ProfilShip_newPT"},
}};

const CatalogueNames& namesFor(common::Language language)
{
    const auto found = std::find_if(CATALOGUE_NAMES.begin(), CATALOGUE_NAMES.end(),
                                    [language](const CatalogueNames& n) { return n.language == language; });
    return found != CATALOGUE_NAMES.end() ? *found : CATALOGUE_NAMES.front();
}

} // namespace

std::string_view levelCatalogueName(common::Language language) { return namesFor(language).level; }
std::string_view shipCatalogueName(common::Language language) { return namesFor(language).ship; }

} // namespace data
