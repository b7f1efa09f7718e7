#pragma once

// The player's progress over the levels, as the stored button and medal keys hold it: the
// all-medals queries and the reset and unlock helpers the menu's buttons call. The menu redraws
// its grid after each.
namespace menu {

inline constexpr int LEVEL_BUTTONS = 30; // buttons 1 to 30, levels 0 to 29
inline constexpr int MEDALS = 3;

// Every level holds medal `medal` (1 to 3): any non-zero value counts, a missing key does not.
bool allLevelsHoldMedal(int medal);
// A fresh game: only level 1 open, no medal, current level 0.
void resetLevels();
// Every level open with the three medal values given; the current level ends at the last.
void unlockLevels(int medal1, int medal2, int medal3);
// A random run of leading levels open with random medals (medal 3 only with medal 2), the
// rest locked.
void unlockRandomLevels();

} // namespace menu
