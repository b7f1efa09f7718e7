/*
 * Works straight on the preferences and holds no copy, so a caller sees a change at its next read.
 * The writers give a button's unlock key and its three medal keys values together, and they store
 * the current level as they go.
 */
#include "menu/level_progress.hpp"

#include "data/keys.hpp"
#include "host/core/random.hpp"
#include "host/store/preferences.hpp"

namespace menu {

namespace {

void storeMedals(int button, int m1, int m2, int m3)
{
    const int medals[MEDALS] = {m1, m2, m3};
    for (int k = 1; k <= MEDALS; ++k) host::prefs().setInt(data::keys::levelMedalKey(button, k), medals[k - 1]);
}

void lockFrom(int firstButton)
{
    for (int b = firstButton; b <= LEVEL_BUTTONS; ++b) {
        host::prefs().setInt(data::keys::levelUnlockKey(b), 0);
        storeMedals(b, 0, 0, 0);
    }
}

} // namespace

bool allLevelsHoldMedal(int medal)
{
    for (int b = 1; b <= LEVEL_BUTTONS; ++b)
        if (host::prefs().getInt(data::keys::levelMedalKey(b, medal)) == 0) return false;
    return true;
}

void resetLevels()
{
    auto& store = host::prefs();
    for (int b = 1; b <= LEVEL_BUTTONS; ++b)
        if (store.hasKey(data::keys::levelUnlockKey(b))) store.deleteKey(data::keys::levelUnlockKey(b));
    store.setInt(data::keys::currentLevel, 0);
    store.setInt(data::keys::levelUnlockKey(1), 1);
    storeMedals(1, 0, 0, 0);
    lockFrom(2);
}

void unlockLevels(int medal1, int medal2, int medal3)
{
    for (int level = 0; level < LEVEL_BUTTONS; ++level) {
        const int b = data::keys::buttonOfLevel(level);
        host::prefs().setInt(data::keys::levelUnlockKey(b), 1);
        storeMedals(b, medal1, medal2, medal3);
        host::prefs().setInt(data::keys::currentLevel, level);
    }
}

void unlockRandomLevels()
{
    const int open = host::Random::range(1, LEVEL_BUTTONS + 1);
    for (int level = 0; level < open; ++level) {
        const int b = data::keys::buttonOfLevel(level);
        host::prefs().setInt(data::keys::levelUnlockKey(b), 1);
        const int m3 = host::Random::range(0, 2);
        // The lower bound is m3, so a level given medal 3 draws from 1 and can't miss medal 2,
        // while m3 at 0 leaves medal 2 to chance.
        const int m2 = host::Random::range(m3, 2);
        storeMedals(b, 1, m2, m3);
        host::prefs().setInt(data::keys::currentLevel, level);
    }
    // If all 30 levels were opened this starts at 31, and the loop in lockFrom() does nothing.
    lockFrom(open + 1);
}

} // namespace menu
