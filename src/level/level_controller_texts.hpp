#pragma once
#include "common/language.hpp"
#include "host/ui/text.hpp"

class LevelController;

// The level's texts in the game's five languages.
namespace level::texts {

extern const common::Localized READY;
extern const common::Localized TIME_UP;
// The count reaching "0" shows this one; only the Spanish text differs (it keeps its "!").
extern const common::Localized TIME_UP_AT_ZERO;
extern const common::Localized STAGE_CLEAR;

// The pause overlay's fixed texts.
void setPauseTexts(LevelController& e, common::Language language);

} // namespace level::texts
