/*
 * Checks what happens when something touches a coin: which counter rises, whether the ship blinks,
 * which pop-up appears and when the object goes away. The scene supplies bodies on chosen layers,
 * and stepping frames lets the physics report the touch. Most tests run once for gold and once for
 * silver, while a second table tries one layer after another. The counters are static, so they are
 * read through pointers and stay readable after the coin is destroyed.
 */
#include <gtest/gtest.h>

#include "host/audio/source.hpp"
#include "host/render/sprite_renderer.hpp"
#include "population_scene.hpp"

namespace {

using host::Vec2;
using host::Vec3;

constexpr Vec3 COIN_AT{6, -7};
// Same x as the coin but 67 units higher, so the ship's 10 x 10 body cannot touch the coin and the
// hook head alone takes it.
constexpr Vec2 FAR_ABOVE{6, 60};

struct CoinCase {
    const char* name;
    // A function and not a reference, so the template is fetched when `c` is initialised, after
    // the base scene has set the asset roots.
    const host::Template& (*objectTemplate)();
    std::int32_t* counter;
    std::int32_t* other;
};

const CoinCase KINDS[] = {
    {"Gold", []() -> const host::Template& { return scenes::populationTemplates().CoinGold; }, &Coin::goldCatchCount, &Coin::silverCatchCount},
    {"Silver", []() -> const host::Template& { return scenes::populationTemplates().CoinSilver; }, &Coin::silverCatchCount, &Coin::goldCatchCount},
};

struct TakingACoin : PopulationScene, ::testing::WithParamInterface<CoinCase> {
    Coin& c = place<Coin>(GetParam().objectTemplate(), COIN_AT);
};

TEST_P(TakingACoin, ByTheShipCountsItsKindBlinksTheShipAndShowsTheGoldCoinScoreTruncated)
{
    // Truncated, 2.7 shows as 2, where rounding would give 3. The scene's destructor puts the
    // score back to 1 for later tests.
    LevelController::SCORE_GOLDCOIN = 2.7f;
    Ship& s = ship(COIN_AT.xy());
    frames(1);

    EXPECT_EQ(*GetParam().counter, 1);
    EXPECT_EQ(*GetParam().other, 0);
    EXPECT_TRUE(c.catchAlready);
    EXPECT_TRUE(Ship::isScooping);
    EXPECT_FLOAT_EQ(s.lapsBlink, Ship::TIMELAPSBLINKSCOOP);
    EXPECT_FLOAT_EQ(s.lapsBlinkSpeed, Ship::TIMELAPSBLINKSCOOPSPEED);
    EXPECT_TRUE(c.audioBlip->isPlaying());
    // The object has to outlive the touch while its sound plays, so it is hidden and its collider
    // switched off instead.
    EXPECT_FALSE(c.gameObject().getComponent<host::SpriteRenderer>()->enabled());
    EXPECT_FALSE(c.gameObject().getComponent<host::physics::CapsuleCollider2D>()->enabled());

    frames(1);
    const auto shown = popUps();
    // An assertion that stops the test, because the lines below index the first element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->value, 2);
    EXPECT_FALSE(shown[0]->isTime);
    EXPECT_EQ(shown[0]->transform().position(), COIN_AT);
}

TEST_P(TakingACoin, ByTheShipAndTheHookHeadInOneStepCountsItOnce)
{
    Ship& s = ship(COIN_AT.xy());
    // Both bodies overlap the coin in the same step, so it is touched twice before it can go away;
    // the second touch must add neither a count nor a pop-up.
    hookHead(s, COIN_AT.xy());
    frames(2);
    EXPECT_EQ(*GetParam().counter, 1);
    EXPECT_EQ(popUps().size(), 1u);
}

TEST_P(TakingACoin, ByTheHookHeadMakesTheShipTwoLevelsAboveBlink)
{
    Ship& s = ship(FAR_ABOVE);
    hookHead(s, COIN_AT.xy());
    frames(1);
    EXPECT_EQ(*GetParam().counter, 1);
    EXPECT_TRUE(Ship::isScooping);
    EXPECT_FLOAT_EQ(s.lapsBlink, Ship::TIMELAPSBLINKSCOOP);
}

TEST_P(TakingACoin, ByAnythingElseTakesItWithoutABlink)
{
    body(COIN_AT.xy(), layers::HOOK_HEAD); // a head with no ship above it
    frames(1);
    EXPECT_EQ(*GetParam().counter, 1);
    EXPECT_FALSE(Ship::isScooping);
}

TEST_P(TakingACoin, KeepsItsObjectUntilTheBlipHasPlayedThenDestroysIt)
{
    ship(COIN_AT.xy());
    // The reference turns false once the object is destroyed, so the test can ask about the coin
    // without touching it.
    host::Ref<host::GameObject> kept(&c.gameObject());
    host::audio::Source& blip = *c.audioBlip;
    frames(1);
    int playing = 0;
    // The limit of 100 frames ends the loop even if the sound never stops.
    while (blip.isPlaying() && playing < 100) {
        ASSERT_TRUE(kept) << "gone while its sound plays";
        frames(1);
        ++playing;
    }
    // Two steps of slack allow for the frame run before counting began and for the sound ending
    // partway through a frame.
    EXPECT_GE(playing * STEP, blip.clip()->duration() - 2 * STEP);
    frames(2);
    EXPECT_FALSE(kept);
    EXPECT_EQ(*GetParam().counter, 1);
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TakingACoin, ::testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the ship and the hook head meet a coin's layer.
struct WhatTouchesACoin : PopulationScene, ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(WhatTouchesACoin, OnlyTheShipAndTheHookHeadTakeIt)
{
    const auto [layer, takes] = GetParam();
    place<Coin>(templates().CoinGold, COIN_AT);
    body(COIN_AT.xy(), layer);
    frames(2);
    EXPECT_EQ(Coin::goldCatchCount, takes ? 1 : 0) << "layer " << layer;
}

INSTANTIATE_TEST_SUITE_P(Layers, WhatTouchesACoin,
                         ::testing::Values(std::pair{layers::SHIP, true}, std::pair{layers::HOOK_HEAD, true},
                                           std::pair{layers::CHARACTERS, false}, std::pair{layers::MOVING_ROCKS, false},
                                           std::pair{layers::GROUND, false}, std::pair{layers::WALKING_SURFACES, false},
                                           std::pair{layers::HAZARDS, false}, std::pair{layers::SHIP_AFTER_END, false}));

TEST_F(PopulationScene, AMovingRockPassingOverACoinLeavesIt)
{
    place<Coin>(templates().CoinSilver, COIN_AT);
    auto& rock = place<Rock>(templates().Rock1, {0, 0});
    // Type and limits are set before the first frame, in which the rock takes the layer of its
    // motion.
    rock.typeRock = RockMotion::RIGHT;
    rock.tLimitDownLeft = &limitDown.transform();
    rock.tLimitUpRight = &limitUp.transform();
    frames(10);
    EXPECT_EQ(Coin::silverCatchCount, 0);
}

} // namespace
