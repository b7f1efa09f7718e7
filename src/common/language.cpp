/*
 * Matches a device code against a small table to choose a language, and picks that language's text
 * out of a set; English is the fallback in both.
 */
#include "common/language.hpp"

#include <array>
#include <utility>

namespace common {

namespace {
constexpr std::array<std::pair<std::string_view, Language>, 4> TRANSLATED = {{
    {"fr", Language::French},
    {"de", Language::German},
    {"es", Language::Spanish},
    {"pt", Language::Portuguese},
}};
}

Language chooseLanguage(std::string_view deviceLanguageCode)
{
    for (const auto& [code, language] : TRANSLATED) {
        // The match is exact, so "FR" or "fr-CA" gives English.
        if (code == deviceLanguageCode) return language;
    }
    return Language::English;
}

std::string_view Localized::in(Language language) const
{
    switch (language) {
    case Language::French: return french;
    case Language::German: return german;
    case Language::Spanish: return spanish;
    case Language::Portuguese: return portuguese;
    case Language::English: break;
    }
    return english;
}

} // namespace common
