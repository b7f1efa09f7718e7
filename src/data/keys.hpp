#pragma once
#include <string>
#include <string_view>

// Every stored-preference key the game uses, each named as its text. N is a level number
// (0 to 29), B a level button number (1 to 30, N + 1 for the same level); both are appended
// in plain decimal.
namespace data::keys {

inline constexpr std::string_view currentLevel = "currentLevel";
inline constexpr std::string_view currentPERSO = "currentPERSO";
inline constexpr std::string_view inputType = "inputType";
inline constexpr std::string_view SF_SOUND = "SF_SOUND";
inline constexpr std::string_view SF_MUSIC = "SF_MUSIC";
inline constexpr std::string_view TOGGLESOUND = "TOGGLESOUND";
inline constexpr std::string_view TOGGLEMUSIC = "TOGGLEMUSIC";
inline constexpr std::string_view usefinterval = "usefinterval";

// The tallies a level leaves for the debrief, each under its prefix + N.
enum class Tally { Human, Animal, ZSprotch, ZCatch, GoldCoin, ExtraTime, NoDamage, NoLanding };

std::string tally(Tally tally, int level);       // "TOTAL_HUMAN"+N, "TOTAL_ANIMAL"+N, ...
std::string levelUnlockKey(int button);                 // "btLevel"+B
std::string levelMedalKey(int button, int medal); // "btLevel"+B+"Medal"+K, K = 1 to 3
std::string scoreTotal(int level);               // "scoreTotal"+N
// "STAGE_CLEAR"+N: 1 when the level just played ended by its stage clear, 0 when the clock ran out.
std::string STAGE_CLEAR(int level);
std::string MAX(int level);                      // "MAX"+N
std::string BESTSCORE(int level);                // "BESTSCORE"+N, a real

// The game's own additions, under keys the original game never used: a store written before
// them reads as all off and zero.
inline constexpr std::string_view assistSpeed = "assistSpeed";   // percent of the game's speed; absent = 100
inline constexpr std::string_view assistTime = "assistTime";     // 1 = more time
inline constexpr std::string_view assistGentle = "assistGentle"; // 1 = gentle landings
std::string assistedRun(int level);                // "TOTAL_ASSISTED"+N: 1 when the last play had assist on
std::string assistedMedal(int button, int medal);  // "btLevel"+B+"AssistedMedal"+K: won with assist only
std::string assistedScoreTotal(int level);         // "scoreTotalAssisted"+N: best score with assist
std::string timesPlayed(int level);                // "timesPlayed"+N
std::string timesCleared(int level);               // "timesCleared"+N
std::string mostSecondsLeft(int level);            // "mostSecondsLeft"+N, on a cleared play

// The button number of a level number.
int buttonOfLevel(int level);

} // namespace data::keys
