#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/language.hpp"
#include "data/animal_kind.hpp"

// The debrief's words in the device language and the rich texts of its tally lines.
namespace debrief {

// A counted word: its singular and its plural.
struct Noun {
    std::string_view one, many;
    // The form that follows the count `n` in `language`.
    std::string_view of(long long n, common::Language language) const;
};

struct TallyLabels {
    common::Language language = common::Language::English;
    Noun zombieLabel;
    std::string_view onBoardLabel;
    Noun screwLabel, humanLabel;
    std::array<Noun, 6> animals; // by AnimalKind
    Noun animalLabel;
    std::string_view animalsLabel;
    std::string_view noLandingLabel, noHitLabel, extraTimeLabel, strBONUS;
    Noun strZOMBIESQUASHED;

    Noun animal(data::AnimalKind type) const;
};

TallyLabels labelsFor(common::Language language);
// The word shown once progress is stored.
std::string_view savedWord(common::Language language);
// The marks of a play: played with assist, a record beaten.
std::string_view assistedWord(common::Language language);
std::string_view newRecordWord(common::Language language);
// The headline of a level that ended with its clock run out.
std::string_view timeUpHeadline(common::Language language);

// The tally lines, in the order they run; each writes its own pair of texts.
enum class TallyLine { ZombiesOnBoard, Screws, Humans, Animals, ZombiesSquashed, NoLanding, NoHit, ExtraTime };
inline constexpr int TALLY_LINES = 8;

// What a line shows in a frame: the running count c (a real, 0 for the bonus lines) and the
// line's points so far.
struct TallyFrame {
    float count = 0;
    float points = 0;
};

std::string leftText(TallyLine line, TallyFrame f, const TallyLabels& labels, data::AnimalKind animal);
// `pointsPerSecond`: the extra-time line shows whole seconds times the whole points of one.
std::string rightText(TallyLine line, TallyFrame f, float pointsPerSecond);
// The running total, rounded to a whole number, with the points' unit of `language`.
std::string totalText(float scoreTotal, common::Language language);

// The shown count: the running count rounded up.
int shownCount(float count);

} // namespace debrief
