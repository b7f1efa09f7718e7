#pragma once
#include <array>
#include <string>

#include "common/language.hpp"
#include "data/level_catalogue.hpp"
#include "data/ship_catalogue.hpp"

// The menu's and the pilot dialog's own texts in the five languages, and the catalogue
// look-ups they share.
namespace menu {

inline constexpr int SKILL_COUNT = 6;
inline constexpr int PILOT_COUNT = 5;

struct SkillText {
    common::Localized title;
    common::Localized description;
};
// Power, Weight, Gravity, Resistance, Parachute, Handling.
const std::array<SkillText, SKILL_COUNT>& skillTexts();

extern const common::Localized PLEASE_WAIT;
extern const common::Localized SELECT_A_LEVEL;
extern const common::Localized TOUCH_TO_PLAY;
extern const common::Localized QUIT_QUESTION, QUIT_YES, QUIT_NO;
extern const common::Localized RESET_QUESTION, RESET_YES, RESET_NO;
extern const common::Localized PLAY, BACK, MAIN_MENU, BONUS_VIDEO;

// The device's language, as every text of the menu chooses it.
common::Language deviceLanguage();

// The level catalogue and ship catalogue of the device's language; empty when unreadable
// (logged).
data::LevelCatalogue loadLevels();
data::ShipCatalogue loadShips();

// Record `level` of the catalogue, or none (logged) when the catalogue has no such record.
const data::LevelRecord* levelRecord(const data::LevelCatalogue& c, int level);
const data::ShipRecord* shipRecord(const data::ShipCatalogue& c, int pilot);

} // namespace menu
