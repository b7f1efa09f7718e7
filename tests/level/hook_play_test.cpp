#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/layers.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/display.hpp"
#include "host/ui/interface.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"
#include "population/coin.hpp"
#include "population/points_popup.hpp"
#include "host/core/time.hpp"
#include "ship/ship_hook.hpp"
#include "ship/ship.hpp"

namespace {

using host::Vec3;
using host::physics::Rigidbody2D;
using S = CharacterState;

// The real level with a hook on the ground, a coin in the air under a ledge and one of each
// character.
struct HookPlay : ::testing::Test {
    LevelScene scene{{
        ".............",
        "......#######",
        "S.........o..",
        ".............",
        "..k..A..Z..H.",
        "#############",
        "ggggggggggggg",
    }};
    std::unique_ptr<host::Display> display = host::Display::headless();

    HookPlay()
    {
        display->install(scene.runtime);
        host::showInterface(*display, scene.runtime);
        scene.seconds(2.5);
    }

    Ship& ship() { return *scene.controller().pl->getComponent<Ship>(); }
    Rigidbody2D& shipBody() { return *scene.controller().pl->getComponent<Rigidbody2D>(); }
    template <class T>
    T* find(bool (*which)(const T&))
    {
        for (const auto& o : scene.runtime.world().objects())
            if (auto* c = o->getComponent<T>(); c && which(*c)) return c;
        return nullptr;
    }
    // Holds the ship above `at` and the head's catch on it, frame by frame, until `done`.
    template <class Done>
    void strike(const host::GameObject& target, Done done)
    {
        auto& head = *ship().GOHooker->getComponent<Rigidbody2D>();
        for (int i = 0; i < 30 && !done(); ++i) {
            const Vec3 at = target.transform().position();
            shipBody().setPosition({at.x, at.y + 25});
            shipBody().setVelocity({});
            head.setPosition({at.x, at.y + 4.5f});
            scene.frames(1);
        }
    }
    // The top of the ledge's row: the highest ground piece.
    float ledgeY()
    {
        float top = -1e9f;
        for (const auto& o : scene.runtime.world().objects())
            if (o->layer() == layers::GROUND) top = std::max(top, o->transform().position().y);
        return top;
    }
    // Every human is exactly one of waiting, on board, killed, zombified.
    static void expectEveryHumanCounted(int humans)
    {
        EXPECT_EQ(Character::humanAloneInLevelCount + Character::humanCatchUpCount + Character::humanSquashCount +
                      Character::humanZombifiedCount,
                  humans);
    }
};

TEST_F(HookPlay, TheCollectedHookTakesACoinGrabsTheAnimalSquashesTheZombieKillsTheWalkerAndTheLevelClears)
{
    ASSERT_EQ(LevelController::gameState, GameState::Playing);
    host::GameObject* lying = scene.controller().tHookInLevel.get();
    ASSERT_NE(lying, nullptr);
    EXPECT_FALSE(ship().GOWholeHook->activeSelf());
    for (int i = 0; i < 30 && !ship().GOWholeHook->activeSelf(); ++i) {
        shipBody().setPosition(lying->transform().position().xy() + host::Vec2{0, 4});
        shipBody().setVelocity({});
        scene.frames(1);
    }
    ASSERT_TRUE(ship().GOWholeHook->activeSelf());
    EXPECT_EQ(ship().GOHookInLevel, lying);
    EXPECT_FALSE(lying->activeSelf());

    // the coin: taken by the head, the ship blinks
    Coin* gold = find<Coin>([](const Coin&) { return true; });
    ASSERT_NE(gold, nullptr);
    Ship::isScooping = false;
    strike(gold->gameObject(), [] { return Coin::goldCatchCount == 1; });
    EXPECT_EQ(Coin::goldCatchCount, 1);
    EXPECT_TRUE(Ship::isScooping);
    EXPECT_GT(ship().lapsBlink, 0);

    Character* animal = find<Character>([](const Character& h) { return h.isAnimal; });
    Character* zombie = find<Character>([](const Character& h) { return h.isZ; });
    Character* human = find<Character>([](const Character& h) { return !h.isAnimal && !h.isZ; });
    ASSERT_TRUE(animal && zombie && human);

    strike(animal->gameObject(), [&] { return animal->characterState == S::ACatchUp; });
    EXPECT_EQ(animal->characterState, S::ACatchUp);
    EXPECT_EQ(Character::animalCatchUpCount, 1);
    EXPECT_EQ(animal->gameObject().parent(), ship().GOHooker);
    EXPECT_TRUE(ship().GOHooker->getComponent<ShipHook>()->grabbing);

    // a picture of the hook in flight with its catch
    for (int i = 0; i < 90; ++i) {
        shipBody().setPosition({-20, 10});
        shipBody().setVelocity({});
        scene.frames(1);
    }
    EXPECT_TRUE(display->saveScreenshot(std::filesystem::path(SKYVALE_BINARY_DIR) / "test-level" / "hook.png"));
    EXPECT_EQ(animal->gameObject().parent(), ship().GOHooker);

    // the zombie is struck once it walks again after its first landing
    for (int i = 0; i < 600 && zombie->characterState != S::ZWalk && zombie->characterState != S::ZRun; ++i) scene.frames(1);
    ASSERT_TRUE(zombie->characterState == S::ZWalk || zombie->characterState == S::ZRun) << static_cast<int>(zombie->characterState);
    strike(zombie->gameObject(), [&] { return zombie->characterState == S::ZDeath; });
    EXPECT_EQ(zombie->characterState, S::ZDeath);
    // counted once its death is played out
    for (int i = 0; i < 300 && Character::humanZombieSquashCount == 0; ++i) scene.frames(1);
    EXPECT_EQ(Character::humanZombieSquashCount, 1);

    ASSERT_TRUE(human->characterState == S::Help || human->characterState == S::Run || human->characterState == S::RunScream)
        << static_cast<int>(human->characterState);
    const float timeBefore = scene.controller().scoreTimeInSec;
    const double clockBefore = host::Time::time();
    strike(human->gameObject(), [&] { return human->characterState == S::Death; });
    EXPECT_EQ(human->characterState, S::Death);
    scene.frames(2);
    // the timer loses the 5 seconds of penalty on top of the time gone by, and says so
    const double gone = host::Time::time() - clockBefore;
    EXPECT_NEAR(timeBefore - scene.controller().scoreTimeInSec, 5 + gone, 0.05);
    EXPECT_NE(find<PointsPopup>([](const PointsPopup& p) { return p.isTime && p.value == -5; }), nullptr);
    expectEveryHumanCounted(1);

    // nobody waits, the coin and the zombie are dealt with: stage clear, and the head takes no more
    scene.seconds(0.5);
    EXPECT_TRUE(levelEnded(LevelController::gameState)) << stateName(LevelController::gameState);
    EXPECT_FALSE(ship().GOHooker->getComponent<host::physics::CircleCollider2D>()->enabled());
    // the ship flies off with its hook and catch, its chain passing the ledge above it, and the
    // level scene gives way to the debrief
    const float ledgeTop = ledgeY();
    scene.seconds(3);
    EXPECT_GT(ship().GOHooker->transform().position().y, ledgeTop);
    for (int i = 0; i < 900 && LevelController::gameState != GameState::None; ++i) scene.frames(1);
    EXPECT_EQ(LevelController::gameState, GameState::None);
}

} // namespace
