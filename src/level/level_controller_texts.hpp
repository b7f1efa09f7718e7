#pragma once
#include "common/language.hpp"
#include "host/ui/text.hpp"

class LevelController;

// The level's texts in the game's five languages.
namespace level::texts {

extern const common::Localized READY;
// Shown as the count reaches "0" and again when the level ends on it.
extern const common::Localized TIME_UP;
extern const common::Localized STAGE_CLEAR;

// The pause overlay's fixed texts.
void setPauseTexts(LevelController& e, common::Language language);

} // namespace level::texts
