#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/language.hpp"
#include "data/animal2_type.hpp"

// The debrief's words in the device language and the rich texts of its tally lines.
namespace debrief {

struct TallyLabels {
    std::string_view strZOMBIE, strABORD, strECROU, strHUMAIN;
    std::array<std::string_view, 6> animals; // by Animal2Type
    std::string_view stranimal, stranimaux;
    std::string_view strPASDATTERRISSAGE, strPASDECHOC, strBONUSDETEMPS;

    std::string_view animal(data::Animal2Type type) const;
};

TallyLabels labelsFor(common::Language language);
// The word shown once progress is stored.
std::string_view savedWord(common::Language language);

// The tally lines, in the order they run; each writes its own pair of texts.
enum class TallyLine { ZombiesOnBoard, Screws, Humans, Animals, ZombiesSquashed, NoLanding, NoHit, ExtraTime };
inline constexpr int TALLY_LINES = 8;

// What a line shows in a frame: the running count c (a real, 0 for the bonus lines) and the
// line's points so far.
struct TallyFrame {
    float count = 0;
    float points = 0;
};

std::string leftText(TallyLine line, TallyFrame f, const TallyLabels& labels, data::Animal2Type animal);
// `pointsPerSecond`: the extra-time line shows whole seconds times the whole points of one.
std::string rightText(TallyLine line, TallyFrame f, float pointsPerSecond);
// The running total, rounded to a whole number.
std::string totalText(float scoreTotal);

// The shown count: the running count rounded up.
int shownCount(float count);

} // namespace debrief
