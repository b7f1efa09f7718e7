/*
 * Builds the debrief's texts from fixed word tables in five languages. labelsFor() picks one
 * language's words into a TallyLabels, which leftText() then combines with a line's running count,
 * while rightText() and totalText() write the points. Counts are rounded up for display, but
 * seconds and line points are cut to whole numbers and the total is rounded to the nearest. The
 * texts carry their own colour and size tags, which have to stay paired across the helpers.
 */
#include "debrief/tally_texts.hpp"

#include <cmath>
#include <cstdio>

namespace debrief {

namespace {

using common::Localized;

// A counted word in each language: its singular and its plural.
struct LocalizedNoun {
    Localized one, many;
    // The result holds views and no text of its own, so the strings must outlive it.
    Noun in(common::Language l) const { return {one.in(l), many.in(l)}; }
};

struct LabelTable {
    LocalizedNoun zombie;
    Localized onboard;
    LocalizedNoun screw, human;
    // Indexed by the numeric value of AnimalKind, so the order of the entries below must follow
    // that enum.
    std::array<LocalizedNoun, 6> animals;
    LocalizedNoun animal;
    Localized animals2, noLanding, noHit, extraTime, bonus;
    LocalizedNoun squashed;
};

// English, French, German, Spanish, Portuguese.
const LabelTable LABELS{
    {{"ZOMBIE", "ZOMBIE", "ZOMBIE", "ZOMBI", "ZUMBI"}, {"ZOMBIES", "ZOMBIES", "ZOMBIES", "ZOMBIS", "ZUMBIS"}},
    {"ON BOARD", "À BORD", "AN BORD", "A BORDO", "A BORDO"},
    {{"SCREW", "ÉCROU", "SCHRAUBE", "TORNILLO", "PARAFUSO"}, {"SCREWS", "ÉCROUS", "SCHRAUBEN", "TORNILLOS", "PARAFUSOS"}},
    {{"HUMAN", "HUMAIN", "MENSCH", "HUMANO", "HUMANO"}, {"HUMANS", "HUMAINS", "MENSCHEN", "HUMANOS", "HUMANOS"}},
    {{
        {{"POLAR BEAR", "OURS BLANC", "EISBÄR", "OSO POLAR", "URSO POLAR"},
         {"POLAR BEARS", "OURS BLANCS", "EISBÄREN", "OSOS POLARES", "URSOS POLARES"}},
        {{"GIRAFFE", "GIRAFE", "GIRAFFE", "JIRAFA", "GIRAFA"}, {"GIRAFFES", "GIRAFES", "GIRAFFEN", "JIRAFAS", "GIRAFAS"}},
        {{"COW", "VACHE", "KUH", "VACA", "VACA"}, {"COWS", "VACHES", "KÜHE", "VACAS", "VACAS"}},
        {{"PANDA", "PANDA", "PANDA", "PANDA", "PANDA"}, {"PANDAS", "PANDAS", "PANDAS", "PANDAS", "PANDAS"}},
        {{"DEER", "CERF", "HIRSCH", "CIERVO", "CERVO"}, {"DEER", "CERFS", "HIRSCHE", "CIERVOS", "CERVOS"}},
        {{"KANGAROO", "KANGOUROU", "KÄNGURU", "CANGURO", "CANGURU"},
         {"KANGAROOS", "KANGOUROUS", "KÄNGURUS", "CANGUROS", "CANGURUS"}},
    }},
    {{"ANIMAL", "ANIMAL", "TIER", "ANIMAL", "ANIMAL"}, {"ANIMALS", "ANIMAUX", "TIERE", "ANIMALES", "ANIMAIS"}},
    {"ANIMALS", "ANIMAUX", "TIERE", "ANIMALES", "ANIMAIS"},
    {"NO LANDING", "SANS ATTERRISSAGE", "OHNE LANDUNG", "SIN ATERRIZAR", "SEM POUSO"},
    {"NO HIT", "SANS CHOC", "OHNE KRATZER", "SIN GOLPES", "SEM BATIDAS"},
    {"EXTRA TIME", "BONUS DE TEMPS", "ZEITBONUS", "TIEMPO EXTRA", "TEMPO EXTRA"},
    {"BONUS", "BONUS", "BONUS", "BONUS", "BÔNUS"},
    {{"SQUASHED ZOMBIE", "ZOMBIE ÉCRASÉ", "ZERDRÜCKTER ZOMBIE", "ZOMBI APLASTADO", "ZUMBI ESMAGADO"},
     {"SQUASHED ZOMBIES", "ZOMBIES ÉCRASÉS", "ZERDRÜCKTE ZOMBIES", "ZOMBIS APLASTADOS", "ZUMBIS ESMAGADOS"}},
};

const Localized SAVED{"Saved", "Enregistré", "Gespeichert", "Guardado", "Salvo"};
const Localized ASSISTED{"Played with assist", "Joué avec assistance", "Mit Assistenz gespielt", "Jugado con asistencia",
                         "Jogado com assistência"};
// The French text has a no-break space before its exclamation mark, so a line wrap can't separate
// the two.
const Localized NEW_RECORD{"New record!", "Nouveau record\u00a0!", "Neuer Rekord!", "¡Nuevo récord!", "Novo recorde!"};
// The unit after the total, as each language abbreviates its points ("pts" in Spanish would
// read as pesetas).
const Localized POINTS{"pts", "pts", "Pkt.", "ptos.", "pts"};
const Localized TIME_UP_HEADLINE{"Time's up!", "Temps écoulé !", "Die Zeit ist um!", "¡Se acabó el tiempo!", "O tempo acabou!"};

// Closes the coloured part, size before colour, and opens the white one. The string that uses it
// must add the closing size and colour tags itself.
constexpr std::string_view WHITE60 = "</size></color><color=#FFFFFF><size=60> ";

// "<color=#C><size=60>" + count + the white label.
std::string counted(std::string_view colour, int W, std::string_view label)
{
    // Ends with the white size and colour still open; leftText() closes them after the label.
    return "<color=" + std::string(colour) + "><size=60>" + std::to_string(W) + std::string(WHITE60) + std::string(label);
}

std::string twoDigits(int v)
{
    char out[16];
    // Two is the least width, not the most: 5 gives "05", but 125 stays "125".
    std::snprintf(out, sizeof out, "%02d", v);
    return out;
}

std::string pointsText(std::string_view colour, long long points)
{
    return "<color=" + std::string(colour) + "><size=60>" + std::to_string(points) + "</size></color>";
}

// Cuts toward zero, so 12.9 gives 12 and -0.5 gives 0.
long long truncated(float v) { return static_cast<long long>(std::trunc(v)); }

} // namespace

std::string_view Noun::of(long long n, common::Language language) const
{
    // French counts none and one in the singular; the others only one.
    const bool singular = language == common::Language::French ? n < 2 : n == 1;
    // For a count of 0, French takes the singular and the other languages the plural.
    return singular ? one : many;
}

Noun TallyLabels::animal(data::AnimalKind type) const
{
    const auto i = static_cast<std::size_t>(type);
    // A kind beyond the six named animals gets the general word instead of reading past the array.
    return i < animals.size() ? animals[i] : animalLabel;
}

TallyLabels labelsFor(common::Language l)
{
    TallyLabels t;
    // Kept with the words because leftText() needs it later to choose between singular and plural.
    t.language = l;
    t.zombieLabel = LABELS.zombie.in(l);
    t.onBoardLabel = LABELS.onboard.in(l);
    t.screwLabel = LABELS.screw.in(l);
    t.humanLabel = LABELS.human.in(l);
    for (std::size_t i = 0; i < t.animals.size(); ++i) t.animals[i] = LABELS.animals[i].in(l);
    t.animalLabel = LABELS.animal.in(l);
    t.animalsLabel = LABELS.animals2.in(l);
    t.noLandingLabel = LABELS.noLanding.in(l);
    t.noHitLabel = LABELS.noHit.in(l);
    t.extraTimeLabel = LABELS.extraTime.in(l);
    t.strBONUS = LABELS.bonus.in(l);
    t.strZOMBIESQUASHED = LABELS.squashed.in(l);
    return t;
}

std::string_view savedWord(common::Language language) { return SAVED.in(language); }
std::string_view assistedWord(common::Language language) { return ASSISTED.in(language); }
std::string_view newRecordWord(common::Language language) { return NEW_RECORD.in(language); }
std::string_view timeUpHeadline(common::Language language) { return TIME_UP_HEADLINE.in(language); }

// A count still on its way up shows the number it is heading into: 0.2 shows 1 and 2.1 shows 3,
// while a whole 2 stays 2.
int shownCount(float count) { return static_cast<int>(std::ceil(count)); }

std::string leftText(TallyLine line, TallyFrame f, const TallyLabels& labels, data::AnimalKind animal)
{
    const int W = shownCount(f.count);
    // The form follows the rounded count on screen, not the running one: 1.2 shows as 2 and takes
    // the plural.
    const auto word = [&](Noun n, long long count) { return std::string(n.of(count, labels.language)); };
    switch (line) {
    case TallyLine::ZombiesOnBoard:
        return "<color=#FF0000><size=60>" + std::to_string(W) + std::string(WHITE60) + word(labels.zombieLabel, W) + " " +
               std::string(labels.onBoardLabel) + "</size></color>";
    case TallyLine::Screws:
        return counted("#FFFF00", W, word(labels.screwLabel, W)) + "</size></color>";
    case TallyLine::Humans:
        return counted("#FFFF00", W, word(labels.humanLabel, W)) + "</size></color>";
    case TallyLine::Animals:
        return counted("#FFFF00", W, word(labels.animal(animal), W)) + "</size></color>";
    case TallyLine::ZombiesSquashed:
        // The number itself isn't written on this line; it just decides between singular and
        // plural.
        return "<size=60><color=#FF0000>" + std::string(labels.strBONUS) + "</color><color=#FFFFFF> " +
               word(labels.strZOMBIESQUASHED, W) + "</color></size>";
    // Both lines share one layout and differ in the label alone; the count plays no part.
    case TallyLine::NoLanding:
    case TallyLine::NoHit:
        return "<color=#52FF9B><size=60>" + std::string(labels.strBONUS) + std::string(WHITE60) +
               std::string(line == TallyLine::NoLanding ? labels.noLandingLabel : labels.noHitLabel) +
               "</size></color>";
    case TallyLine::ExtraTime: {
        // Whole seconds are cut, not rounded up as in the counted lines: 75.9 becomes 75 and reads
        // "01:15". Minutes don't roll into hours, so 3725 reads "62:05".
        const auto s = static_cast<int>(truncated(f.count));
        return "<color=#00F8FF><size=60>" + std::string(labels.extraTimeLabel) +
               "  </size></color><color=#FFFFFF><size=70>" + twoDigits(s / 60) + ":" + twoDigits(s % 60) +
               "</size></color>";
    }
    }
    // Reached with a value outside the enum, which gives an empty text.
    return {};
}

std::string rightText(TallyLine line, TallyFrame f, float pointsPerSecond)
{
    if (line == TallyLine::ZombiesOnBoard) return pointsText("#FF8400", truncated(f.points));
    // Multiplies the same whole seconds that leftText() shows, so both halves of the line agree:
    // 75.9 seconds at 10.7 points give 75 times 10, or 750. The frame's own points are not used
    // here.
    if (line == TallyLine::ExtraTime) return pointsText("#FE0072", truncated(f.count) * truncated(pointsPerSecond));
    return pointsText("#FE0072", truncated(f.points));
}

std::string totalText(float scoreTotal, common::Language language)
{
    // Rounded as the figure shows it; a total that rounds to nothing shows 0, never "-0".
    double shown = std::nearbyint(static_cast<double>(scoreTotal));
    // Negative zero compares equal to 0, so a total of -0.3, rounded to it, loses its sign here.
    if (shown == 0) shown = 0;
    char number[32];
    // The value is already whole, so this drops the decimals without rounding again. In the
    // default rounding mode halves go to the even number: 2.5 shows 2 and 3.5 shows 4.
    std::snprintf(number, sizeof number, "%.0f", shown);
    return "<color=#FE0072><size=150>" + std::string(number) + "</size> <size=60>" + std::string(POINTS.in(language)) +
           "</size></color>";
}

} // namespace debrief
