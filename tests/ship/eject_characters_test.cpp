/*
 * Checks what Ship::ejectAll does to the characters held in a ship's passenger slots. The fixture
 * starts a ship and builds passengers by hand with their components switched off, and each test
 * fills the slots itself before ejecting. Outcomes are read from the characters, their bodies and
 * the static Character counters, which outlive a test and so are zeroed before and after it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/render/animator.hpp"
#include "population/character.hpp"
#include "ship_scene.hpp"

namespace {

using host::physics::BodyType;

// The character counters as a level starts them.
void resetCounters()
{
    Character::humanCatchUpCount = Character::humanAloneInLevelCount = Character::humanZombieCatchCount = 0;
}

// A character on board as a pick-up leaves it: hidden, its trigger off, a still body.
struct EjectingCharacters : ShipScene {
    Ship& ship = makeShip({10, 20});
    EjectingCharacters()
    {
        resetCounters();
        frames(1);
    }
    ~EjectingCharacters() override { resetCounters(); }

    Character& passenger(const std::string& name, bool zombie)
    {
        host::GameObject& o = rt.world().create(name);
        o.setLayer(14);
        o.transform().setPosition({-40, 5});
        auto& h = o.addComponent<Character>();
        h.rb2d = &o.addComponent<Rigidbody2D>();
        // A static body does not move, so the passenger stays at (-40, 5) until the ejection makes
        // it dynamic.
        h.rb2d->setBodyType(BodyType::Static);
        h.bc2d = &o.addComponent<host::physics::BoxCollider2D>();
        h.bc2d->setTrigger(true);
        h.bc2d->setEnabled(false);
        h.bodySprite = &o.addComponent<host::SpriteRenderer>();
        h.bodySprite->setEnabled(false);
        h.animator = &o.addComponent<host::Animator>();
        h.isZ = zombie;
        h.characterState = zombie ? CharacterState::ZCatchUp : CharacterState::CatchUp;
        h.setEnabled(false); // only the ship acts on it here
        if (zombie) ++Character::humanZombieCatchCount;
        else ++Character::humanCatchUpCount;
        return h;
    }
};

TEST_F(EjectingCharacters, ThrowsEachOutFromTheShipAndUndoesItsCounters)
{
    Character& human = passenger("human", false);
    Character& zombie = passenger("zombie", true);
    // The empty middle slot must be skipped without ending the walk, or the zombie behind it would
    // stay on board.
    ship.passengerSlots = {&human.gameObject(), nullptr, &zombie.gameObject()};
    ship.ejectAll();

    EXPECT_EQ(Character::humanCatchUpCount, 0);
    // Only the human moves into this count: with one human and one zombie it ends at 1, not 2.
    EXPECT_EQ(Character::humanAloneInLevelCount, 1);
    EXPECT_EQ(Character::humanZombieCatchCount, 0);
    EXPECT_EQ(human.characterState, CharacterState::Eject);
    EXPECT_EQ(zombie.characterState, CharacterState::ZEject);
    for (Character* h : {&human, &zombie}) {
        EXPECT_TRUE(h->isEjecting);
        EXPECT_TRUE(h->bc2d->enabled());
        EXPECT_TRUE(h->bodySprite->enabled());
        EXPECT_EQ(h->rb2d->bodyType(), BodyType::Dynamic);
    }
    for (const auto& slot : ship.passengerSlots) EXPECT_FALSE(slot);
}

TEST_F(EjectingCharacters, APassengerIsThrownFromWhereTheShipIsNotWhereItWasTaken)
{
    Character& human = passenger("human", false);
    ship.passengerSlots = {&human.gameObject()};
    ship.ejectAll();
    frames(1);
    const Vec2 p = human.rb2d->position();
    // The passenger was built 50 to the left of the ship and 15 below it, so a margin of 5 tells
    // the two places apart.
    EXPECT_NEAR(p.x, 10, 5);
    EXPECT_NEAR(p.y, 20, 5);
}

} // namespace
