// The marks of a play on its debrief: played with assist, a record beaten; and where an
// assisted play keeps its medals and best score.

#include <gtest/gtest.h>

#include "debrief_fixture.hpp"
#include "host/ui/text.hpp"

namespace {

constexpr int LEVEL = 1; // medals at 25, 151 and 301
// Medal and unlock keys are numbered one above the level index: level 1 uses the keys of 2.
constexpr int BUTTON = LEVEL + 1;

// False for a missing object as well as for one hidden by itself or by a parent.
bool active(Game& g, const char* name)
{
    auto* o = g.runtime.world().find(name);
    return o && o->activeInHierarchy();
}

// The words of a text of the scene, shown or not.
std::string words(Game& g, std::string_view name)
{
    // Goes through all objects by name and skips destroyed ones. The object found must carry a
    // Text, since the component is used without a check.
    for (const auto& o : g.runtime.world().objects())
        if (o->name() == name && !o->destroyed()) return o->getComponent<host::Text>()->text;
    // A missing text comes back as a readable phrase, so a failed comparison names what was looked
    // for.
    return "(no " + std::string(name) + ")";
}

// Runs the same play twice, and only the assistedRun key differs. Ten humans at 20 points and five
// squashed zombies at 5 make 225, which passes 151 but not 301, so medals 1 and 2 are won and
// medal 3 is not.
TEST(DebriefAssisted, APlayWithAssistIsMarkedAndKeepsItsMedalsAndBestApartYetOpensTheNextLevel)
{
    for (const bool assisted : {false, true}) {
        SCOPED_TRACE(assisted ? "assisted" : "without assist");
        Game g;
        host::prefs().setInt(data::keys::assistedRun(LEVEL), assisted ? 1 : 0);
        g.debrief(LEVEL, {.human = 10, .zombieSquash = 5}); // 225: bronze and silver
        g.frames(2);
        // The mark is already settled two frames in, before the results are shown.
        EXPECT_EQ(active(g, "tAssisted"), assisted);
        g.untilResults();
        ASSERT_TRUE(g.resultsShown());
        for (int k = 1; k <= 2; ++k) {
            // Exactly one of the two keys holds each medal, depending on the assistedRun key.
            EXPECT_EQ(g.stored(data::keys::levelMedalKey(BUTTON, k)), assisted ? 0 : 1) << k;
            EXPECT_EQ(g.stored(data::keys::assistedMedal(BUTTON, k)), assisted ? 1 : 0) << k;
        }
        // The medal that was missed must leave no key at all, not even a stored 0.
        EXPECT_FALSE(g.has(data::keys::levelMedalKey(BUTTON, 3)) || g.has(data::keys::assistedMedal(BUTTON, 3)));
        // An assisted play must not create the ordinary best score; its 225 goes under a key of
        // its own.
        EXPECT_EQ(g.has(data::keys::scoreTotal(LEVEL)), !assisted);
        EXPECT_EQ(g.stored(assisted ? data::keys::assistedScoreTotal(LEVEL) : data::keys::scoreTotal(LEVEL)), 225);
        // Never stuck: the next level and its button open all the same.
        EXPECT_EQ(g.stored(data::keys::levelUnlockKey(BUTTON)), 1);
        EXPECT_TRUE(active(g, "btSelectShip"));
        EXPECT_EQ(words(g, "tAssisted"), "Played with assist");
    }
}

// The first game starts with medal 1 held as assisted and wins it without assist: the ordinary key
// is written and the assisted one removed. The second starts with medal 1 held without assist and
// plays assisted for 225 points: medal 1 gets no assisted key, while medal 2, not held before,
// does.
TEST(DebriefAssisted, AMedalWonWithoutAssistReplacesTheAssistedOneAndAnAssistedPlayNeverUndoesIt)
{
    Game g;
    auto& p = host::prefs();
    p.setInt(data::keys::assistedMedal(BUTTON, 1), 1);
    p.setInt(data::keys::levelMedalKey(BUTTON, 2), 1);
    p.setInt(data::keys::assistedRun(LEVEL), 0);
    g.debrief(LEVEL, {.human = 2}); // 40: bronze
    g.untilResults();
    EXPECT_EQ(g.stored(data::keys::levelMedalKey(BUTTON, 1)), 1);
    EXPECT_FALSE(g.has(data::keys::assistedMedal(BUTTON, 1)));

    Game again;
    host::prefs().setInt(data::keys::levelMedalKey(BUTTON, 1), 1);
    host::prefs().setInt(data::keys::assistedRun(LEVEL), 1);
    again.debrief(LEVEL, {.human = 10, .zombieSquash = 5});
    again.untilResults();
    EXPECT_EQ(again.stored(data::keys::levelMedalKey(BUTTON, 1)), 1);
    EXPECT_FALSE(again.has(data::keys::assistedMedal(BUTTON, 1))) << "already won without assist";
    EXPECT_EQ(again.stored(data::keys::assistedMedal(BUTTON, 2)), 1);
}

TEST(DebriefRecords, NewRecordShowsWhenABestScoreOrTheMostSecondsLeftIsBeaten)
{
    const struct {
        const char* name;
        // Tells a level never played from one with stored zeros: when false, neither key is
        // written before the play.
        bool storedBefore;
        int bestBefore, secondsBefore;
        Tallies play;
        bool newRecord;
        int mostSecondsAfter;
    } cases[] = {
        {"a first play sets figures but beats nothing", false, 0, 0, {.human = 2, .extraTime = 5}, false, 5},
        {"a higher score", true, 20, 50, {.human = 2, .extraTime = 5}, true, 50},
        {"more seconds left, a lower score", true, 5000, 3, {.human = 2, .extraTime = 5}, true, 5},
        {"neither", true, 5000, 50, {.human = 2, .extraTime = 5}, false, 50},
        {"a time-up leaves no seconds", true, 5000, 3, {.human = 2}, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        if (c.storedBefore) {
            host::prefs().setInt(data::keys::scoreTotal(LEVEL), c.bestBefore);
            host::prefs().setInt(data::keys::mostSecondsLeft(LEVEL), c.secondsBefore);
        }
        g.debrief(LEVEL, c.play);
        g.untilResults();
        ASSERT_TRUE(g.resultsShown());
        EXPECT_EQ(active(g, "tNewRecord"), c.newRecord);
        EXPECT_EQ(g.stored(data::keys::mostSecondsLeft(LEVEL)), c.mostSecondsAfter);
    }
}

TEST(DebriefRecords, AnAssistedPlayLeavesTheMostSecondsLeftAsTheyWere)
{
    Game g;
    host::prefs().setInt(data::keys::mostSecondsLeft(LEVEL), 3);
    host::prefs().setInt(data::keys::assistedRun(LEVEL), 1);
    // Forty seconds would easily beat the stored 3, so only the assistedRun key can keep the old
    // figure.
    g.debrief(LEVEL, {.human = 2, .extraTime = 40});
    g.untilResults();
    EXPECT_EQ(g.stored(data::keys::mostSecondsLeft(LEVEL)), 3) << "more time would flatter it";
}

TEST(DebriefMarks, AreWrittenInTheDeviceLanguage)
{
    const struct {
        const char* language;
        const char* assisted;
        const char* record;
    } cases[] = {{"en", "Played with assist", "New record!"},
                 {"fr", "Joué avec assistance", "Nouveau record\u00a0!"},
                 {"de", "Mit Assistenz gespielt", "Neuer Rekord!"},
                 {"es", "Jugado con asistencia", "¡Nuevo récord!"},
                 {"pt", "Jogado com assistência", "Novo recorde!"}};
    for (const auto& c : cases) {
        Game g(adverts(), c.language);
        g.debrief(LEVEL, {.human = 2});
        // One frame is enough, as words() reads a text whether or not it is shown.
        g.frames(1);
        EXPECT_EQ(words(g, "tAssisted"), c.assisted) << c.language;
        EXPECT_EQ(words(g, "tNewRecord"), c.record) << c.language;
    }
}

} // namespace
