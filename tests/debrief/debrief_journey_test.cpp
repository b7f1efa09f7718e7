/*
 * Plays whole journeys from a level scene through its debrief and onward, advancing the game frame
 * by frame and checking stored preferences and scene objects. Each test builds a Game with a
 * physics world, stores the level and pilot before loading the level scene, then runs frames until
 * the debrief is active. The waiting loops have a frame limit, so a scene that never arrives fails
 * the assertion after the loop and does not hang the run. Preferences link the scenes: what one
 * scene stores is what the later taps, levels and menus are checked against.
 */
#include "debrief_fixture.hpp"

#include "common/scene_names.hpp"
#include "host/physics/world.hpp"
#include "autopilot/autopilot.hpp"
#include "level/level_controller.hpp"
#include "level/player_view.hpp"
#include "level/level_fixture.hpp"

namespace {

// A level cleared as soon as it starts (nobody to rescue), then its debrief and the way on.
TEST(DebriefJourney, AClearedLevelIsTalliedStoredAndLeadsThroughThePilotAndTheAdvertToTheNextLevel)
{
    constexpr int LEVEL = 5;
    // The process id in the name keeps two runs at the same time from writing and deleting each
    // other's map.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("skyvale-journey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "piskelLevelsPNG");
    LevelScene::writeMap({".........", "....S....", "ggggggggg"}, root / "piskelLevelsPNG" / "Level05.png");

    auto settings = adverts(0.5);
    // No tap in this test dismisses the advert, so it has to close on its own before the next
    // level can load.
    settings.autoClose = true;
    Game g(settings);
    // Declared after the Game whose runtime it uses, so it is destroyed before that runtime.
    host::physics::PhysicsWorld physics{g.runtime};
    host::resources().setRoots({root, SKYVALE_ASSETS_DIR});
    host::prefs().setInt(data::keys::currentLevel, LEVEL);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    g.runtime.scenes().load("Skyvale2.0");
    for (int i = 0; i < 40 * 60 && g.runtime.scenes().activeName() != common::DEBRIEF_SCENE; ++i) g.frames(1);
    ASSERT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE);

    g.untilResults();
    ASSERT_TRUE(g.resultsShown());
    using data::keys::Tally;
    const int seconds = g.stored(data::keys::tally(Tally::ExtraTime, LEVEL));
    // A stored 0 means the bonus was earned and is worth 20 points; any other value adds nothing.
    const int bonuses = (g.stored(data::keys::tally(Tally::NoLanding, LEVEL)) == 0 ? 20 : 0) +
                        (g.stored(data::keys::tally(Tally::NoDamage, LEVEL)) == 0 ? 20 : 0);
    EXPECT_GT(seconds, 100);
    EXPECT_EQ(bonuses, 40) << "the ship never left its pad: a cleared stage earns both bonuses";
    EXPECT_EQ(g.stored(data::keys::STAGE_CLEAR(LEVEL)), 1);
    // Each second left is worth 10 points: with 120 seconds left the total would be 1200 + 40 =
    // 1240.
    EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), seconds * 10 + bonuses);
    // Medal keys are numbered one above the level index, so the medals of level 5 are stored under
    // 6.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.stored(data::keys::levelMedalKey(LEVEL + 1, k)), 1) << k;
    EXPECT_EQ(g.stored(data::keys::levelUnlockKey(LEVEL + 1)), 1);

    ASSERT_TRUE(g.tap("btSelectShip"));
    EXPECT_EQ(g.stored(data::keys::currentLevel), LEVEL + 1);
    g.seconds(2.2);
    ASSERT_TRUE(g.tap("btSelectShip1"));
    EXPECT_EQ(g.stored(data::keys::currentPERSO), 1);
    ASSERT_TRUE(g.tap("btNextLevel"));
    for (int i = 0; i < 15 * 60 && g.runtime.scenes().activeName() != "Skyvale2.0"; ++i) g.frames(1);
    ASSERT_EQ(g.runtime.scenes().activeName(), "Skyvale2.0");
    g.frames(2);
    EXPECT_TRUE(g.log.contains("HandleOnAdInterClosed event received"));
    auto* level = g.runtime.world().findComponent<LevelController>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentLevel, LEVEL + 1);
    std::filesystem::remove_all(root);
}

// A new player who never touches the screen: the first two levels run out of time with the
// ship still on its pad, and sitting still earns no medal and opens nothing.
TEST(DebriefJourney, AnIdleRunOfTheFirstTwoLevelsEarnsNoMedalAndOpensNothing)
{
    for (const int level : {0, 1}) {
        Game g;
        host::physics::PhysicsWorld physics{g.runtime};
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        g.runtime.scenes().load(common::LEVEL_SCENE);
        // Here the level's own clock has to run out, so the limit is 12000 frames, 200 seconds at
        // sixty a second, against 40 seconds for the level that clears at once.
        for (int i = 0; i < 200 * 60 && g.runtime.scenes().activeName() != common::DEBRIEF_SCENE; ++i) g.frames(1);
        ASSERT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE) << "level " << level;
        EXPECT_EQ(g.stored(data::keys::STAGE_CLEAR(level)), 0) << "level " << level;
        g.untilResults();
        ASSERT_TRUE(g.resultsShown()) << "level " << level;
        DebriefController& d = g.controller();
        // An object that is missing counts as not shown, just like one that is inactive itself or
        // under an inactive parent.
        const auto shown = [&](const char* name) {
            host::GameObject* o = g.runtime.world().find(name);
            return o && o->activeInHierarchy();
        };
        EXPECT_TRUE(shown("txtTimeUp")) << "level " << level;
        EXPECT_FALSE(d.isMedal1) << "level " << level << ": " << d.scoreTotal << " points";
        EXPECT_LT(d.scoreTotal, static_cast<float>(d.scoreMedal1)) << "level " << level;
        // Compared against 1, the mark of a won medal, so a key that was never written passes as
        // well as a stored 0.
        for (int k = 1; k <= 3; ++k) EXPECT_NE(g.stored(data::keys::levelMedalKey(level + 1, k)), 1) << "level " << level;
        EXPECT_NE(g.stored(data::keys::levelUnlockKey(level + 2)), 1) << "level " << level;
        EXPECT_FALSE(shown("btSelectShip")) << "level " << level;
    }
}

// A new player's first level, flown by the autopilot through the touches a player gives; the
// debrief is left by next, pilot 1 and the pilot panel's menu button, a way that never passes
// the debrief's own exits: the grid still has the second level open.
TEST(DebriefJourney, TheFirstLevelClearedThenNextPilotAndThePanelsMenuButtonLeaveTheSecondLevelOpen)
{
    Game g;
    host::physics::PhysicsWorld physics{g.runtime};
    autopilot::Autopilot pilot;
    host::prefs().setInt(data::keys::currentLevel, 0);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    // A copy of the fixture's own input hook, taken before it is replaced; outside the level scene
    // the new hook hands over to it, so that taps on the debrief still arrive.
    auto debriefInput = g.runtime.hooks().pollInput;
    // The hook holds references to pilot and debriefInput, so no frame may run once these locals
    // are gone.
    g.runtime.hooks().pollInput = [&] {
        if (g.runtime.scenes().activeName() == common::LEVEL_SCENE)
            pilot.drive(level::see(g.runtime.world()), 1.0f / 60, host::Input::state());
        else debriefInput();
    };
    g.runtime.scenes().load(common::LEVEL_SCENE);
    for (int i = 0; i < 300 * 60 && g.runtime.scenes().activeName() != common::DEBRIEF_SCENE; ++i) g.frames(1);
    ASSERT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE);
    host::Input::state() = {}; // the autopilot's fingers leave the screen
    g.untilResults(60);
    ASSERT_TRUE(g.resultsShown());
    // Without the first medal the steps below would prove nothing about an earned level, so the
    // test stops here.
    ASSERT_TRUE(g.controller().isMedal1);

    ASSERT_TRUE(g.tap("btSelectShip"));
    g.seconds(2.2);
    ASSERT_TRUE(g.tap("btSelectShip1"));
    ASSERT_TRUE(g.tap("btMainMenuFromInGame"));
    for (int i = 0; i < 5 * 60 && g.runtime.scenes().activeName() != common::MENU_SCENE; ++i) g.frames(1);
    ASSERT_EQ(g.runtime.scenes().activeName(), common::MENU_SCENE);
    g.frames(2);
    EXPECT_EQ(g.stored(data::keys::levelUnlockKey(2)), 1);
    host::GameObject* second = g.runtime.world().find("btLevel2");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->getComponent<host::Button>()->interactable);
    // Another level chosen since, the second one stays open by its own key.
    host::prefs().setInt(data::keys::currentLevel, 0);
    // Loading the menu again sets its buttons up with currentLevel back at 0. The button is then
    // looked up anew, because second was found in the scene before this load.
    g.runtime.scenes().load(common::MENU_SCENE);
    g.frames(2);
    EXPECT_TRUE(g.runtime.world().find("btLevel2")->getComponent<host::Button>()->interactable);
}

} // namespace
