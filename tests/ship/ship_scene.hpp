#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/audio/clip.hpp"
#include "host/audio/sound_source.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/world.hpp"
#include "host/render/material.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "ship/ship_tint.hpp"
#include "ship/ship.hpp"

// Puts the process-wide state the ship reads back to where a level starts: input, level
// state, blink statics, stored level.
inline void resetShipStatics()
{
    host::Input::state() = {};
    LevelController::gameState = GameState::Playing;
    Ship::percentEject = 0;
    Ship::isCrashing = Ship::isScooping = false;
    ShipTint::direction = 1;
    ShipTint::laps = 0;
    host::prefs().setInt("currentLevel", 5);
}

// A small level headless: the ship's flight area, and a ship as the templates build it
// (body, box collider, seven roll images with materials, relax and grounded images, hidden
// hook, crash sound), flying in a physics world without gravity unless a test gives it.
struct ShipScene : ::testing::Test {
    using Vec2 = host::Vec2;
    using Vec3 = host::Vec3;
    using Rigidbody2D = host::physics::Rigidbody2D;

    static constexpr Vec2 LOW{-100, -100}; // "LimitDownLeftShip"
    static constexpr Vec2 TOP{100, 100};   // "LimitUpRightShip"
    static constexpr float ATTACK_ANGLE = 30;
    static constexpr float CRASH_LIMIT = 100;
    static constexpr float STEP = host::Time::fixedStep;

    ShipScene()
    {
        resetShipStatics();
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
    }
    ~ShipScene() override { resetShipStatics(); }

    host::Runtime rt;
    host::physics::PhysicsWorld physics{rt};
    LevelController eng; // not in the scene: the ship only counts into it
    host::GameObject& limitDown = limit("LimitDownLeftShip", LOW);
    host::GameObject& limitUp = limit("LimitUpRightShip", TOP);

    host::GameObject& limit(const std::string& name, Vec2 at)
    {
        host::GameObject& o = rt.world().create(name);
        o.transform().setPosition(at);
        return o;
    }

    host::GameObject& image(const std::string& name, host::GameObject& parent)
    {
        host::GameObject& o = rt.world().create(name, &parent);
        auto& sr = o.addComponent<host::SpriteRenderer>();
        sr.sharedMaterial = std::make_shared<host::Material>();
        return o;
    }

    Ship& makeShip(Vec2 at = {}, Vec2 velocity = {})
    {
        host::GameObject& o = rt.world().create("Ship");
        o.setLayer(8);
        o.transform().setPosition(at);
        auto& body = o.addComponent<Rigidbody2D>();
        body.setGravityScale(0);
        body.setInertia(0);
        body.setVelocity(velocity);
        o.addComponent<host::physics::BoxCollider2D>().setSize({10, 10});
        auto& sound = o.addComponent<host::audio::SoundSource>();
        sound.source.setClip(host::audio::Clip::load(SKYVALE_ASSETS_DIR "/Sounds/Crash.wav"));

        auto& ship = o.addComponent<Ship>();
        for (std::size_t i = 0; i < Ship::IMAGE_COUNT; ++i) ship.shipImages[i] = &image("Ship" + std::to_string(i), o);
        ship.ShipRelax = &image("ShipRelax", o);
        ship.ShipGrounded = &image("ShipGrounded", o);
        ship.GOWholeHook = &rt.world().create("WholeHook", &o);
        ship.audioShipHit = &sound.source;
        ship.eng = &eng;
        ship.attackAngle = ATTACK_ANGLE;
        ship.power = 1;
        ship.percentChoc = 0.5f;
        ship.valueLimitFromPercentChoc = CRASH_LIMIT;
        ship.stepAnimMultip = 2;
        ship.passengerSlots.resize(3);
        return ship;
    }

    static Rigidbody2D& body(Ship& ship) { return *ship.gameObject().getComponent<Rigidbody2D>(); }
    static const host::Material& material(host::GameObject& image)
    {
        return *image.getComponent<host::SpriteRenderer>()->sharedMaterial;
    }

    // Frames of one fixed step each: the ship's physics step, the world's, contacts, the frame.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) rt.frame(STEP);
    }

    static void touch(Vec2 at, int fingers = 1)
    {
        host::Input::state().press(at);
        host::Input::state().fingers = fingers;
    }
    static void release() { host::Input::state().release(); }
};
