// The ghost of a best clear: kept when a clear sets a best score, flown on the next play of the
// level with that pilot, hidden by the pause panel's switch, and left alone when damaged.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "data/ghost_path.hpp"
#include "host/core/log.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/interface.hpp"
#include "level/ghost_ship.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"

namespace {

// Plays a level with one human and checks how a ghost path is recorded, stored, drawn, hidden and
// refused. GhostLevel joins a scene to a headless display, hovering builds a path whose place is
// known beforehand, and storeGhost puts it in the preferences. A stored ghost goes in after the
// scene is built and before its first frame; the tests then run that frame, set the human count to
// 1 to hold the level open, and enter play. Setting the count back to 0 clears the level, which is
// how a recorded path comes about.
const std::vector<std::string> MAP{
    ".........",
    "..H......",
    "..###....",
    ".........",
    "....S....",
    "ggggggggg",
};

// A scene drawn headless, into play.
struct GhostLevel {
    LevelScene scene{MAP};
    // Declared after the scene, so it is destroyed first, while the runtime it was installed in
    // still exists.
    std::unique_ptr<host::Display> display = host::Display::headless();
    GhostLevel()
    {
        display->install(scene.runtime);
        host::showInterface(*display, scene.runtime);
    }
    ~GhostLevel()
    {
        // Both values are process-wide and would otherwise reach the next test's level.
        Character::humanAloneInLevelCount = 0;
        host::Time::setTimeScale(1);
    }
    void intoPlay()
    {
        // Unlike a full start, this only waits: the caller has already run the first frame and set
        // the human count, without which the level could clear.
        for (int i = 0; i < 600 && LevelController::gameState != GameState::Playing; ++i) scene.frames(1);
        ASSERT_EQ(LevelController::gameState, GameState::Playing);
    }
    GhostShip& ghost() { return *scene.controller().ghost; }
};

// A path that hovers at one point, a little right of and above the ship's start.
data::GhostPath hovering(host::Vec2 at, int level = LevelScene::LEVEL, int pilot = 1)
{
    data::GhostPath p;
    p.level = level;
    p.pilot = pilot;
    for (int i = 0; i < 60; ++i) p.samples.push_back({at.x, at.y, 0, 3});
    return p;
}

// The key is made from the arguments and not from the level and pilot inside p, so the two can be
// made to disagree.
void storeGhost(const data::GhostPath& p, int level = LevelScene::LEVEL, int pilot = 1)
{
    host::prefs().setBytes(data::keys::ghost(level, pilot), p.bytes());
}

// The summed difference of two pictures over a square around a screen point.
long difference(const host::Texture& a, const host::Texture& b, host::Vec2 screen, int half = 8)
{
    long sum = 0;
    const int cx = static_cast<int>(screen.x), cy = static_cast<int>(screen.y); // both from the bottom-left
    // With half at 8 the square is 17 by 17, or 289 pixels.
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            // Points off the picture are skipped, so a square at the edge adds up fewer pixels.
            // Only a's size is tested, so b must be at least as large.
            if (x < 0 || y < 0 || x >= a.width() || y >= a.height()) continue;
            const host::Rgba8 &p = a.at(x, y), &q = b.at(x, y);
            // Alpha is left out; only visible colour counts.
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum;
}

TEST(Ghost, AClearLeavesItsPathAndTheDebriefKeepsItAsTheGhostOfANewBest)
{
    GhostLevel g;
    g.scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    g.intoPlay();
    // The stretch of play that gets recorded; the sample count below is checked against these
    // three seconds.
    g.scene.seconds(3);
    Character::humanAloneInLevelCount = 0; // the last one rescued: clear
    for (int i = 0; i < 2000 && LevelController::gameState != GameState::None; ++i) g.scene.frames(1);
    const auto pending = host::prefs().getBytes(data::keys::ghostOfLastClear);
    ASSERT_TRUE(pending);
    const data::GhostPath::Read read = data::GhostPath::read(*pending);
    ASSERT_TRUE(read.path) << read.error;
    EXPECT_EQ(read.path->level, LevelScene::LEVEL);
    EXPECT_EQ(read.path->pilot, 1);
    // Two samples either way allow for the frames around the start and the end of play.
    EXPECT_NEAR(static_cast<double>(read.path->samples.size()), 3 * data::GhostPath::SAMPLES_PER_SECOND, 2);
    // The first score of the level is a best: the debrief makes the path the level's ghost.
    for (int i = 0; i < 60 * 40 && !host::prefs().hasKey(data::keys::ghost(LevelScene::LEVEL, 1)); ++i) g.scene.frames(1);
    // The very bytes read after the clear must turn up under the level's key, and the pending key
    // must be gone, so the path is moved and not recorded afresh.
    EXPECT_EQ(host::prefs().getBytes(data::keys::ghost(LevelScene::LEVEL, 1)), pending);
    EXPECT_FALSE(host::prefs().hasKey(data::keys::ghostOfLastClear));
}

TEST(Ghost, AScoreBelowTheBestKeepsTheGhostThereWas)
{
    GhostLevel g;
    storeGhost(hovering({0, 0}));
    host::prefs().setInt(data::keys::scoreTotal(LevelScene::LEVEL), 100000);
    g.scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    g.intoPlay();
    g.scene.seconds(1);
    Character::humanAloneInLevelCount = 0;
    for (int i = 0; i < 60 * 40 && host::prefs().hasKey(data::keys::ghostOfLastClear) == (LevelController::gameState != GameState::None); ++i)
        g.scene.frames(1);
    for (int i = 0; i < 60 * 40 && host::prefs().hasKey(data::keys::ghostOfLastClear); ++i) g.scene.frames(1);
    ASSERT_FALSE(host::prefs().hasKey(data::keys::ghostOfLastClear)) << "the debrief has looked at it";
    // hovering gives the same bytes for the same point, so the expected value can be built again
    // here.
    EXPECT_EQ(host::prefs().getBytes(data::keys::ghost(LevelScene::LEVEL, 1)), hovering({0, 0}).bytes());
}

TEST(Ghost, IsDrawnWhereItsPathSaysBehindTheCharactersAndTouchesNothingAndItsSwitchHidesIt)
{
    host::Vec2 at;
    {
        // This scene only tells where the ship starts, and it is closed before the one under test
        // is built.
        GhostLevel first;
        first.scene.frames(1);
        const host::Vec2 ship = first.scene.controller().pl->transform().position().xy();
        // Rounding here lets the position be compared exactly later: a ship at x 12.4 gives 52,
        // which storing in whole units does not change.
        at = {std::round(ship.x) + 40, std::round(ship.y) + 30}; // a ghost keeps whole units
    }
    GhostLevel g;
    storeGhost(hovering(at));
    g.scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    g.intoPlay();
    g.scene.seconds(1);
    ASSERT_TRUE(g.ghost().shown());
    host::GameObject& ghost = g.ghost().gameObject();
    EXPECT_EQ(ghost.transform().position().xy(), at);
    EXPECT_EQ(ghost.getComponent<host::physics::Collider2D>(), nullptr);
    EXPECT_EQ(ghost.getComponent<host::physics::Rigidbody2D>(), nullptr);
    const auto* ghostImage = ghost.getComponent<host::SpriteRenderer>();
    EXPECT_LT(ghostImage->color.a, 1.0f) << "translucent";
    for (const auto& o : g.scene.runtime.world().objects()) {
        // Objects without a Character give null and are passed over; the image may sit on a child,
        // so the children are searched too.
        auto* sr = o->getComponent<Character>() ? o->getComponentInChildren<host::SpriteRenderer>() : nullptr;
        if (sr) {
            // The lower sorting order is drawn first, which puts the ghost behind.
            EXPECT_LT(ghostImage->sortingOrder, sr->sortingOrder);
        }
    }

    const host::Vec2 screen = host::Camera::main()->worldToScreenPoint({at.x, at.y, 0});
    // A control point 80 units left of the ghost and 90 above it, where the switch should change
    // nothing.
    const host::Vec2 elsewhere = host::Camera::main()->worldToScreenPoint({at.x - 80, at.y + 90, 0});
    ASSERT_TRUE(g.display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-ghost" / "ghost.png"));
    // Taken before the switch is pressed. Just one frame separates the two pictures, so little
    // besides the ghost can differ.
    const host::Texture withGhost = g.display->target().capture();
    g.ghost().switchButton();
    g.scene.frames(1);
    EXPECT_FALSE(g.ghost().shown());
    EXPECT_EQ(host::prefs().getInt(data::keys::ghostHidden), 1);
    const host::Texture without = g.display->target().capture();
    // 400 over 289 pixels is under two steps of colour per pixel, low enough for a translucent
    // image to pass.
    EXPECT_GT(difference(withGhost, without, screen), 400) << "the ghost's pixels are where its path says";
    // Not zero, since the frame in between may change the picture slightly.
    EXPECT_LT(difference(withGhost, without, elsewhere), 50) << "and nowhere else";
}

TEST(Ghost, StaysHiddenOnTheNextPlayOnceItsSwitchHidItAndEndsWithItsPath)
{
    host::Vec2 at{0, 0};
    {
        GhostLevel g;
        storeGhost(hovering(at));
        // Set before the first frame, as if an earlier play had left the switch off.
        host::prefs().setInt(data::keys::ghostHidden, 1);
        g.scene.frames(1);
        Character::humanAloneInLevelCount = 1;
        g.intoPlay();
        g.scene.seconds(1);
        // One second in, the path is far from its end, so only the switch can be hiding the ghost.
        EXPECT_FALSE(g.ghost().shown());
        g.ghost().switchButton();
        g.scene.frames(1);
        EXPECT_TRUE(g.ghost().shown());
        // One second of play has gone by already, so these twelve take the play to about thirteen,
        // beyond the path's last sample.
        g.scene.seconds(12); // past its twelve seconds
        EXPECT_FALSE(g.ghost().shown());
    }
}

TEST(Ghost, OnlyTheGhostOfThisLevelAndPilotFliesAndADamagedOneIsSaidOnceAndLeft)
{
    // A refused ghost must give its reason, while a ghost under another pilot's key is not looked
    // at and gives no error. Levels are counted from 0 in the data and from 1 in the message, so
    // the path made for level 7 is reported as level 8; the pilot's number is the same in both.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int storedPilot;
        const char* said; // empty: no error line
    } cases[] = {
        {"damaged", {'S', 'K', 'Y', 'G', 'H', 'O', 'S', 'T', 1}, 1, "is not flown: cut short in its header"},
        {"another file", {'G', 'I', 'F', '8', '9', 'a'}, 1, "is not flown: not a Skyvale ghost"},
        {"another level's under this key", hovering({0, 0}, 7).bytes(), 1, "it is one of level 8 with pilot 1"},
        {"another pilot's ghost only", hovering({0, 0}, LevelScene::LEVEL, 2).bytes(), 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the level, so that errors logged while it is being built are caught too.
        host::LogCapture log;
        GhostLevel g;
        host::prefs().setBytes(data::keys::ghost(LevelScene::LEVEL, c.storedPilot), c.bytes);
        g.scene.frames(1);
        Character::humanAloneInLevelCount = 1;
        g.intoPlay();
        g.scene.seconds(1);
        EXPECT_FALSE(g.ghost().shown());
        int errors = 0;
        for (const auto& line : log.lines()) errors += line.error() ? 1 : 0;
        // The count is taken after a full second of frames, so an error repeated on every frame
        // would fail here. *c.said is the text's first character, which is zero when the text is
        // empty.
        EXPECT_EQ(errors, *c.said ? 1 : 0);
        if (*c.said) {
            EXPECT_TRUE(log.containsError(c.said));
        }
    }
}

TEST(Ghost, AFileGhostFliesOnItsOwnLevelAndAClearWritesTheRunsGhostToTheGhostFile)
{
    // The process id keeps test runs going on at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("skyvale-ghost-" + std::to_string(::getpid()) + ".ghost");
    // Both statics are set before the scene is built, and the preferences get no ghost, so the one
    // that flies can only be this.
    GhostShip::fromFile = hovering({10, 10});
    LevelController::ghostFile = file.string();
    {
        GhostLevel g;
        g.scene.frames(1);
        Character::humanAloneInLevelCount = 1;
        g.intoPlay();
        g.scene.seconds(1);
        EXPECT_TRUE(g.ghost().shown()) << "no ghost stored: the file's flies";
        Character::humanAloneInLevelCount = 0;
        for (int i = 0; i < 2000 && LevelController::gameState != GameState::None; ++i) g.scene.frames(1);
    }
    // Cleared before the assertions below, so that a failure cannot leave the file's ghost flying
    // in later tests.
    GhostShip::fromFile.reset();
    LevelController::ghostFile.clear();
    std::ifstream in(file, std::ios::binary);
    // The empty braces become a default-built iterator, which stands for the end of the stream, so
    // the whole file is read.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const data::GhostPath::Read read = data::GhostPath::read(bytes);
    ASSERT_TRUE(read.path) << read.error;
    EXPECT_EQ(read.path->level, LevelScene::LEVEL);
    std::filesystem::remove(file);
}

} // namespace
