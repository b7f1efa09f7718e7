/*
 * Builds the numbered preference keys by adding a level, button or medal number to a fixed prefix.
 * The finished text is what finds a stored value, so changing a prefix leaves values saved under
 * the old one unread.
 */
#include "data/keys.hpp"

#include <array>
#include <utility>

namespace data::keys {

namespace {

// A new `Tally` member needs a row here and a larger array size; without a row, `tally` returns an
// empty key for it.
constexpr std::array<std::pair<Tally, std::string_view>, 8> TALLY_PREFIXES = {{
    {Tally::Human, "TOTAL_HUMAN"},
    {Tally::Animal, "TOTAL_ANIMAL"},
    {Tally::ZSprotch, "TOTAL_ZSPROTCH"},
    {Tally::ZCatch, "TOTAL_ZCATCH"},
    {Tally::GoldCoin, "TOTAL_GOLDCOIN"},
    {Tally::ExtraTime, "TOTAL_EXTRATIME"},
    {Tally::NoDamage, "TOTAL_NO_DAMAGE"},
    {Tally::NoLanding, "TOTAL_NO_LANDING"},
}};

std::string numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

} // namespace

std::string tally(Tally tally, int level)
{
    for (const auto& [which, prefix] : TALLY_PREFIXES) {
        if (which == tally) return numbered(prefix, level);
    }
    return {};
}

std::string levelUnlockKey(int button) { return numbered("btLevel", button); }
// Button 3 with medal 2 gives "btLevel3Medal2". The number is a button, not a level: the medals of
// level 2 are under button 3.
std::string levelMedalKey(int button, int medal) { return numbered(levelUnlockKey(button) + "Medal", medal); }
std::string scoreTotal(int level) { return numbered("scoreTotal", level); }
std::string STAGE_CLEAR(int level) { return numbered("STAGE_CLEAR", level); }
std::string MAX(int level) { return numbered("MAX", level); }
std::string BESTSCORE(int level) { return numbered("BESTSCORE", level); }

std::string assistedRun(int level) { return numbered("TOTAL_ASSISTED", level); }
std::string assistedMedal(int button, int medal) { return numbered(levelUnlockKey(button) + "AssistedMedal", medal); }
std::string assistedScoreTotal(int level) { return numbered("scoreTotalAssisted", level); }
std::string timesPlayed(int level) { return numbered("timesPlayed", level); }
std::string timesCleared(int level) { return numbered("timesCleared", level); }
std::string mostSecondsLeft(int level) { return numbered("mostSecondsLeft", level); }

// Levels count from 0 and buttons from 1, so level 0 has button 1 and level 29 has button 30.
int buttonOfLevel(int level) { return level + 1; }

} // namespace data::keys
