/*
 * Starts a ship, and a tint, with something missing and checks the logged error and whether the
 * component stays enabled. A missing required part switches the ship off; a missing hook is logged
 * but leaves it flying. Parts are removed before the first frame, since that is when the start
 * looks for them.
 */
#include "host/core/log.hpp"
#include "ship/lying_hook.hpp"
#include "ship_scene.hpp"

namespace {

using MissingParts = ShipScene;

// The scene forgot one of the ship's parts: the ship says which and stays off, whatever touches it.
TEST_F(MissingParts, AShipWithoutAnAuthoredPartNamesItAndStaysOff)
{
    const struct {
        const char* part;
        void (*forget)(Ship&);
    } cases[] = {
        {"ShipRelax", [](Ship& s) { s.ShipRelax = nullptr; }},
        {"ShipGrounded", [](Ship& s) { s.ShipGrounded = nullptr; }},
        {"audioShipHit", [](Ship& s) { s.audioShipHit = nullptr; }},
        {"drawn image in every slot of Ship", [](Ship& s) { s.shipImages[3] = nullptr; }},
        {"level controller (eng)", [](Ship& s) { s.eng = nullptr; }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that an earlier case's error cannot satisfy the check
        // below.
        host::LogCapture log;
        Ship& ship = makeShip({0, 0}, {0, -300});
        c.forget(ship);
        host::GameObject& ground = rt.world().create("Ground");
        ground.setLayer(9);
        ground.transform().setPosition({0, -20});
        ground.addComponent<host::physics::BoxCollider2D>().setSize({100, 10});
        frames(30); // falls onto the ground hard enough to crash
        EXPECT_TRUE(log.containsError(std::string("newPlayer on \"Ship\" has no ") + c.part)) << c.part;
        EXPECT_FALSE(ship.enabled()) << c.part;
        // Both objects go before the next case, or its ship would start among the leftovers of
        // this one.
        rt.world().destroy(ship.gameObject());
        rt.world().destroy(ground);
        frames(1);
    }
}

TEST_F(MissingParts, AShipWithoutAHookLeavesTheLyingOneWhereItIs)
{
    host::LogCapture log;
    Ship& ship = makeShip();
    ship.GOWholeHook = nullptr;
    frames(1);
    host::GameObject& lying = rt.world().create("LyingHook");
    lying.setTag(LyingHook::TAG);
    // Right on the ship, where it would be picked up if the ship had a hook of its own.
    lying.transform().setPosition({0, 0});
    lying.addComponent<host::physics::CircleCollider2D>().setTrigger(true);
    frames(3);
    EXPECT_TRUE(log.containsError("newPlayer on \"Ship\" has no GOWholeHook"));
    EXPECT_TRUE(lying.activeSelf());
    EXPECT_TRUE(ship.enabled()); // it flies on without one
}

TEST_F(MissingParts, ATintWithoutARendererSaysSoAndStaysOff)
{
    host::LogCapture log;
    host::GameObject& o = rt.world().create("Tinted");
    auto& tint = o.addComponent<ShipTint>();
    frames(2);
    // The log uses the name ShipColorTint, not the class name ShipTint.
    EXPECT_TRUE(log.containsError("ShipColorTint on \"Tinted\" has no sprite renderer"));
    EXPECT_FALSE(tint.enabled());
}

} // namespace
