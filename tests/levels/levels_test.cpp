#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "level/map_scan.hpp"
#include "population/character.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr int LEVELS = 30;

std::string mapName(int n) { return "piskelLevelsPNG/Level" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

level::PixelMap committedMap(int n)
{
    level::PixelMap m;
    auto t = host::loadTexture(mapName(n));
    if (!t) return m;
    m.width = t->width();
    m.height = t->height();
    for (int r = 0; r < m.height; ++r)
        for (int c = 0; c < m.width; ++c) {
            const host::Rgba8& p = t->at(c, r);
            m.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    return m;
}

struct Assets : ::testing::Test {
    Assets() { host::resources().setRoots({SKYVALE_ASSETS_DIR}); }
};

// Every colour of the map table shows up in some level: each thing a map can place, both
// kinds of ground, and the three colours that place nothing. No level holds another colour.
TEST_F(Assets, EveryColourKeyOfTheMapTableIsUsedBySomeLevel)
{
    std::set<level::Placed> placed;
    std::set<std::string> keys;
    bool plain = false, shaped = false;
    for (int n = 0; n < LEVELS; ++n) {
        level::PixelMap m = committedMap(n);
        ASSERT_GT(m.width, 0) << mapName(n);
        for (const level::Rgba& p : m.pixels)
            if (auto key = level::colourKey(p)) keys.insert(*key);
        int ships = 0;
        for (const level::MapEvent& e : level::scanMap(m, [] { return 0; }, false)) {
            EXPECT_NE(e.kind, level::MapEvent::Kind::Unknown) << mapName(n) << " " << e.key;
            if (e.kind != level::MapEvent::Kind::Place) continue;
            placed.insert(e.what);
            ships += e.what == level::Placed::Ship;
            if (e.what == level::Placed::Ground) (e.joinsRun ? plain : shaped) = true;
        }
        EXPECT_EQ(ships, 1) << mapName(n);
    }
    for (level::Placed what = level::Placed::Ground; what <= level::Placed::Ship;
         what = static_cast<level::Placed>(static_cast<int>(what) + 1))
        EXPECT_TRUE(placed.count(what)) << "no level places kind " << static_cast<int>(what);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(shaped);
    for (const char* nothing : {"#848484", "#FF00C2", "#FF0051"}) EXPECT_TRUE(keys.count(nothing)) << nothing;
}

// A level of the game built headless from its committed map and catalogue, with a camera
// that sees the whole valley so that no character waits off screen.
struct BuiltLevel {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    std::unique_ptr<host::Display> display = host::Display::headless();
    host::LogCapture log;

    explicit BuiltLevel(int level)
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        host::Input::state() = {};
        display->install(runtime);
        scenes::registerScenes(runtime.scenes());
        runtime.scenes().load("Skyvale2.0");
        runtime.frame(1.0 / 60);
        if (host::Camera* cam = host::Camera::main()) cam->orthographicSize = WHOLE_VALLEY;
    }
    void seconds(double s)
    {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) runtime.frame(1.0 / 60);
    }
    static constexpr float WHOLE_VALLEY = 1000;
};

bool standing(CharacterState s)
{
    using S = CharacterState;
    for (S ok : {S::Run, S::RunScream, S::Help, S::ZRevival, S::ZDeath, S::ZHelp, S::ZRun, S::ZWalk})
        if (s == ok) return true;
    return false;
}

struct EveryLevel : ::testing::TestWithParam<int> {};

// Built from its map, the level is in play with a ship, its people and coins; every character
// has landed on a ledge or a rock and is walking, and nobody was lost or bitten before the
// player could move.
TEST_P(EveryLevel, BuildsAndItsCharactersStandOnLedges)
{
    BuiltLevel level(GetParam());
    level.seconds(4);
    LevelController* e = level.runtime.world().findComponent<LevelController>();
    ASSERT_TRUE(e);
    for (const auto& line : level.log.lines()) EXPECT_FALSE(line.error()) << line.text;
    EXPECT_FALSE(level.log.contains("UNKNOWN"));
    EXPECT_FALSE(level.log.contains("PB INITIALIZATION"));
    EXPECT_EQ(LevelController::gameState, GameState::Playing);
    ASSERT_TRUE(e->pl);
    EXPECT_GT(e->humanCount, 0);
    EXPECT_EQ(Character::humanAloneInLevelCount, e->humanCount);
    EXPECT_EQ(Character::animalAloneInLevelCount, e->animalCount);
    EXPECT_EQ(Character::humanSquashCount, 0);
    EXPECT_EQ(Character::humanZombifiedCount, 0);
    EXPECT_EQ(e->hitCount, 0);
    if (e->animalCount + e->zombieCount > 0) {
        EXPECT_TRUE(e->tHookInLevel) << "animals or zombies and no hook";
    }
    int characters = 0;
    for (const auto& o : level.runtime.world().objects())
        if (const Character* h = o->getComponent<Character>()) {
            ++characters;
            EXPECT_TRUE(standing(h->characterState)) << "status " << static_cast<int>(h->characterState) << " at "
                                               << o->transform().position().x << ", " << o->transform().position().y;
        }
    EXPECT_EQ(characters, e->humanCount + e->zombieCount + e->animalCount);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, LEVELS));

} // namespace
