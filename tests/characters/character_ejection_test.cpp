/*
 * Takes a human and a zombie on board through real contacts, then has the ship throw both out and
 * checks counters, motion and later pick-up. The fixture does the boarding while its members are
 * initialised, so each test begins with both passengers on the ship. Most tests then call
 * ejectHigh, which lifts the ship clear of the ground first.
 */
#include <gtest/gtest.h>

#include "character_scene.hpp"

namespace {

using host::physics::BodyType;
using S = CharacterState;


// A human and a zombie taken on board for real, then thrown out by the ship.
struct Ejection : CharacterScene {
    // Members are initialised in this order, so the human boards first and the ship ends up where
    // the zombie stood.
    Character& human = board(Kind::Human, 30);
    Character& zombie = board(Kind::Zombie, -30);

    Character& board(Kind kind, float x)
    {
        // Each gets its own strip of ground, 20 units wide: x = 20 to 40 for the human, -40 to -20
        // for the zombie.
        surface(x - 10, x + 10, GROUND);
        Character& h = place(kind, {x, ON_GROUND});
        EXPECT_TRUE(runUntil(h, kind == Kind::Zombie ? S::ZWalk : S::Run));
        ship.transform().setPosition(h.transform().position());
        frames(1);
        return h;
    }

    void ejectHigh()
    {
        ship.transform().setPosition({0, 60});
        frames(1);
        ship.ejectAll();
    }
};

TEST_F(Ejection, BothAreOnBoardBeforeTheCrash)
{
    EXPECT_EQ(human.characterState, S::CatchUp);
    EXPECT_EQ(zombie.characterState, S::ZCatchUp);
    EXPECT_EQ(Character::humanCatchUpCount, 1);
    EXPECT_EQ(Character::humanZombieCatchCount, 1);
    EXPECT_EQ(Character::humanAloneInLevelCount, 0);
    expectEveryHumanCounted();
}

// The human goes back from on board to waiting, while the zombie leaves only its own count and
// never joins the waiting humans.
TEST_F(Ejection, UndoesTheCountersTheZombieLoweringOnlyTheZombieCount)
{
    ejectHigh();
    EXPECT_EQ(Character::humanCatchUpCount, 0);
    EXPECT_EQ(Character::humanAloneInLevelCount, 1);
    EXPECT_EQ(Character::humanZombieCatchCount, 0);
    expectEveryHumanCounted();
    for (const auto& slot : ship.passengerSlots) EXPECT_FALSE(slot);
}

TEST_F(Ejection, ThrowsEachOutUpwardsFromTheShipInItsEjectionStatus)
{
    ejectHigh();
    EXPECT_EQ(human.characterState, S::Eject);
    EXPECT_EQ(zombie.characterState, S::ZEject);
    for (Character* h : {&human, &zombie}) {
        // No frame has run since the ejection, so both are still exactly at the ship's position.
        EXPECT_EQ(h->transform().position(), (host::Vec3{0, 60, 0}));
        EXPECT_EQ(h->rb2d->bodyType(), BodyType::Dynamic);
        EXPECT_GT(h->rb2d->velocity().y, 0);
        EXPECT_GT(h->rb2d->velocity().x, 0); // near the middle of the level: towards +x
        EXPECT_TRUE(h->isEjecting);
        EXPECT_TRUE(h->bodySprite->enabled());
        EXPECT_GE(h->loopAnimEjectCount, 1);
        EXPECT_LE(h->loopAnimEjectCount, 2);
    }
}

TEST_F(Ejection, AThrownOutCharacterIsTakenAgainOnlyAfterLeavingTheShipOnce)
{
    ejectHigh();
    frames(1);
    EXPECT_EQ(human.characterState, S::Eject); // still touching the ship: not taken
    // Waits until the human has flown clear of the ship; the flag bars a new pick-up until then.
    for (int i = 0; i < 60 && human.isEjecting; ++i) frames(1);
    EXPECT_FALSE(human.isEjecting);
    ship.transform().setPosition(human.transform().position());
    frames(1);
    EXPECT_EQ(human.characterState, S::CatchUp);
    EXPECT_EQ(Character::humanCatchUpCount, 1);
    expectEveryHumanCounted();
}

// Two conditions must both hold before the fall starts: no loops left, and a downward speed of
// more than 0.5.
TEST_F(Ejection, AThrownOutHumanFallsOnceItsLoopsHavePlayedAndItIsComingDown)
{
    camera.orthographicSize = 400; // wherever it flies, it stays in view
    ejectHigh();
    EXPECT_TRUE(runUntil(human, S::FallFree, 600));
    EXPECT_LE(human.loopAnimEjectCount, 0);
    EXPECT_LT(human.rb2d->velocity().y, -0.5f);
}

} // namespace
