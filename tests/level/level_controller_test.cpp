/*
 * Runs the real level scene headless on small text maps and checks what the controller builds, how
 * the level moves from the ready countdown through play to its end, and what it stores. A
 * LevelScene loads the level, and its first frame builds the map. Tests then step time with
 * frames() or seconds() and read the controller, the preferences and the log. Game state,
 * character counts, engine target and input are static, so they outlive a scene. Tests set them
 * after the build frame, and those that fake a waiting human put the count back to 0.
 */
#include <cmath>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/input/input.hpp"
#include "level/level_controller_texts.hpp"
#include "host/ui/world_text.hpp"
#include "host/physics/body.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/light.hpp"
#include "host/render/material.hpp"
#include "host/ui/image.hpp"
#include "level/follow_camera.hpp"
#include "level/sky_scroll.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/text.hpp"
#include "level/catalogue_probe.hpp"
#include "level/map_scan.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"
#include "ship/ship.hpp"

namespace {

// Rows are written top first but counted from the bottom: of these five, the ship's row is row 1
// and the platform's is row 3. The "?" stands for a colour the level does not know. Nobody waits
// on this map, so a test that wants play to last must fake a waiting human.
const std::vector<std::string> SMALL_MAP{
    ".........",
    "###..?...",
    ".........",
    "....S....",
    "ggggggggg",
};

// Matches on the start of the name, so a short prefix such as "prefabGround" takes in ground
// endings and platform ends alike. Only objects tagged "Untagged" are looked at. The pointers
// belong to the world and must not be used after its scene is gone.
std::vector<host::GameObject*> named(host::World& w, std::string_view prefix)
{
    std::vector<host::GameObject*> out;
    for (host::GameObject* o : w.findAllWithTag("Untagged"))
        if (o->name().starts_with(prefix)) out.push_back(o);
    return out;
}

TEST(LevelConstruction, TheMapBecomesGroundPlatformsAndTheShip)
{
    // The capture is opened before the scene so that messages logged while the map is built are
    // caught; the unknown-colour check below depends on it.
    host::LogCapture log;
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    LevelController& e = scene.controller();
    EXPECT_EQ(LevelController::gameState, GameState::waitStart);
    ASSERT_TRUE(e.pl);
    // The ship pixel is on row 1, column 4; the ship starts 12 below that cell's point.
    EXPECT_EQ(e.pl->transform().position().xy(), (level::cellPoint(4, 1) + host::Vec3{9.5f, -12, 0}).xy());
    EXPECT_EQ(named(scene.runtime.world(), "prefabGroundEnding").size(), 9u); // the bottom row
    // Three plain cells close into one platform: left end, middle, right end, all with its extent.
    auto left = named(scene.runtime.world(), "prefabGroundLeft");
    auto right = named(scene.runtime.world(), "prefabGroundRight");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    // The "###" is the second of five strings, so its row is 5 - 1 - 1 = 3, and its cells are
    // columns 0 to 2. The platform's limits are the points of its first and last cells.
    const float x0 = level::cellPoint(0, 3).x, x2 = level::cellPoint(2, 3).x;
    // Both ends must carry the whole platform's extent, not just their own cell's, so the same two
    // limits are expected on the left and on the right piece.
    for (host::GameObject* end : {left[0], right[0]}) {
        Rock* rock = end->findChild("collWallHuman")->getComponent<Rock>();
        EXPECT_EQ(rock->platformXMin, x0);
        EXPECT_EQ(rock->platformXMax, x2);
    }
    EXPECT_TRUE(log.contains("found UNKNOWN piskel: #010203"));
    EXPECT_EQ(host::prefs().getInt(data::keys::MAX(LevelScene::LEVEL)), 3000);
}

// Each case first makes a valid scene, then changes the stored level and loads the scene again, so
// that the reload is what meets the bad level. Two cases fall outside the catalogue; the third has
// a record but names a map that does not exist.
TEST(LevelConstruction, ALevelWithNoRecordOrNoMapIsNotPlayedButLeftForTheMenu)
{
    struct Case {
        const char* name;
        int level;
        const char* also;
        bool inCatalogue; // its "MAX" key is written, as on every level start
    };
    for (const Case& c : {Case{"outside the catalogue", 42, "PB INITIALIZATION LEVEL IN XML LOAD !", false},
                          Case{"a hand-edited negative level", -7, "PB INITIALIZATION LEVEL IN XML LOAD !", false},
                          Case{"its map missing", 1, "piskelLevelsPNG/NoSuchMap", true}}) {
        host::LogCapture log;
        LevelScene scene(SMALL_MAP, 5);
        // The catalogue, read from the test's root first, sends level 1 to a map that is not there.
        std::ifstream in(std::string(SKYVALE_ASSETS_DIR) + "/XMLs/Profil.xml");
        std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The text replaced is 24 characters long: 8 for the opening tag, 7 for "Level01" and 9
        // for the closing tag. If the catalogue no longer holds it, find() gives npos and
        // replace() throws, so a changed catalogue stops the test here.
        xml.replace(xml.find("<Piskel>Level01</Piskel>"), 24, "<Piskel>NoSuchMap</Piskel>");
        std::filesystem::create_directories(scene.root / "XMLs");
        std::ofstream(scene.root / "XMLs" / "Profil.xml") << xml;
        // Must come before load(): the level to play is taken from the preferences, and the scene
        // above was made for level 5.
        host::prefs().setInt(data::keys::currentLevel, c.level);
        scene.runtime.scenes().load("Skyvale2.0");
        scene.frames(1);
        EXPECT_TRUE(log.contains(c.also)) << c.name;
        EXPECT_TRUE(log.containsError("Level " + std::to_string(c.level) + " has no map to build: back to the menu")) << c.name;
        EXPECT_EQ(LevelController::gameState, GameState::None) << c.name; // never played, never cleared
        // The refusal is seen after one frame, but the return to the menu takes longer, so time is
        // run on before the active scene is read.
        scene.seconds(3);
        EXPECT_EQ(scene.runtime.scenes().activeName(), "Skyvale_Menu_2.0") << c.name; // back to the menu
        EXPECT_FALSE(host::prefs().hasKey(data::keys::tally(data::keys::Tally::Human, c.level))) << c.name;
        // The three cases differ here: level 1 has a record, so its key is written although its
        // map is missing, while 42 and -7 leave no key behind.
        EXPECT_EQ(host::prefs().hasKey(data::keys::MAX(c.level)), c.inCatalogue) << c.name; // no "MAX-7"
    }
}

// A map the level cannot hold builds nothing: no character samples a fluid that never
// started, no piece waits for a ship. The level goes back to the menu.
TEST(LevelConstruction, AMapWithoutExactlyOneShipOrPastABoundBuildsNothingAndGoesBackToTheMenu)
{
    // One pixel past the bound: 65 dots for a limit of 64. In its case the first dot is swapped
    // for the ship, which keeps the width at 65 and the ship count at one, so the width is the
    // only reason to refuse the map.
    const std::string wide(level::MAX_MAP_WIDTH + 1, '.');
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::string error;
    } cases[] = {
        {"humans only", {".H.H.", "#####"}, "Level 5: its map has no ship: back to the menu"},
        {"a zombie only", {"..Z..", "#####"}, "Level 5: its map has no ship: back to the menu"},
        {"animals only", {"A...A", "#####"}, "Level 5: its map has no ship: back to the menu"},
        {"two ships", {"S.H.S", "#####"}, "Level 5: its map has 2 ships, more than one: back to the menu"},
        {"too wide", {"S" + wide.substr(1), std::string(wide.size(), '#')},
         "Level 5: its map is 65 pixels wide, more than 64: back to the menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::LogCapture log;
        LevelScene scene(c.rows);
        scene.frames(1);
        EXPECT_TRUE(log.containsError(c.error));
        EXPECT_EQ(LevelController::gameState, GameState::None);
        // The maps above hold humans, zombies or animals, yet none may exist: the map is refused
        // as a whole, before any piece of it is placed. The empty ground list on the next line
        // checks the same for the "#" row.
        EXPECT_EQ(scene.runtime.world().findComponent<Character>(), nullptr);
        EXPECT_TRUE(named(scene.runtime.world(), "prefabGround").empty());
        scene.seconds(3);
        EXPECT_EQ(scene.runtime.scenes().activeName(), "Skyvale_Menu_2.0");
        EXPECT_FALSE(host::prefs().hasKey(data::keys::tally(data::keys::Tally::Human, LevelScene::LEVEL)));
    }
}

TEST(LevelConstruction, AStoredPilotWithoutAShipRecordFliesAsTheFirstPilotAndSaysSo)
{
    // One number past the known pilots, zero and a negative one: the fallback has to cover both
    // sides of the valid range.
    for (int pilot : {9, 0, -3}) {
        host::LogCapture log;
        LevelScene scene({"...", "#S#", "###"}, LevelScene::LEVEL, pilot);
        scene.seconds(4); // the ship settles onto the ground: its first contact
        EXPECT_TRUE(log.containsError("No ship for the stored pilot " + std::to_string(pilot) + ": pilot 1 flies instead"))
            << pilot;
        // The general message for a missing ship record must stay out of the log, since the
        // fallback reports itself with its own error.
        EXPECT_FALSE(log.contains("PB INITIALIZATION SHIP IN XML LOAD !")) << pilot;
        EXPECT_EQ(LevelController::currentPilot, PilotId::Orvel) << pilot;
        ASSERT_TRUE(scene.controller().pl) << pilot;
        EXPECT_EQ(scene.controller().pl->name(), "ShipOrvel") << pilot;
        // The fallback holds for this flight only. The running level uses pilot 1, but the
        // preference is not rewritten, so the stored 9, 0 or -3 is still there afterwards.
        EXPECT_EQ(host::prefs().getInt(data::keys::currentPERSO), pilot) << pilot; // the store keeps what it had
    }
}

TEST(LevelStates, TheReadyWordSwellsForTwoSecondsThenPlayBegins)
{
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    scene.seconds(0.5); // 1.5 s left: 1.25 sin(1.5) is above 1
    // The scale follows 1.25 times the sine of the seconds left, which gives about 1.247 at 1.5 s.
    EXPECT_NEAR(scene.controller().textTime2->transform().localScale().x, 1.25f * std::sin(1.5f), 0.01f);
    scene.seconds(1.4); // 0.1 s left: settled
    EXPECT_EQ(LevelController::gameState, GameState::waitStart);
    // With 0.1 s left the same curve would give about 0.12, yet the word stands at its normal
    // size: the curve does not shrink it below 1 here.
    EXPECT_FLOAT_EQ(scene.controller().textTime2->transform().localScale().x, 1.0f);
    scene.seconds(0.2);
    // Only leaving the countdown is checked, not being in play: with nobody on this map the level
    // can be cleared in its first playing frame.
    EXPECT_NE(LevelController::gameState, GameState::waitStart);
}

// Into play, with a human still waiting so that the level does not clear.
void playing(LevelScene& scene, float secondsLeft)
{
    // The order matters. The build frame resets the counters, so a count set before it would be
    // lost, and the clock is set last so that the countdown's frames do not touch it. The caller
    // puts the static human count back to 0 when it is done.
    scene.frames(1); // built: the counters start from zero
    Character::humanAloneInLevelCount = 1;
    // The ready countdown lasts two seconds; the extra tenth makes sure it is over.
    scene.seconds(2.1);
    // ASSERT_EQ needs a function that returns void, and on failure it leaves this helper, not the
    // test that called it.
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    scene.controller().scoreTimeInSec = secondsLeft;
}

TEST(LevelTimer, ShowsMinutesAndSecondsAndChangesAtTheWholeSecond)
{
    LevelScene scene(SMALL_MAP);
    playing(scene, 75.4f);
    // A reference, not a copy, so the later checks read the text as the controller changes it.
    auto& text = scene.controller().textTime2->text;
    scene.frames(1);
    EXPECT_EQ(text, "Ready!"); // the ready word stays until a whole second is crossed
    while (scene.controller().scoreTimeInSec > 75) scene.frames(1);
    // The seconds are rounded up: just at or under 75 the clock reads 01:15, and it keeps that
    // reading until it reaches 74.
    EXPECT_EQ(text, "01:15");
    Character::humanAloneInLevelCount = 0;
}

TEST(LevelTimer, UnderElevenSecondsItShowsBareSecondsAtDoubleSize)
{
    LevelScene scene(SMALL_MAP);
    // 10.01 s is a hair above a whole second, so the very next frame (9.99 s left) crosses it,
    // writes the new text and sets the double size.
    playing(scene, 10.01f);
    scene.frames(1);
    EXPECT_EQ(scene.controller().textTime2->text, "10");
    EXPECT_FLOAT_EQ(scene.controller().textTime2->transform().localScale().x, 2);
    scene.seconds(0.9); // shrinks back by 2 x frame time of the way each frame
    // The gap to normal size loses 1/30 of itself each frame. After 54 frames it is (29/30)^54,
    // about 0.16, which puts the scale near 1.16. The clock then stands near 9.1 s, which still
    // rounds up to 10.
    EXPECT_LT(scene.controller().textTime2->transform().localScale().x, 1.2f);
    EXPECT_EQ(scene.controller().textTime2->text, "10");
    Character::humanAloneInLevelCount = 0;
}

TEST(LevelTimer, APenaltyFlashesRedAtOnceAndTimeUpEndsTheLevelAndStoresTheTallies)
{
    LevelScene scene(SMALL_MAP);
    playing(scene, 40.2f);
    // The penalty is handed over through a static the controller reads in its next frame: 40.2 - 5
    // = 35.2 s, less the frame itself.
    Character::malusTimeInSec = 5;
    scene.frames(1);
    // The red flash starts at 1.5 s and already loses one frame's time in the frame that starts
    // it.
    EXPECT_FLOAT_EQ(scene.controller().lapsInRed, 1.5f - 1.0f / 60);
    EXPECT_NEAR(scene.controller().scoreTimeInSec, 35.2f - 1.0f / 60, 1e-3);
    EXPECT_EQ(scene.controller().textTime2->color, (host::Color{1, 0, 0, 1}));
    scene.controller().scoreTimeInSec = -1; // as the ship does when pinned by a rock
    scene.controller().hitCount = 4;
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::waitDebriefStart);
    EXPECT_EQ(scene.controller().textTime2->text, "\nTime's\nup!");
    Character::humanAloneInLevelCount = 0;
    // Covers the whole wait between the end of the level and the moment the tallies are stored,
    // when the state becomes None.
    scene.seconds(6.1);
    EXPECT_EQ(LevelController::gameState, GameState::None);
    using data::keys::Tally;
    // This tally holds the number of hits, so the 4 set above comes back as it was.
    EXPECT_EQ(host::prefs().getInt(data::keys::tally(Tally::NoDamage, LevelScene::LEVEL)), 4);
    EXPECT_EQ(host::prefs().getInt(data::keys::tally(Tally::ExtraTime, LevelScene::LEVEL)), 0);
    // The waiting human was taken away after the time ran out, and that must not turn the lost
    // level into a cleared one.
    EXPECT_EQ(host::prefs().getInt(data::keys::STAGE_CLEAR(LevelScene::LEVEL)), 0);
}

// The clock is stopped once the level has ended: whatever moves it afterwards (a late penalty,
// the ship pinned on its way out), the time left stored is never below 0.
TEST(LevelTimer, TheTimeLeftStoredIsNeverNegative)
{
    LevelScene scene(SMALL_MAP);
    playing(scene, 40.2f);
    scene.controller().scoreTimeInSec = -1;
    scene.frames(1);
    ASSERT_EQ(LevelController::gameState, GameState::waitDebriefStart);
    // Set again after the level has ended, so the check covers the value at the moment of storing
    // and not only what the countdown left behind.
    scene.controller().scoreTimeInSec = -1;
    Character::humanAloneInLevelCount = 0;
    scene.seconds(6.1);
    ASSERT_EQ(LevelController::gameState, GameState::None);
    EXPECT_EQ(host::prefs().getInt(data::keys::tally(data::keys::Tally::ExtraTime, LevelScene::LEVEL)), 0);
}

TEST(LevelStates, ALevelWithNothingToDoIsClearInItsFirstPlayingFrameAndLeavesForTheDebrief)
{
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    // Just past the two-second countdown, to catch the first moments of play.
    scene.seconds(2.05);
    EXPECT_EQ(LevelController::gameState, GameState::waitDebriefStart);
    EXPECT_EQ(scene.controller().textTime2->text, "\nStage\nClear!");
    EXPECT_EQ(scene.controller().pl->layer(), 24);
    while (LevelController::gameState != GameState::None) scene.frames(1);
    // The tallies are stored before the debrief, which reads them, is loaded.
    EXPECT_TRUE(host::prefs().hasKey(data::keys::tally(data::keys::Tally::Human, LevelScene::LEVEL)));
    EXPECT_EQ(host::prefs().getInt(data::keys::STAGE_CLEAR(LevelScene::LEVEL)), 1);
    // The state is already None and the tallies are written, but the level's scene is still the
    // active one; the debrief takes over during the next seconds.
    EXPECT_EQ(scene.runtime.scenes().activeName(), "Skyvale2.0");
    scene.seconds(3);
    EXPECT_EQ(scene.runtime.scenes().activeName(), "Skyvale_Debriefing_2.0");
}

TEST(LevelStates, TheBackKeyPausesDuringPlayOnlyAndPauseFreezesTheTimer)
{
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    // Pressed before play starts and given its own frame, so the press is used up and cannot pause
    // the level later.
    scene.backKey(); // during the ready countdown: nothing
    scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::waitStart);
    playing(scene, 50);
    EXPECT_TRUE(host::Input::keepAwake()) << "the screen stays on during play";
    scene.backKey();
    scene.seconds(0.6); // the overlay slides in
    EXPECT_EQ(LevelController::gameState, GameState::Pausing);
    EXPECT_EQ(host::Time::timeScale(), 0);
    EXPECT_FALSE(host::Input::keepAwake()) << "and may sleep while paused";
    scene.seconds(1);
    // The exact 50 shows two things: the frame that took the key took no time off the clock, and
    // neither did the paused second after it.
    EXPECT_FLOAT_EQ(scene.controller().scoreTimeInSec, 50); // the back key ended that frame's step
    Character::humanAloneInLevelCount = 0;
}

} // namespace

namespace {

TEST(CatalogueProbe, ReportsTheBaseCatalogueAndEmptiesThePilotLine)
{
    host::LogCapture log;
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    LevelController& e = scene.controller();
    // The pilot's line must hold something first, or finding it empty at the end would prove
    // nothing.
    ASSERT_FALSE(e.textDialog->text.empty());
    auto& loader = scene.runtime.world().create("Loader").addComponent<CatalogueProbe>();
    // Set before the next frame, the first in which the probe runs, because it works on the
    // controller's own text.
    loader.e = &e;
    scene.frames(1);
    EXPECT_TRUE(log.contains("Profil Container open! Nb Profils:30"));
    EXPECT_TRUE(log.contains("scene to play:1"));
    EXPECT_TRUE(log.contains("Profil Name: " + loader.getContainer()->Profils->at(1).name.value_or("")));
    EXPECT_TRUE(log.contains("Profil Dialog1:"));
    EXPECT_TRUE(e.textDialog->text.empty());
}

} // namespace

namespace {

// Holds a touch on one half of the screen for the next frames.
void hold(float xFraction)
{
    auto& s = host::Input::state();
    // The place is a fraction of the screen's width, so it holds for any screen size: above 0.5 is
    // the right half. The height is the middle of the screen.
    s.press({xFraction * static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight) / 2});
}

TEST(LevelFlight, HoldingTheRightHalfRollsTheShipRightAndThrustsItUpAndAcross)
{
    LevelScene scene(SMALL_MAP);
    playing(scene, 60);
    auto display = host::Display::headless();
    display->install(scene.runtime);
    host::showInterface(*display, scene.runtime);
    const host::Vec3 start = scene.controller().pl->transform().position();
    // Sixty frames make one second of flight, with the touch renewed before each of them.
    for (int i = 0; i < 60; ++i) {
        hold(0.75f);
        scene.frames(1);
    }
    const host::Vec3 flown = scene.controller().pl->transform().position();
    EXPECT_GT(flown.y, start.y + 5);
    EXPECT_GT(flown.x, start.x + 1);
    // Angles come back between 0 and 360: a roll of -20 degrees reads 340, while a roll to the
    // left would read a small positive number and fail the check.
    const float roll = scene.controller().pl->transform().rotation();
    EXPECT_GT(roll, 180.0f); // rolled right: a negative angle, reported from 360 down
    EXPECT_TRUE(display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-level" / "flight.png"));
    // The input state is shared by the whole program, so a touch left down would steer the ship of
    // a later test.
    host::Input::state().release();
    Character::humanAloneInLevelCount = 0;
}

} // namespace

namespace {

struct PilotCase {
    int pilot;
    const char* shipTemplate; // the template the ship comes from
    float yOffset;            // from the ship pixel's cell
};

TEST(LevelConstruction, EachPilotGetsItsShipItsRecordAndItsStart)
{
    // Pilots 5 and 7 fly the same ship template but start on opposite sides of the cell's point,
    // so the start has to depend on the pilot and not on the template.
    const PilotCase cases[] = {
        {1, "ShipOrvel", -12}, {4, "ShipHalden", -12}, {5, "ShipYsolde", 12}, {7, "ShipYsolde", -12},
    };
    for (const PilotCase& c : cases) {
        LevelScene scene(SMALL_MAP, LevelScene::LEVEL, c.pilot);
        scene.frames(1);
        LevelController& e = scene.controller();
        ASSERT_TRUE(e.pl) << c.pilot;
        EXPECT_EQ(e.pl->name(), c.shipTemplate) << c.pilot;
        EXPECT_FLOAT_EQ(e.pl->transform().position().y, level::cellPoint(4, 1).y + c.yOffset) << c.pilot;
        // Ship records are indexed by the pilot's number itself; at() throws if the catalogue has
        // no such entry.
        const data::ShipRecord& record = e.psc->ProfilShips->at(static_cast<std::size_t>(c.pilot));
        auto* ship = e.pl->getComponent<Ship>();
        EXPECT_EQ(ship->eng, &e);
        EXPECT_EQ(ship->power, record.power);
        EXPECT_EQ(ship->attackAngle, record.AngleAttaque);
        // The shock limit runs from 65 to 150 with the record's percentage, which counts as 1 at
        // most: 0.5 gives 107.5, and both 1 and 1.4 give 150.
        EXPECT_FLOAT_EQ(ship->valueLimitFromPercentChoc, 65 + 85 * std::min(record.percentChoc, 1.0f)) << c.pilot;
        auto* body = e.pl->getComponent<host::physics::Rigidbody2D>();
        EXPECT_EQ(body->mass(), record.bodyMass);
        EXPECT_EQ(body->gravityScale(), record.bodyGravityScale);
        EXPECT_EQ(e.percentPara, record.percentPara);
    }
}

TEST(LevelConstruction, TheCameraCeilingAndTheTimeLimitComeFromTheLevel)
{
    struct Case {
        int level;
        float maxCamY;
    };
    for (const Case& c : {Case{0, 0}, Case{1, -195}, Case{5, 335}}) {
        // The same map is used for all three levels, so the difference in ceiling can only come
        // from the level.
        LevelScene scene(SMALL_MAP, c.level);
        scene.frames(1);
        auto* follow = host::Camera::main()->gameObject().getComponent<FollowCamera>();
        EXPECT_EQ(follow->maxCamY, c.maxCamY) << c.level;
        const data::LevelRecord& p = scene.controller().pc->Profils->at(static_cast<std::size_t>(c.level));
        // A record with a time of zero or less gets 22.22 s instead. Exact equality holds because
        // the clock does not run during the ready countdown.
        EXPECT_EQ(scene.controller().scoreTimeInSec, p.TimeInSec > 0 ? p.TimeInSec : 22.22f);
    }
}

} // namespace

namespace {

TEST(LevelScene, CloudsScrollSlowlyBetweenTheFarAndNearLayers)
{
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    host::GameObject* sky = scene.runtime.world().find("Sky");
    ASSERT_NE(sky, nullptr);
    auto* scroll = sky->getComponent<SkyScroll>();
    ASSERT_TRUE(scroll && scroll->backgroundMaterial);
    EXPECT_GT(scroll->backgroundMaterial->getFloat("_Speed"), 0);
    EXPECT_TRUE(sky->getComponent<host::Image>()->sprite);
}

} // namespace

namespace {

TEST(LevelConstruction, CharactersArePlacedAsTheirColoursSayAndWaitForTheShip)
{
    LevelScene scene({
        ".........",
        ".H.Z.A...",
        "#######..",
        "....S....",
        "ggggggggg",
    });
    scene.frames(1);
    LevelController& e = scene.controller();
    EXPECT_EQ(e.humanCount, 1);
    EXPECT_EQ(e.zombieCount, 1);
    EXPECT_EQ(e.animalCount, 1);
    EXPECT_EQ(e.targetZombies, 1);
    // Two slots for three characters: the animal takes none of them.
    EXPECT_EQ(e.pl->getComponent<Ship>()->passengerSlots.size(), 2u); // humans and zombies
    std::vector<Character*> placed;
    for (const auto& o : scene.runtime.world().objects())
        if (auto* h = o->getComponent<Character>()) placed.push_back(h);
    ASSERT_EQ(placed.size(), 3u);
    for (Character* h : placed) {
        EXPECT_EQ(h->tPlayer, &e.pl->transform());
        EXPECT_TRUE(h->tLimitDownLeft && h->tLimitUpRight && h->fluid);
        EXPECT_EQ(h->animalKind, e.animalType);
        // Zombies get 0 whatever the pilot; the others take the value the controller holds for the
        // pilot's ship.
        EXPECT_EQ(h->percentPara, h->isZ ? 0.0f : e.percentPara);
    }
    scene.frames(1);
    // The zombie is not part of this count: it stays at 1 with a human and a zombie on the map.
    EXPECT_EQ(Character::humanAloneInLevelCount, 1);
    EXPECT_EQ(Character::animalAloneInLevelCount, 1);
    scene.seconds(2.2);
    EXPECT_EQ(LevelController::gameState, GameState::Playing); // somebody waits: no clear
}

} // namespace

namespace {

TEST(LevelPlay, TheShipTakingTheLastWaitingHumanOnBoardClearsTheLevelAndTheTallyCountsThem)
{
    LevelScene scene({
        ".........",
        "...H.....",
        "..####...",
        ".........",
        "S........",
        "ggggggggg",
    });
    auto display = host::Display::headless();
    display->install(scene.runtime);
    host::showInterface(*display, scene.runtime);
    scene.frames(1);
    scene.seconds(2.5);
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    ASSERT_EQ(Character::humanAloneInLevelCount, 1);
    LevelController& e = scene.controller();
    Character* human = nullptr;
    for (const auto& o : scene.runtime.world().objects())
        if (auto* h = o->getComponent<Character>()) human = h;
    ASSERT_NE(human, nullptr);
    // The ship comes down onto the human.
    const host::Vec3 at = human->transform().position() + host::Vec3{0, 4, 0};
    // The ship is put back on the human and stopped before each frame, so that neither gravity nor
    // a bounce carries it away before the contact is noticed. The limit of 30 frames makes a
    // missed rescue fail the test instead of hanging it.
    for (int i = 0; i < 30 && Character::humanCatchUpCount == 0; ++i) {
        e.pl->transform().setPosition(at);
        e.pl->getComponent<host::physics::Rigidbody2D>()->setVelocity({0, 0});
        scene.frames(1);
    }
    EXPECT_EQ(Character::humanCatchUpCount, 1);
    EXPECT_EQ(Character::humanAloneInLevelCount, 0);
    // Gives the controller time to see that nobody waits any more and to end the level.
    scene.frames(2);
    EXPECT_TRUE(display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-level" / "rescue.png"));
    EXPECT_EQ(LevelController::gameState, GameState::waitDebriefStart);
    while (LevelController::gameState != GameState::None) scene.frames(1);
    EXPECT_EQ(host::prefs().getInt(data::keys::tally(data::keys::Tally::Human, LevelScene::LEVEL)), 1);
}

TEST(LevelTexts, TheReadyTimeUpAndClearWordsAreSpelledAsEachLanguageWritesThem)
{
    using common::Language;
    const std::string thin = "\u202f"; // French sets a narrow no-break space before "!"
    // The words are written out in full here rather than taken from the table, so a change to the
    // table shows up as a failure.
    const struct {
        Language language;
        std::string ready, timeUp, clear;
    } cases[] = {
        {Language::English, "Ready!", "\nTime's\nup!", "\nStage\nClear!"},
        {Language::French, "Prêt" + thin + "!", "\nTemps\nécoulé" + thin + "!", "\nMission\naccomplie" + thin + "!"},
        {Language::German, "Bereit?", "\nDie Zeit\nist um!", "\nLevel\ngeschafft!"},
        {Language::Spanish, "¡Prepárate!", "\n¡Se acabó\nel tiempo!", "\n¡Nivel\nsuperado!"},
        {Language::Portuguese, "Prepare-se!", "\nAcabou\no tempo!", "\nFase\nconcluída!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(level::texts::READY.in(c.language), c.ready);
        EXPECT_EQ(level::texts::TIME_UP.in(c.language), c.timeUp);
        EXPECT_EQ(level::texts::STAGE_CLEAR.in(c.language), c.clear);
    }
}

// What a player of each language reads on the timer: the ready word while the level starts,
// the clear message when nothing is left to do, and the time-up message as the count reaches
// 0 and when the level ends on it.
struct Banners {
    const char* language;
    std::string ready, clear, timeUp;
};
// GoogleTest finds this by its name and argument type, so it has to stay in the namespace of
// Banners. A failing case is then named by its language instead of by the bytes of the struct.
void PrintTo(const Banners& b, std::ostream* os) { *os << b.language; }

class LevelBanners : public ::testing::TestWithParam<Banners> {};

TEST_P(LevelBanners, ThePlayerReadsTheReadyWordThenTheClearOrTheTimeUp)
{
    const Banners& b = GetParam();
    {
        // This scene lives in its own block so that it is gone before the second one is made; both
        // work on the same static state.
        LevelScene scene(SMALL_MAP);
        // The language is set before the first frame, which is the one that writes the ready word.
        host::Input::state().language = b.language;
        scene.frames(1);
        EXPECT_EQ(scene.controller().textTime2->text, b.ready);
        scene.seconds(2.05); // nothing to do: clear in the first frame of play
        ASSERT_EQ(LevelController::gameState, GameState::waitDebriefStart);
        EXPECT_EQ(scene.controller().textTime2->text, b.clear);
    }
    LevelScene scene(SMALL_MAP);
    host::Input::state().language = b.language;
    playing(scene, 1.5f);
    // The clock stands near 1.5 - 1.6 = -0.1: the words are up but the level is not over. It ends
    // when the clock gets to about -1, which the further second brings (1.5 - 2.6 = -1.1).
    scene.seconds(1.6); // the count reads 0: the time-up message, while play goes on
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    EXPECT_EQ(scene.controller().textTime2->text, b.timeUp);
    scene.seconds(1);
    ASSERT_EQ(LevelController::gameState, GameState::waitDebriefStart);
    EXPECT_EQ(scene.controller().textTime2->text, b.timeUp);
    Character::humanAloneInLevelCount = 0;
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguage, LevelBanners,
    ::testing::Values(Banners{"en", "Ready!", "\nStage\nClear!", "\nTime's\nup!"},
                      Banners{"fr", "Prêt\u202f!", "\nMission\naccomplie\u202f!", "\nTemps\nécoulé\u202f!"},
                      Banners{"de", "Bereit?", "\nLevel\ngeschafft!", "\nDie Zeit\nist um!"},
                      Banners{"es", "¡Prepárate!", "\n¡Nivel\nsuperado!", "\n¡Se acabó\nel tiempo!"},
                      Banners{"pt", "Prepare-se!", "\nFase\nconcluída!", "\nAcabou\no tempo!"}),
    [](const ::testing::TestParamInfo<Banners>& info) { return std::string(info.param.language); });

// What the clock shows, read off the level as it plays in each language: at its zero the
// time-up words replace "0" while play goes on, at its end the time-up words again, and on a
// clear the stage-clear words; each language its own, none the English ones but English.
TEST(LevelTexts, TheClockShowsTheWordsOfItsLanguageAtZeroAtTheEndAndOnAClear)
{
    using common::Language;
    const struct {
        const char* code;
        Language language;
    } cases[] = {{"en", Language::English}, {"fr", Language::French}, {"de", Language::German},
                 {"es", Language::Spanish}, {"pt", Language::Portuguese}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Compared below with whether the text equals the English words. That fails both when a
        // language falls back to English and when English shows something else.
        const bool english = c.language == Language::English;
        {
            LevelScene scene(SMALL_MAP);
            host::Input::state().language = c.code;
            playing(scene, 1.5f);
            const std::string& text = scene.controller().textTime2->text;
            while (scene.controller().scoreTimeInSec > 0) scene.frames(1);
            // The loop above stops as soon as the clock is at or under zero; one more frame lets
            // the text follow.
            scene.frames(1);
            EXPECT_EQ(text, level::texts::TIME_UP.in(c.language));
            EXPECT_EQ(text == level::texts::TIME_UP.in(Language::English), english);
            scene.seconds(0.5);
            EXPECT_EQ(LevelController::gameState, GameState::Playing) << "play goes on at zero";
            EXPECT_EQ(text, level::texts::TIME_UP.in(c.language));
            // Play ends about a second after zero. The cap of 120 frames keeps the loop finite,
            // and the state check after it reports a level that never ended.
            for (int i = 0; i < 120 && LevelController::gameState == GameState::Playing; ++i) scene.frames(1);
            EXPECT_EQ(LevelController::gameState, GameState::waitDebriefStart);
            EXPECT_EQ(text, level::texts::TIME_UP.in(c.language));
            EXPECT_EQ(text == level::texts::TIME_UP.in(Language::English), english);
            Character::humanAloneInLevelCount = 0;
        }
        {
            LevelScene scene(SMALL_MAP);
            host::Input::state().language = c.code;
            scene.frames(1);
            scene.seconds(2.05);
            ASSERT_EQ(LevelController::gameState, GameState::waitDebriefStart);
            const std::string& text = scene.controller().textTime2->text;
            EXPECT_EQ(text, level::texts::STAGE_CLEAR.in(c.language));
            EXPECT_EQ(text == level::texts::STAGE_CLEAR.in(Language::English), english);
        }
    }
}

// The engine's hum follows the thrust's target at ten volume units a second, up and down,
// stopping on it.
TEST(LevelSound, TheEngineHumFollowsTheThrustTarget)
{
    LevelScene scene(SMALL_MAP);
    playing(scene, 60);
    scene.frames(10);
    const host::audio::Source& hum = *scene.controller().audioEngine;
    EXPECT_FLOAT_EQ(hum.volume(), 0); // no touch: no hum
    LevelController::targetEngineCurve = 1; // the fluid then lowers it by a frame's time a frame
    scene.frames(3);
    // Three frames at ten units a second give 0.5, still under the target, so the hum is climbing
    // at its full rate.
    EXPECT_NEAR(hum.volume(), 3 * 10.0f / 60, 1e-4f);
    scene.frames(12);
    EXPECT_NEAR(hum.volume(), LevelController::targetEngineCurve, 1e-4f); // caught up: it follows
    // After 15 frames the target itself has sunk from 1 to about 1 - 15/60 = 0.75, and the hum has
    // settled on it rather than on 1.
    EXPECT_GT(hum.volume(), 0.7f);
    const float from = hum.volume();
    LevelController::targetEngineCurve = 0;
    scene.frames(1);
    EXPECT_NEAR(hum.volume(), from - 10.0f / 60, 1e-4f);
    // Ten frames could take off 1.67, far more than is left, so this also checks that the volume
    // stops at 0.
    scene.frames(10);
    EXPECT_FLOAT_EQ(hum.volume(), 0);
    Character::humanAloneInLevelCount = 0;
}

// The level's light takes the colour of its record: warmer as the levels go on.
TEST(LevelScene, TheLightTakesTheColourOfTheLevelsRecord)
{
    const struct {
        int level;
        host::Color light; // LightR, LightG, LightB of its record in Profil.xml
    } cases[] = {{2, {1.0f, 0.935f, 0.84f, 1}}, {9, {1.0f, 0.76f, 0.56f, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScene scene(SMALL_MAP, c.level);
        scene.frames(1);
        host::GameObject* light = scene.runtime.world().find("LevelDirectionalLight");
        ASSERT_TRUE(light && light->getComponent<host::Light>());
        const host::Color shown = light->getComponent<host::Light>()->color;
        EXPECT_FLOAT_EQ(shown.r, c.light.r);
        EXPECT_FLOAT_EQ(shown.g, c.light.g);
        EXPECT_FLOAT_EQ(shown.b, c.light.b);
    }
}

// Once the level has ended the ship grows to one and a half times its size, closing a
// frame's share of the gap every frame.
TEST(LevelStates, AfterTheEndTheShipGrowsToOneAndAHalf)
{
    LevelScene scene(SMALL_MAP);
    scene.frames(1);
    while (LevelController::gameState != GameState::waitDebriefStart) scene.frames(1);
    // Reads the scale afresh at each call, so the loop below compares the size after every frame.
    const auto scale = [&scene] { return scene.controller().pl->transform().localScale(); };
    float s = scale().x;
    // The frame that ends the level may already have grown the ship once: 1 + 0.5/60 is about
    // 1.008.
    EXPECT_LT(s, 1.01f);
    for (int i = 0; i < 180; ++i) {
        scene.frames(1);
        const float next = s + (1.5f - s) / 60;
        EXPECT_NEAR(scale().x, next, 1e-4f) << i;
        EXPECT_FLOAT_EQ(scale().y, scale().x);
        // The next step is predicted from the measured size, not from the last prediction, so
        // small rounding errors do not add up over the 180 frames.
        s = scale().x;
    }
    // After 180 frames the gap of 0.5 has shrunk to 0.5 x (59/60)^180, about 0.024, which leaves
    // the ship near 1.476.
    EXPECT_GT(s, 1.45f);
}

} // namespace
