#pragma once
#include <string>

#include "common/language.hpp"
#include "menu/records_table.hpp"

// The records page's words, in the game's five languages.
namespace records_texts {

extern const common::Localized OPEN; // the start screen's button
extern const common::Localized TITLE;
extern const common::Localized BEST, TIME_LEFT, PLAYED, CLEARED; // the column heads
extern const common::Localized LEGEND;                            // what the blue marks mean

// "1520", "01:15"; a dash where there is nothing yet.
std::string bestText(const menu::RecordsTable::Row& row);
std::string timeLeftText(int seconds);
// The three lines of totals: medals of each kind, levels cleared, the sum of the best scores.
std::string totalsText(const menu::RecordsTable::Totals& totals, common::Language language);

} // namespace records_texts
