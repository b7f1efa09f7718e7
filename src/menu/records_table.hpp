#pragma once
#include <array>
#include <string>
#include <vector>

// The player's records, level by level, as the store holds them: a store written before the
// records were kept reads as zeros.
namespace menu {

enum class MedalMark { None, Won, WonWithAssist };

struct RecordsTable {
    struct Row {
        std::string name;
        bool hasBest = false;
        int best = 0;
        bool bestWithAssist = false; // the best shown came from a play with assist
        std::array<MedalMark, 3> medals{};
        int mostSecondsLeft = 0;
        int played = 0, cleared = 0;
    };
    struct Totals {
        std::array<int, 3> medals{}; // of each kind, with assist or without
        int levelsCleared = 0;
        long long bestScores = 0; // the shown best of every level
    };
    std::vector<Row> rows; // by level number
    Totals totals;

    // Thirty levels, named from `names` (a missing name reads "Level N").
    static RecordsTable read(const std::vector<std::string>& names);
};

} // namespace menu
