#include <gtest/gtest.h>

#include "debrief/tally_texts.hpp"

using namespace debrief;
using common::Language;

namespace {

const TallyLabels EN = labelsFor(Language::English);

TEST(TallyLabels, EveryLanguageHasItsOwnWordsAndOthersReadEnglish)
{
    const struct {
        Language language;
        std::string_view screw, kangaroo, animals, noLanding, noHit, extraTime, saved;
    } cases[] = {
        {Language::English, "SCREW", "KANGAROO", "ANIMALS", "NO LANDING", "NO HIT", "EXTRA TIME", "Saved"},
        {Language::French, "ECROU", "KANGOUROU", "ANIMAUX", "PAS D ATTERRISSAGE", "PAS DE CHOC", "BONUS DE TEMPS", "Sauve"},
        {Language::German, "SCHRAUBE", "KANGURU", "TIERE", "KEINE LANDUNG", "KEIN TREFFER", "ZUSATZLICHE ZEIT", "Gespeichert"},
        {Language::Spanish, "TORNILLO", "CANGOURO", "ANIMALES", "NO ATERRIZAR", "NO GOLPEAR", "TIEMPO ADICIONAL", "Guardado"},
        {Language::Portuguese, "PARAFUSO", "CANGURU", "ANIMAIS", "SEM POUSO", "SEM ERROU", "TEMPO EXTRA", "Salvo"},
    };
    for (const auto& c : cases) {
        const TallyLabels l = labelsFor(c.language);
        EXPECT_EQ(l.strECROU, c.screw);
        EXPECT_EQ(l.animal(data::Animal2Type::Kangaroo), c.kangaroo);
        EXPECT_EQ(l.stranimaux, c.animals);
        EXPECT_EQ(l.strPASDATTERRISSAGE, c.noLanding);
        EXPECT_EQ(l.strPASDECHOC, c.noHit);
        EXPECT_EQ(l.strBONUSDETEMPS, c.extraTime);
        EXPECT_EQ(savedWord(c.language), c.saved);
    }
    EXPECT_EQ(labelsFor(Language::Spanish).strZOMBIE, "ZOMBI");
    EXPECT_EQ(labelsFor(Language::Portuguese).strZOMBIE, "ZUMBI");
    EXPECT_EQ(labelsFor(Language::German).strABORD, "AN BORD");
    EXPECT_EQ(labelsFor(Language::Portuguese).animal(data::Animal2Type::OursBlanc), "OURSO POLAR");
    EXPECT_EQ(labelsFor(Language::Spanish).animal(data::Animal2Type::Deer), "CIERVO");
}

TEST(TallyTexts, ACountedLineShowsTheCountRoundedUpAndAddsAnSFromTwo)
{
    EXPECT_EQ(leftText(TallyLine::Humans, {0.05f, 1}, EN, {}),
              "<color=#FFFF00><size=60>1</size></color><color=#FFFFFF><size=60> HUMAN</size></color>");
    EXPECT_EQ(leftText(TallyLine::Humans, {1.2f, 24}, EN, {}),
              "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> HUMANs</size></color>");
    EXPECT_EQ(leftText(TallyLine::Screws, {3, 3}, EN, {}),
              "<color=#FFFF00><size=60>3</size></color><color=#FFFFFF><size=60> SCREWs</size></color>");
    EXPECT_EQ(leftText(TallyLine::ZombiesOnBoard, {3, -60}, EN, {}),
              "<color=#FF0000><size=60>3</size></color><color=#FFFFFF><size=60> ZOMBIEs ONBOARD</size></color>");
    EXPECT_EQ(leftText(TallyLine::ZombiesSquashed, {1, 5}, EN, {}),
              "<size=60><color=#FF0000>BONUSKILL</color><color=#FFFFFF> ZOMBIE</color></size>");
    EXPECT_EQ(leftText(TallyLine::NoHit, {0, 20}, EN, {}),
              "<color=#52FF9B><size=60>BONUS</size></color><color=#FFFFFF><size=60> NO HIT</size></color>");
}

TEST(TallyTexts, AnAnimalTakesItsSOnlyWhenTheWholeCountReachesTwo)
{
    const std::string one = leftText(TallyLine::Animals, {1.5f, 75}, EN, data::Animal2Type::Cow);
    EXPECT_EQ(one, "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> COW</size></color>");
    EXPECT_EQ(leftText(TallyLine::Animals, {2, 100}, EN, data::Animal2Type::Cow),
              "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> COWs</size></color>");
}

TEST(TallyTexts, ExtraTimeShowsMinutesAndSecondsAndWholePointsPerSecond)
{
    EXPECT_EQ(leftText(TallyLine::ExtraTime, {75, 750}, EN, {}),
              "<color=#00F8FF><size=60>EXTRA TIME  </size></color><color=#FFFFFF><size=70>01:15</size></color>");
    EXPECT_EQ(rightText(TallyLine::ExtraTime, {75.9f, 759}, 10.7f), "<color=#FE0072><size=60>750</size></color>");
}

TEST(TallyTexts, PointsAreTruncatedTowardZero)
{
    EXPECT_EQ(rightText(TallyLine::ZombiesOnBoard, {1.5f, -30.9f}, 10), "<color=#FF8400><size=60>-30</size></color>");
    EXPECT_EQ(rightText(TallyLine::Humans, {1.5f, 30.9f}, 10), "<color=#FE0072><size=60>30</size></color>");
    EXPECT_EQ(totalText(236.6f), "<color=#FE0072><size=150>237</size> <size=60>pts</size></color>");
    EXPECT_EQ(shownCount(0.01f), 1);
    EXPECT_EQ(shownCount(3), 3);
}

// With a zombie on board the running total dips just under zero before it falls further.
TEST(TallyTexts, ATotalThatRoundsToNothingShowsZeroNotMinusZero)
{
    const struct {
        float total;
        const char* shown;
    } cases[] = {{-0.3f, "0"}, {-0.5f, "0"}, {-0.0f, "0"}, {0.4f, "0"}, {-0.6f, "-1"}, {-20, "-20"}};
    for (const auto& c : cases)
        EXPECT_EQ(totalText(c.total), "<color=#FE0072><size=150>" + std::string(c.shown) + "</size> <size=60>pts</size></color>")
            << c.total;
}

} // namespace
