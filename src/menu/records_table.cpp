/*
 * Builds the records table by reading the preferences store, never writing to it. `read` makes one
 * row per level through `rowOf`, which asks `medalOf` for each medal, and adds each row to the
 * totals before moving it into the list. Scores are looked up by key presence, so a stored zero
 * still counts as a best.
 */
#include "menu/records_table.hpp"

#include "data/keys.hpp"
#include "host/store/preferences.hpp"
#include "menu/level_progress.hpp"

namespace menu {

namespace {

// The key for a medal won without assist is tested first, so that mark wins when both are stored.
MedalMark medalOf(int button, int medal)
{
    const auto& prefs = host::prefs();
    if (prefs.getInt(data::keys::levelMedalKey(button, medal)) != 0) return MedalMark::Won;
    if (prefs.getInt(data::keys::assistedMedal(button, medal)) != 0) return MedalMark::WonWithAssist;
    return MedalMark::None;
}

RecordsTable::Row rowOf(int level, const std::vector<std::string>& names)
{
    const auto& prefs = host::prefs();
    RecordsTable::Row r;
    const auto index = static_cast<std::size_t>(level);
    r.name = index < names.size() && !names[index].empty() ? names[index] : "Level " + std::to_string(level + 1);
    const std::string plain = data::keys::scoreTotal(level), assisted = data::keys::assistedScoreTotal(level);
    const bool hasPlain = prefs.hasKey(plain), hasAssisted = prefs.hasKey(assisted);
    r.hasBest = hasPlain || hasAssisted;
    // The assisted score is shown only if it stands alone or is strictly higher: 1200 plain and
    // 1500 assisted give 1500, marked; a tie at 1200 stays unmarked.
    r.bestWithAssist = hasAssisted && (!hasPlain || prefs.getInt(assisted) > prefs.getInt(plain));
    r.best = r.bestWithAssist ? prefs.getInt(assisted) : prefs.getInt(plain);
    // Medals count from 1 in the keys and from 0 in the array.
    for (int k = 1; k <= MEDALS; ++k) r.medals[static_cast<std::size_t>(k - 1)] = medalOf(data::keys::buttonOfLevel(level), k);
    r.mostSecondsLeft = prefs.getInt(data::keys::mostSecondsLeft(level));
    r.played = prefs.getInt(data::keys::timesPlayed(level));
    r.cleared = prefs.getInt(data::keys::timesCleared(level));
    return r;
}

} // namespace

RecordsTable RecordsTable::read(const std::vector<std::string>& names)
{
    RecordsTable t;
    for (int level = 0; level < LEVEL_BUTTONS; ++level) {
        Row r = rowOf(level, names);
        bool anyMedal = false;
        for (std::size_t k = 0; k < r.medals.size(); ++k) {
            if (r.medals[k] == MedalMark::None) continue;
            ++t.totals.medals[k];
            anyMedal = true;
        }
        // A medal is a clear a store from before the counts were kept never counted.
        if (r.cleared > 0 || anyMedal) ++t.totals.levelsCleared;
        t.totals.bestScores += r.best;
        t.rows.push_back(std::move(r));
    }
    return t;
}

} // namespace menu
