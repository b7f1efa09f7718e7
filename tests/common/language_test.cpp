/*
 * Checks that a device's language code picks one of five languages, and that a localized text
 * answers in the language picked.
 */
#include "common/language.hpp"

#include <gtest/gtest.h>

using common::Language;

TEST(Language, DeviceCodesMapToTheFiveLanguages)
{
    // The match is exact and case-sensitive, so "FR", an empty code and codes outside the five
    // fall back to English.
    const struct {
        const char* code;
        Language expected;
    } cases[] = {
        {"fr", Language::French},  {"de", Language::German},   {"es", Language::Spanish},
        {"pt", Language::Portuguese}, {"en", Language::English}, {"it", Language::English},
        {"ja", Language::English}, {"", Language::English},     {"FR", Language::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::chooseLanguage(c.code), c.expected) << "code \"" << c.code << '"';
    }
}

TEST(Language, LocalizedTextsAnswerInEachLanguage)
{
    // The order is English, French, German, Spanish, Portuguese.
    const common::Localized ready{"ready !", "Pret !", "Fertig !", "Listo !", "Pronto !"};
    EXPECT_EQ(ready.in(common::chooseLanguage("fr")), "Pret !");
    EXPECT_EQ(ready.in(common::chooseLanguage("de")), "Fertig !");
    EXPECT_EQ(ready.in(common::chooseLanguage("es")), "Listo !");
    EXPECT_EQ(ready.in(common::chooseLanguage("pt")), "Pronto !");
    EXPECT_EQ(ready.in(common::chooseLanguage("it")), "ready !");
}
