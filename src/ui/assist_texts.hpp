#pragma once
#include <string>

#include "common/language.hpp"
#include "data/assist.hpp"

// The words of the assist panel, in the game's five languages.
namespace assist_texts {

extern const common::Localized OPEN;        // the button that opens the panel
extern const common::Localized TITLE;
extern const common::Localized EXPLANATION; // kind, short, and plain about what assist changes
extern const common::Localized DONE;

// "Game speed: 70%", "More time: on", "Gentle landings: off" in `language`.
std::string speedLine(int percent, common::Language language);
std::string moreTimeLine(bool on, common::Language language);
std::string gentleLine(bool on, common::Language language);

} // namespace assist_texts
