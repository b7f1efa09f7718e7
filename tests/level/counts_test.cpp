// The counts on the level's screen follow the play: a pick-up lowers the humans waiting and
// raises those on board; the kinds a level does not hold take no room; a kind done turns green.
#include <gtest/gtest.h>

#include "host/physics/body.hpp"
#include "host/render/display.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/text.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"

namespace {

std::string shown(host::World& w, const char* slot)
{
    host::GameObject* o = w.find(slot);
    if (!o || !o->activeInHierarchy()) return "(hidden)";
    return o->findChild("number")->getComponent<host::Text>()->text;
}

TEST(LevelCounts, APickUpLowersTheWaitingAndRaisesTheOnBoardCount)
{
    LevelScene scene({
        ".........",
        "...H...H.",
        "..####.##",
        ".........",
        ".........",
        ".Z.......",
        "###......",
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
    host::World& w = scene.runtime.world();
    EXPECT_EQ(shown(w, "countWaiting"), "2");
    EXPECT_EQ(shown(w, "countOnBoard"), "0/3"); // a seat for each human and zombie
    EXPECT_EQ(shown(w, "countZombies"), "1");
    EXPECT_EQ(shown(w, "countAnimals"), "(hidden)");
    EXPECT_EQ(shown(w, "countScrews"), "(hidden)");

    Character* human = nullptr;
    for (const auto& o : w.objects())
        if (auto* h = o->getComponent<Character>(); h && !h->isZ && !human) human = h;
    ASSERT_NE(human, nullptr);
    LevelController& e = scene.controller();
    const host::Vec3 at = human->transform().position() + host::Vec3{0, 4, 0};
    for (int i = 0; i < 30 && Character::humanCatchUpCount == 0; ++i) {
        e.pl->transform().setPosition(at);
        e.pl->getComponent<host::physics::Rigidbody2D>()->setVelocity({0, 0});
        scene.frames(1);
    }
    ASSERT_EQ(Character::humanCatchUpCount, 1);
    scene.frames(1);
    EXPECT_EQ(shown(w, "countWaiting"), "1");
    EXPECT_EQ(shown(w, "countOnBoard"), "1/3");
    const host::Color white = w.find("countWaiting")->findChild("number")->getComponent<host::Text>()->color;
    EXPECT_EQ(white.r, 1);
    EXPECT_EQ(white.b, 1);
}

} // namespace
