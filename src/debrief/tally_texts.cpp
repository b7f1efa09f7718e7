#include "debrief/tally_texts.hpp"

#include <cmath>
#include <cstdio>

namespace debrief {

namespace {

using common::Localized;

struct LabelTable {
    Localized zombie, onboard, screw, human;
    std::array<Localized, 6> animals;
    Localized animal, animals2, noLanding, noHit, extraTime;
};

// English, French, German, Spanish, Portuguese.
const LabelTable LABELS{
    {"ZOMBIE", "ZOMBIE", "ZOMBIE", "ZOMBI", "ZUMBI"},
    {"ONBOARD", "A BORD", "AN BORD", "A BORDO", "A BORDO"},
    {"SCREW", "ECROU", "SCHRAUBE", "TORNILLO", "PARAFUSO"},
    {"HUMAN", "HUMAIN", "MENSCH", "HUMANO", "HUMANO"},
    {{
        {"WHITE BEAR", "OURS BLANC", "EISBAR", "OSO BLANCO", "OURSO POLAR"},
        {"GIRAFFE", "GIRAFE", "GIRAFFE", "JIRAFA", "GIRAFA"},
        {"COW", "VACHE", "KUH", "VACA", "VACA"},
        {"PANDA", "PANDA", "PANDA", "PANDA", "PANDA"},
        {"DEER", "CERF", "REH", "CIERVO", "CORCA"},
        {"KANGAROO", "KANGOUROU", "KANGURU", "CANGOURO", "CANGURU"},
    }},
    {"ANIMAL", "ANIMAL", "TIER", "ANIMAL", "ANIMAL"},
    {"ANIMALS", "ANIMAUX", "TIERE", "ANIMALES", "ANIMAIS"},
    {"NO LANDING", "PAS D ATTERRISSAGE", "KEINE LANDUNG", "NO ATERRIZAR", "SEM POUSO"},
    {"NO HIT", "PAS DE CHOC", "KEIN TREFFER", "NO GOLPEAR", "SEM ERROU"},
    {"EXTRA TIME", "BONUS DE TEMPS", "ZUSATZLICHE ZEIT", "TIEMPO ADICIONAL", "TEMPO EXTRA"},
};

const Localized SAVED{"Saved", "Sauve", "Gespeichert", "Guardado", "Salvo"};

constexpr std::string_view WHITE60 = "</size></color><color=#FFFFFF><size=60> ";

std::string plural(bool many) { return many ? "s" : ""; }

// "<color=#C><size=60>" + count + the white label.
std::string counted(std::string_view colour, int W, std::string_view label)
{
    return "<color=" + std::string(colour) + "><size=60>" + std::to_string(W) + std::string(WHITE60) + std::string(label);
}

std::string twoDigits(int v)
{
    char out[16];
    std::snprintf(out, sizeof out, "%02d", v);
    return out;
}

std::string pointsText(std::string_view colour, long long points)
{
    return "<color=" + std::string(colour) + "><size=60>" + std::to_string(points) + "</size></color>";
}

long long truncated(float v) { return static_cast<long long>(std::trunc(v)); }

} // namespace

std::string_view TallyLabels::animal(data::Animal2Type type) const
{
    const auto i = static_cast<std::size_t>(type);
    return i < animals.size() ? animals[i] : stranimal;
}

TallyLabels labelsFor(common::Language l)
{
    TallyLabels t;
    t.strZOMBIE = LABELS.zombie.in(l);
    t.strABORD = LABELS.onboard.in(l);
    t.strECROU = LABELS.screw.in(l);
    t.strHUMAIN = LABELS.human.in(l);
    for (std::size_t i = 0; i < t.animals.size(); ++i) t.animals[i] = LABELS.animals[i].in(l);
    t.stranimal = LABELS.animal.in(l);
    t.stranimaux = LABELS.animals2.in(l);
    t.strPASDATTERRISSAGE = LABELS.noLanding.in(l);
    t.strPASDECHOC = LABELS.noHit.in(l);
    t.strBONUSDETEMPS = LABELS.extraTime.in(l);
    return t;
}

std::string_view savedWord(common::Language language) { return SAVED.in(language); }

int shownCount(float count) { return static_cast<int>(std::ceil(count)); }

std::string leftText(TallyLine line, TallyFrame f, const TallyLabels& labels, data::Animal2Type animal)
{
    const int W = shownCount(f.count);
    switch (line) {
    case TallyLine::ZombiesOnBoard:
        return "<color=#FF0000><size=60>" + std::to_string(W) + std::string(WHITE60) + std::string(labels.strZOMBIE) +
               plural(W >= 2) + " " + std::string(labels.strABORD) + "</size></color>";
    case TallyLine::Screws:
        return counted("#FFFF00", W, labels.strECROU) + plural(W >= 2) + "</size></color>";
    case TallyLine::Humans:
        return counted("#FFFF00", W, labels.strHUMAIN) + plural(W >= 2) + "</size></color>";
    case TallyLine::Animals:
        // the whole part of the running count says "s", not the shown count
        return counted("#FFFF00", W, labels.animal(animal)) + plural(truncated(f.count) >= 2) + "</size></color>";
    case TallyLine::ZombiesSquashed:
        return "<size=60><color=#FF0000>BONUSKILL</color><color=#FFFFFF> ZOMBIE" + plural(W >= 2) + "</color></size>";
    case TallyLine::NoLanding:
    case TallyLine::NoHit:
        return "<color=#52FF9B><size=60>BONUS" + std::string(WHITE60) +
               std::string(line == TallyLine::NoLanding ? labels.strPASDATTERRISSAGE : labels.strPASDECHOC) +
               "</size></color>";
    case TallyLine::ExtraTime: {
        const auto s = static_cast<int>(truncated(f.count));
        return "<color=#00F8FF><size=60>" + std::string(labels.strBONUSDETEMPS) +
               "  </size></color><color=#FFFFFF><size=70>" + twoDigits(s / 60) + ":" + twoDigits(s % 60) +
               "</size></color>";
    }
    }
    return {};
}

std::string rightText(TallyLine line, TallyFrame f, float pointsPerSecond)
{
    if (line == TallyLine::ZombiesOnBoard) return pointsText("#FF8400", truncated(f.points));
    if (line == TallyLine::ExtraTime) return pointsText("#FE0072", truncated(f.count) * truncated(pointsPerSecond));
    return pointsText("#FE0072", truncated(f.points));
}

std::string totalText(float scoreTotal)
{
    // Rounded as the figure shows it; a total that rounds to nothing shows 0, never "-0".
    double shown = std::nearbyint(static_cast<double>(scoreTotal));
    if (shown == 0) shown = 0;
    char number[32];
    std::snprintf(number, sizeof number, "%.0f", shown);
    return "<color=#FE0072><size=150>" + std::string(number) + "</size> <size=60>pts</size></color>";
}

} // namespace debrief
