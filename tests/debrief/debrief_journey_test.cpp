/*
 * Runs one whole passage between two levels: a level that clears itself, its tally, the ship
 * panel, the advert and the next level. The test passes only the level and the pilot in through
 * the prefs; the tallies are those the level itself stores, so the two scenes are checked against
 * each other.
 */
#include "debrief_fixture.hpp"

#include "common/scene_names.hpp"
#include "host/physics/world.hpp"
#include "level/engine.hpp"
#include "level/level_fixture.hpp"

namespace {

// A level cleared as soon as it starts (nobody to rescue), then its debrief and the way on.
TEST(DebriefJourney, AClearedLevelIsTalliedStoredAndLeadsThroughThePilotAndTheAdvertToTheNextLevel)
{
    constexpr int LEVEL = 5;
    // The process id keeps runs at the same time out of each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("skyvale-journey-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "piskelLevelsPNG");
    LevelScene::writeMap({".........", "....S....", "ggggggggg"}, root / "piskelLevelsPNG" / "Level05.png");

    auto settings = adverts(0.5);
    // The advert closes by itself, as no step here presses its close button.
    settings.autoClose = true;
    Game g(settings);
    host::physics::PhysicsWorld physics{g.runtime};
    // The temporary root comes ahead of the assets, so the small map written above serves as level
    // 5.
    host::resources().setRoots({root, SKYVALE_ASSETS_DIR});
    host::prefs().setInt(data::keys::currentLevel, LEVEL);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    g.runtime.scenes().load("Skyvale2.0");
    // Waits at most 40 seconds of game time, 2400 frames.
    for (int i = 0; i < 40 * 60 && g.runtime.scenes().activeName() != common::DEBRIEF_SCENE; ++i) g.frames(1);
    ASSERT_EQ(g.runtime.scenes().activeName(), common::DEBRIEF_SCENE);

    g.untilResults();
    ASSERT_TRUE(g.resultsShown());
    using data::keys::Tally;
    const int seconds = g.stored(data::keys::tally(Tally::ExtraTime, LEVEL));
    // A tally of 0 landings or 0 damage earns 20. With 110 seconds left and both bonuses the total
    // would be 1100 + 40 = 1140.
    const int bonuses = (g.stored(data::keys::tally(Tally::NoLanding, LEVEL)) == 0 ? 20 : 0) +
                        (g.stored(data::keys::tally(Tally::NoDamage, LEVEL)) == 0 ? 20 : 0);
    EXPECT_GT(seconds, 100);
    EXPECT_EQ(g.stored(data::keys::scoreTotal(LEVEL)), seconds * 10 + bonuses);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(g.stored(data::keys::btLevelMedal(LEVEL + 1, k)), 1) << k;
    EXPECT_EQ(g.stored(data::keys::btLevel(LEVEL + 1)), 1);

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
    auto* level = g.runtime.world().findComponent<engine>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->currentLevel, LEVEL + 1);
    std::filesystem::remove_all(root);
}

} // namespace
