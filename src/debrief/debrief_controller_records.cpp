#include <cmath>
#include <cstdint>
#include <string>

#include "data/keys.hpp"
#include "debrief/debrief_controller.hpp"
#include "host/store/preferences.hpp"

// The best score of this kind of play (an assisted play keeps its own, beside the other, never
// over it): `newHighScore` when it is stored, true when it beat one stored before.
bool DebriefController::storeBestScore()
{
    auto& prefs = host::prefs();
    const std::string best = assistedRun ? data::keys::assistedScoreTotal(currentLevel) : data::keys::scoreTotal(currentLevel);
    const bool had = prefs.hasKey(best);
    newHighScore = !had || scoreTotal > static_cast<float>(prefs.getInt(best));
    if (newHighScore) prefs.setInt(best, static_cast<std::int32_t>(std::trunc(scoreTotal)));
    return had && newHighScore;
}

// The most seconds a clear left, from plays without assist (more time would flatter them).
// True when it beat a figure stored before.
bool DebriefController::storeMostSecondsLeft() const
{
    if (assistedRun || TOTAL_EXTRATIME <= 0) return false;
    auto& prefs = host::prefs();
    const std::string most = data::keys::mostSecondsLeft(currentLevel);
    const bool had = prefs.getInt(most) > 0;
    if (TOTAL_EXTRATIME <= prefs.getInt(most)) return false;
    prefs.setInt(most, TOTAL_EXTRATIME);
    return had;
}

// A medal won with assist is kept apart until the same medal is won without.
void DebriefController::storeMedal(int button, int medal) const
{
    auto& prefs = host::prefs();
    const std::string plain = data::keys::levelMedalKey(button, medal), assisted = data::keys::assistedMedal(button, medal);
    if (!assistedRun) {
        prefs.setInt(plain, 1);
        if (prefs.hasKey(assisted)) prefs.deleteKey(assisted);
    } else if (prefs.getInt(plain) != 1) {
        prefs.setInt(assisted, 1);
    }
}
