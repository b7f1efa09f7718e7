#pragma once
#include <string_view>

namespace common {

// The five languages the game is written in; every other device language reads English.
enum class Language { English, French, German, Spanish, Portuguese };

// Maps a device language code (ISO 639-1, lowercase: "fr", "de", ...) to the game's language.
Language chooseLanguage(std::string_view deviceLanguageCode);

// One text in each of the game's languages.
struct Localized {
    std::string_view english, french, german, spanish, portuguese;
    std::string_view in(Language language) const;
};

} // namespace common
