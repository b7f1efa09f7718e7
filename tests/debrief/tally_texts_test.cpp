/*
 * Checks the words and the markup of the debrief's tally lines: labels per language, the left and
 * right text of a line, and the total. A line is given as a pair of a running count and its
 * points, both floats that may stand between whole numbers. The rounding differs by use: counts go
 * up to the next whole number, the points of a line are cut toward zero, and the total goes to the
 * nearest. The tests compare complete strings, so a change to a colour or size tag fails them as
 * surely as a wrong word.
 */
#include <gtest/gtest.h>

#include "debrief/tally_texts.hpp"

using namespace debrief;
using common::Language;

namespace {

// English labels shared by the tests that look at markup and rounding, where the language does not
// matter.
const TallyLabels EN = labelsFor(Language::English);

TEST(TallyLabels, EveryLanguageHasItsOwnWordsAndOthersReadEnglish)
{
    const struct {
        Language language;
        std::string_view screw, kangaroo, animals, noLanding, noHit, extraTime, saved;
    } cases[] = {
        {Language::English, "SCREW", "KANGAROO", "ANIMALS", "NO LANDING", "NO HIT", "EXTRA TIME", "Saved"},
        {Language::French, "ÉCROU", "KANGOUROU", "ANIMAUX", "SANS ATTERRISSAGE", "SANS CHOC", "BONUS DE TEMPS", "Enregistré"},
        {Language::German, "SCHRAUBE", "KÄNGURU", "TIERE", "OHNE LANDUNG", "OHNE KRATZER", "ZEITBONUS", "Gespeichert"},
        {Language::Spanish, "TORNILLO", "CANGURO", "ANIMALES", "SIN ATERRIZAR", "SIN GOLPES", "TIEMPO EXTRA", "Guardado"},
        {Language::Portuguese, "PARAFUSO", "CANGURU", "ANIMAIS", "SEM POUSO", "SEM BATIDAS", "TEMPO EXTRA", "Salvo"},
    };
    for (const auto& c : cases) {
        const TallyLabels l = labelsFor(c.language);
        EXPECT_EQ(l.screwLabel.one, c.screw);
        EXPECT_EQ(l.animal(data::AnimalKind::Kangaroo).one, c.kangaroo);
        EXPECT_EQ(l.animalsLabel, c.animals);
        EXPECT_EQ(l.noLandingLabel, c.noLanding);
        EXPECT_EQ(l.noHitLabel, c.noHit);
        EXPECT_EQ(l.extraTimeLabel, c.extraTime);
        EXPECT_EQ(savedWord(c.language), c.saved);
    }
    // Words that differ by a letter or in word order between languages, picked out because a
    // mixed-up table would be easy to overlook.
    EXPECT_EQ(labelsFor(Language::Spanish).zombieLabel.one, "ZOMBI");
    EXPECT_EQ(labelsFor(Language::Portuguese).zombieLabel.one, "ZUMBI");
    EXPECT_EQ(labelsFor(Language::German).onBoardLabel, "AN BORD");
    EXPECT_EQ(labelsFor(Language::Portuguese).animal(data::AnimalKind::OursBlanc).one, "URSO POLAR");
    EXPECT_EQ(labelsFor(Language::Spanish).animal(data::AnimalKind::Deer).one, "CIERVO");
}

// The label after a count of 0, 1, 2 and 3.
struct PluralCase {
    Language language;
    TallyLine line;
    // Only the Animals line takes its word from this; rows for other lines leave it
    // value-initialised.
    data::AnimalKind animal;
    // The expected words for counts of 0, 1, 2 and 3. Zero has its own entry because languages
    // disagree on it: French uses the singular, the others here the plural.
    std::string_view zero, one, two, three;
};

// Cuts the bare word out of the marked-up line, so that the plural table need not repeat the tags.
// For two polar bears in English it finds the last "<size=60> ", skips it and reads up to the next
// tag, which gives "POLAR BEARS".
std::string labelAfter(const PluralCase& c, int n)
{
    const std::string text = leftText(c.line, {static_cast<float>(n), 0}, labelsFor(c.language), c.animal);
    // The trailing space matters: the count also sits behind a size tag, but with a digit right
    // after it. The squashed line has its size tag around the whole text, so its word is found
    // behind the colour tag.
    const std::string_view lead = c.line == TallyLine::ZombiesSquashed ? "</color><color=#FFFFFF> " : "<size=60> ";
    const auto from = text.rfind(lead) + lead.size();
    // The on-board line goes on after the noun, as in "ZOMBIES ON BOARD", so it is cut at the
    // first space. The other lines are cut at the next tag, which keeps labels of several words
    // whole.
    const auto to = c.line == TallyLine::ZombiesOnBoard ? text.find(' ', from) : text.find('<', from);
    return text.substr(from, to - from);
}

TEST(TallyTexts, EachLanguageCountsWithItsOwnSingularAndPlural)
{
    using data::AnimalKind;
    // Includes words whose plural is not a plain added letter: DEER stays the same, KUH becomes
    // KÜHE, and OSO POLAR changes in both words.
    const PluralCase cases[] = {
        {Language::English, TallyLine::Humans, {}, "HUMANS", "HUMAN", "HUMANS", "HUMANS"},
        {Language::English, TallyLine::Screws, {}, "SCREWS", "SCREW", "SCREWS", "SCREWS"},
        {Language::English, TallyLine::Animals, AnimalKind::Deer, "DEER", "DEER", "DEER", "DEER"},
        {Language::English, TallyLine::Animals, AnimalKind::OursBlanc, "POLAR BEARS", "POLAR BEAR", "POLAR BEARS", "POLAR BEARS"},
        {Language::English, TallyLine::ZombiesSquashed, {}, "SQUASHED ZOMBIES", "SQUASHED ZOMBIE", "SQUASHED ZOMBIES", "SQUASHED ZOMBIES"},
        {Language::French, TallyLine::Humans, {}, "HUMAIN", "HUMAIN", "HUMAINS", "HUMAINS"},
        {Language::French, TallyLine::Animals, AnimalKind::OursBlanc, "OURS BLANC", "OURS BLANC", "OURS BLANCS", "OURS BLANCS"},
        {Language::French, TallyLine::Screws, {}, "ÉCROU", "ÉCROU", "ÉCROUS", "ÉCROUS"},
        {Language::French, TallyLine::ZombiesOnBoard, {}, "ZOMBIE", "ZOMBIE", "ZOMBIES", "ZOMBIES"},
        {Language::German, TallyLine::Humans, {}, "MENSCHEN", "MENSCH", "MENSCHEN", "MENSCHEN"},
        {Language::German, TallyLine::Screws, {}, "SCHRAUBEN", "SCHRAUBE", "SCHRAUBEN", "SCHRAUBEN"},
        {Language::German, TallyLine::Animals, AnimalKind::Cow, "KÜHE", "KUH", "KÜHE", "KÜHE"},
        {Language::German, TallyLine::Animals, AnimalKind::Kangaroo, "KÄNGURUS", "KÄNGURU", "KÄNGURUS", "KÄNGURUS"},
        {Language::Spanish, TallyLine::Animals, AnimalKind::OursBlanc, "OSOS POLARES", "OSO POLAR", "OSOS POLARES", "OSOS POLARES"},
        {Language::Spanish, TallyLine::ZombiesOnBoard, {}, "ZOMBIS", "ZOMBI", "ZOMBIS", "ZOMBIS"},
        {Language::Portuguese, TallyLine::Humans, {}, "HUMANOS", "HUMANO", "HUMANOS", "HUMANOS"},
        {Language::Portuguese, TallyLine::Animals, AnimalKind::Girafe, "GIRAFAS", "GIRAFA", "GIRAFAS", "GIRAFAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.one));
        EXPECT_EQ(labelAfter(c, 0), c.zero);
        EXPECT_EQ(labelAfter(c, 1), c.one);
        EXPECT_EQ(labelAfter(c, 2), c.two);
        EXPECT_EQ(labelAfter(c, 3), c.three);
    }
}

TEST(TallyTexts, ACountedLineShowsTheCountRoundedUpAndItsWord)
{
    // A count that has barely begun to run already shows as 1, with the singular.
    EXPECT_EQ(leftText(TallyLine::Humans, {0.05f, 1}, EN, {}),
              "<color=#FFFF00><size=60>1</size></color><color=#FFFFFF><size=60> HUMAN</size></color>");
    // 1.2 shows as 2, and the word follows the shown 2 and not the running 1.2.
    EXPECT_EQ(leftText(TallyLine::Humans, {1.2f, 24}, EN, {}),
              "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> HUMANS</size></color>");
    EXPECT_EQ(leftText(TallyLine::Screws, {3, 3}, EN, {}),
              "<color=#FFFF00><size=60>3</size></color><color=#FFFFFF><size=60> SCREWS</size></color>");
    // The points of -60 do not appear on the left; rightText writes them.
    EXPECT_EQ(leftText(TallyLine::ZombiesOnBoard, {3, -60}, EN, {}),
              "<color=#FF0000><size=60>3</size></color><color=#FFFFFF><size=60> ZOMBIES ON BOARD</size></color>");
    // The squashed line shows BONUS where other lines show the count; the count of 1 only picks
    // the singular.
    EXPECT_EQ(leftText(TallyLine::ZombiesSquashed, {1, 5}, EN, {}),
              "<size=60><color=#FF0000>BONUS</color><color=#FFFFFF> SQUASHED ZOMBIE</color></size>");
    // BONUS stands here even with a count of 0, since the count plays no part in this line.
    EXPECT_EQ(leftText(TallyLine::NoHit, {0, 20}, EN, {}),
              "<color=#52FF9B><size=60>BONUS</size></color><color=#FFFFFF><size=60> NO HIT</size></color>");
}

// The word agrees with the count it follows: "2 COWS" while the running count is still 1.5.
TEST(TallyTexts, AnAnimalsWordAgreesWithTheShownCount)
{
    EXPECT_EQ(leftText(TallyLine::Animals, {0.5f, 25}, EN, data::AnimalKind::Cow),
              "<color=#FFFF00><size=60>1</size></color><color=#FFFFFF><size=60> COW</size></color>");
    EXPECT_EQ(leftText(TallyLine::Animals, {1.5f, 75}, EN, data::AnimalKind::Cow),
              "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> COWS</size></color>");
    // A count that is already whole stays as it is: 2 does not become 3.
    EXPECT_EQ(leftText(TallyLine::Animals, {2, 100}, EN, data::AnimalKind::Cow),
              "<color=#FFFF00><size=60>2</size></color><color=#FFFFFF><size=60> COWS</size></color>");
}

TEST(TallyTexts, ExtraTimeShowsMinutesAndSecondsAndWholePointsPerSecond)
{
    // 75 seconds are one minute and 15 seconds, each written with two digits.
    EXPECT_EQ(leftText(TallyLine::ExtraTime, {75, 750}, EN, {}),
              "<color=#00F8FF><size=60>EXTRA TIME  </size></color><color=#FFFFFF><size=70>01:15</size></color>");
    // Both factors are cut before they are multiplied: 75.9 seconds count as 75 and 10.7 points as
    // 10, giving 750. The 759 carried by the line itself is not what is shown.
    EXPECT_EQ(rightText(TallyLine::ExtraTime, {75.9f, 759}, 10.7f), "<color=#FE0072><size=60>750</size></color>");
}

TEST(TallyTexts, PointsAreTruncatedTowardZero)
{
    // Toward zero and not down: -30.9 gives -30, where rounding down would give -31.
    EXPECT_EQ(rightText(TallyLine::ZombiesOnBoard, {1.5f, -30.9f}, 10), "<color=#FF8400><size=60>-30</size></color>");
    EXPECT_EQ(rightText(TallyLine::Humans, {1.5f, 30.9f}, 10), "<color=#FE0072><size=60>30</size></color>");
    // The total is rounded to the nearest whole number, unlike the points of a single line, so
    // 236.6 shows as 237.
    EXPECT_EQ(totalText(236.6f, common::Language::English), "<color=#FE0072><size=150>237</size> <size=60>pts</size></color>");
    // Anything above zero shows as at least 1.
    EXPECT_EQ(shownCount(0.01f), 1);
    EXPECT_EQ(shownCount(3), 3);
}

TEST(TallyTexts, TheTotalsUnitIsWrittenAsEachLanguageAbbreviatesPoints)
{
    using common::Language;
    const std::pair<Language, const char*> cases[] = {
        {Language::English, "pts"}, {Language::French, "pts"}, {Language::German, "Pkt."}, {Language::Spanish, "ptos."}, {Language::Portuguese, "pts"}};
    for (const auto& [language, unit] : cases)
        EXPECT_EQ(totalText(12, language), "<color=#FE0072><size=150>12</size> <size=60>" + std::string(unit) + "</size></color>");
}

// With a zombie on board the running total dips just under zero before it falls further.
TEST(TallyTexts, ATotalThatRoundsToNothingShowsZeroNotMinusZero)
{
    const struct {
        float total;
        const char* shown;
    } cases[] = {{-0.3f, "0"}, {-0.5f, "0"}, {-0.0f, "0"}, {0.4f, "0"}, {-0.6f, "-1"}, {-20, "-20"}};
    for (const auto& c : cases)
        EXPECT_EQ(totalText(c.total, common::Language::English), "<color=#FE0072><size=150>" + std::string(c.shown) + "</size> <size=60>pts</size></color>")
            << c.total;
}

} // namespace
