/*
 * Pins the exact text of catalogue names and preference keys, then uses some of those keys on an
 * in-memory store. Stored values are found by key text, so changing one letter or the numbering
 * would lose touch with what was saved earlier.
 */
#include "common/language.hpp"
#include "common/volume.hpp"
#include "data/catalogue_names.hpp"
#include "data/keys.hpp"
#include "host/store/preferences.hpp"

#include <gtest/gtest.h>

using common::Language;
using data::keys::Tally;
namespace keys = data::keys;

TEST(CatalogueNames, EachLanguageHasItsPairAndEveryOtherDeviceLanguageReadsEnglish)
{
    // The codes "it" and "nl" stand for languages without a catalogue of their own and must get
    // the English pair.
    const struct {
        const char* deviceLanguage;
        const char* level;
        const char* ship;
    } cases[] = {
        {"fr", "Profil_newFR", "ProfilShip_newFR"}, {"de", "Profil_newDE", "ProfilShip_newDE"},
        {"es", "Profil_newES", "ProfilShip_newES"}, {"pt", "Profil_newPT", "ProfilShip_newPT"},
        {"en", "Profil", "ProfilShip"},             {"it", "Profil", "ProfilShip"},
        {"nl", "Profil", "ProfilShip"},
    };
    for (const auto& c : cases) {
        const Language language = common::chooseLanguage(c.deviceLanguage);
        EXPECT_EQ(data::levelCatalogueName(language), c.level) << c.deviceLanguage;
        EXPECT_EQ(data::shipCatalogueName(language), c.ship) << c.deviceLanguage;
    }
}

// Numbers are added without padding, so 7 gives TOTAL_HUMAN7 and not TOTAL_HUMAN07.
TEST(PreferenceKeys, NumberedKeysAppendPlainDecimals)
{
    const struct {
        std::string key;
        const char* expected;
    } cases[] = {
        {keys::tally(Tally::Human, 7), "TOTAL_HUMAN7"},
        {keys::tally(Tally::Animal, 0), "TOTAL_ANIMAL0"},
        {keys::tally(Tally::ZSprotch, 29), "TOTAL_ZSPROTCH29"},
        {keys::tally(Tally::ZCatch, 12), "TOTAL_ZCATCH12"},
        {keys::tally(Tally::GoldCoin, 3), "TOTAL_GOLDCOIN3"},
        {keys::tally(Tally::ExtraTime, 10), "TOTAL_EXTRATIME10"},
        {keys::tally(Tally::NoDamage, 1), "TOTAL_NO_DAMAGE1"},
        {keys::tally(Tally::NoLanding, 2), "TOTAL_NO_LANDING2"},
        {keys::levelUnlockKey(1), "btLevel1"},
        {keys::levelUnlockKey(30), "btLevel30"},
        {keys::levelMedalKey(12, 3), "btLevel12Medal3"},
        {keys::scoreTotal(12), "scoreTotal12"},
        {keys::MAX(5), "MAX5"},
        {keys::BESTSCORE(0), "BESTSCORE0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(PreferenceKeys, LevelTwelveTalliesEndInTwelveAndItsButtonKeysInThirteen)
{
    const int level = 12;
    // Tallies and score totals count levels from 0, button keys from 1. Passing level 12 straight
    // to levelUnlockKey would give btLevel12, the button of the level before.
    const int button = keys::buttonOfLevel(level);
    EXPECT_EQ(keys::tally(Tally::ZCatch, level), "TOTAL_ZCATCH12");
    EXPECT_EQ(keys::scoreTotal(level), "scoreTotal12");
    EXPECT_EQ(keys::levelUnlockKey(button), "btLevel13");
    EXPECT_EQ(keys::levelMedalKey(button, 1), "btLevel13Medal1");
}

// These are compared as literals, so renaming a constant's value cannot go unnoticed.
TEST(PreferenceKeys, FixedKeysAreTheGamesOwn)
{
    EXPECT_EQ(keys::currentLevel, "currentLevel");
    EXPECT_EQ(keys::currentPERSO, "currentPERSO");
    EXPECT_EQ(keys::inputType, "inputType");
    EXPECT_EQ(keys::SF_SOUND, "SF_SOUND");
    EXPECT_EQ(keys::SF_MUSIC, "SF_MUSIC");
    EXPECT_EQ(keys::TOGGLESOUND, "TOGGLESOUND");
    EXPECT_EQ(keys::TOGGLEMUSIC, "TOGGLEMUSIC");
    EXPECT_EQ(keys::usefinterval, "usefinterval");
}

TEST(SavedSettings, ALevelNeverPlayedTalliesZero)
{
    host::Preferences store = host::Preferences::inMemory();
    EXPECT_EQ(store.getInt(keys::tally(Tally::ExtraTime, 4)), 0);
    // A missing integer reads as 0, so only hasKey can tell a key that was never written from a
    // stored zero.
    EXPECT_FALSE(store.hasKey(keys::scoreTotal(4)));
}

TEST(SavedSettings, SoundSwitchStoredAsTwoTurnsEffectsOff)
{
    host::Preferences store = host::Preferences::inMemory();
    store.setInt(keys::SF_SOUND, 2);
    store.setInt(keys::SF_MUSIC, 1);
    // A switch value of 2 caps even a full 0 dB at the silent level, while 1 lets the -6 dB on the
    // next line through unchanged.
    EXPECT_FLOAT_EQ(common::mixerLevel(common::switchCeiling(store.getInt(keys::SF_SOUND)), 0.0f), common::VOLUME_SILENT_DB);
    EXPECT_FLOAT_EQ(common::mixerLevel(common::switchCeiling(store.getInt(keys::SF_MUSIC)), -6.0f), -6.0f);
}
