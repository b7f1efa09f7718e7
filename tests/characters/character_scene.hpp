#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/layers.hpp"
#include "fluid/fluid_solver.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/sound_source.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/world.hpp"
#include "host/render/animator.hpp"
#include "host/render/camera.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/render/texture.hpp"
#include "host/store/resources.hpp"
#include "population/character.hpp"
#include "population/points_popup.hpp"
#include "scenes/level_layers.hpp"
#include "scenes/character_templates.hpp"
#include "scenes/population_templates.hpp"
#include "ship/ship.hpp"

// The process-wide state characters touch, as a level starts it.
inline void resetCharacterStatics()
{
    Character::humanCatchUpCount = Character::humanAloneInLevelCount = Character::humanZombifiedCount = 0;
    Character::humanSquashCount = Character::humanZombieCatchCount = Character::humanZombieSquashCount = 0;
    Character::animalAloneInLevelCount = Character::animalCatchUpCount = 0;
    Character::malusTimeInSec = 0;
    PointsPopup::waitNext = 0;
    Ship::isScooping = false;
    host::Time::setTimeScale(1);
    host::Random::seed(7);
}

// The animator states a character plays, the trigger that leads to each from any state, and
// its placeholder colour. Ending states last a quarter of a second.
struct AnimatedState {
    const char* name;
    const char* trigger; // none for the first state
    float speed;
};

inline const std::vector<AnimatedState>& characterStates()
{
    static const std::vector<AnimatedState> states{
        {"Init", nullptr, 1},
        {"Run", "TriggerRun", 1},
        {"RunScream", "TriggerRunScream", 1},
        {"Help", "TriggerHelp", 1},
        {"Eject", "TriggerEject", 1},
        {"FallFree", "TriggerFallFree", 1},
        {"LandFree", "TriggerLandFree", 1},
        {"Parachute", "TriggerFallParachute", 1},
        {"LandParachute", "TriggerLandParachute", 1},
        {"Death", "TriggerDeath", 1},
        {"AGrab", "TriggerAGrab", 1},
        {"ZRevival", "TriggerZRevival", 1},
        {"ZDeath", "TriggerZDeath", 1},
        {"ZEject", "TriggerZEject", 1},
        {"ZFallFree", "TriggerZFallFree", 1},
        {"ZHelp", "TriggerZHelp", 1},
        {"ZRun", "TriggerZRun", 1},
        {"ZWalk", "TriggerZWalk", 0.5f},
    };
    return states;
}

// A plain coloured picture of a character's size, made at run time.
inline host::Sprite placeholder(host::Color color)
{
    auto texture = std::make_shared<host::Texture>(6, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) texture->setPixel(x, y, color);
    texture->apply();
    return host::Sprite::whole(texture, 1);
}

inline std::shared_ptr<const host::AnimationGraph> characterGraph()
{
    static const auto graph = [] {
        auto g = std::make_shared<host::AnimationGraph>();
        float hue = 0;
        for (const AnimatedState& s : characterStates()) {
            auto clip = std::make_shared<host::AnimationClip>();
            clip->name = s.name;
            clip->frames = {placeholder({hue, 1 - hue, 0.5f, 1}), placeholder({1 - hue, hue, 0.2f, 1})};
            clip->frameRate = 8;
            clip->loop = false;
            g->addState(s.name, clip, s.speed);
            if (s.trigger) g->addAnyStateTransition(s.trigger, s.name);
            hue += 0.05f;
        }
        return std::shared_ptr<const host::AnimationGraph>(g);
    }();
    return graph;
}

// The level's character template on the test's graph: every ending state a quarter of a
// second, one override set per animal kind.
inline host::Template characterTemplate()
{
    return {"Human2", [](host::GameObject& root) {
                static const scenes::AnimalOverrides animals = [] {
                    scenes::AnimalOverrides sets;
                    for (auto& set : sets) set = std::make_shared<host::OverrideSet>(characterGraph());
                    return sets;
                }();
                scenes::buildCharacter(root, characterGraph(), &animals);
            }};
}

enum class Kind { Human, Zombie, Animal };

// The ground most tests stand characters on, and where a character stands on it: its feet
// (the bottom of its trigger box) a unit into the surface, so it lands at once.
constexpr float GROUND = 0;
constexpr float ON_GROUND = GROUND - 1;

// A little level headless: its corners, a small fluid grid over them, a camera that sees the
// middle, and the ship (its controller held still) that characters run to and board.
struct CharacterScene : ::testing::Test {
    using Vec2 = host::Vec2;
    using Vec3 = host::Vec3;
    static constexpr float STEP = host::Time::fixedStep;
    static constexpr Vec3 LOW{-114, -480}, TOP{114, 480};
    static constexpr int GRID_NX = 12, GRID_NY = 40;

    host::Runtime rt;
    host::physics::PhysicsWorld physics{rt};
    host::GameObject& limitDown = marker("LimitDownLeft", LOW);
    host::GameObject& limitUp = marker("LimitTopRight", TOP);
    FluidSolver grid{GRID_NX, GRID_NY};
    host::Template objectTemplate = characterTemplate();
    host::Camera& camera = makeCamera();
    Ship& ship = makeShip({0, 120}, 4);
    int humansPlaced = 0;

    CharacterScene()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        rt.hooks().audio = [](double seconds) { host::audio::Mixer::instance().update(seconds); };
        scenes::setLevelCollisions(physics);
        resetCharacterStatics();
    }
    ~CharacterScene() override { resetCharacterStatics(); }

    host::GameObject& marker(const std::string& name, Vec3 at)
    {
        host::GameObject& o = rt.world().create(name);
        o.transform().setPosition(at);
        return o;
    }

    host::Camera& makeCamera()
    {
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        eye.transform().setPosition({0, 0, -10});
        auto& cam = eye.addComponent<host::Camera>();
        cam.orthographicSize = 150;
        return cam;
    }

    Ship& makeShip(Vec2 at, std::size_t slots)
    {
        host::GameObject& o = rt.world().create("Ship");
        o.setLayer(layers::SHIP);
        o.transform().setPosition(at);
        o.addComponent<host::physics::Rigidbody2D>().setGravityScale(0);
        o.addComponent<host::physics::BoxCollider2D>().setSize({10, 10});
        auto& s = o.addComponent<Ship>();
        s.setEnabled(false);
        s.passengerSlots.resize(slots);
        return s;
    }

    // What the level's scan sets on a character it places.
    Character& place(Kind kind, Vec3 at)
    {
        host::GameObject& o = rt.world().instantiate(objectTemplate, at);
        auto& h = *o.getComponent<Character>();
        h.isAnimal = kind == Kind::Animal;
        h.isZ = kind == Kind::Zombie;
        h.fluid = &grid;
        h.tPlayer = &ship.transform();
        h.tLimitDownLeft = &limitDown.transform();
        h.tLimitUpRight = &limitUp.transform();
        if (kind == Kind::Human) ++humansPlaced;
        return h;
    }

    // A flat surface characters land on, its top at `top`.
    host::GameObject& surface(float x0, float x1, float top)
    {
        host::GameObject& o = rt.world().create("Surface");
        o.setLayer(layers::WALKING_SURFACES);
        o.transform().setPosition({(x0 + x1) / 2, top - 2});
        o.addComponent<host::physics::BoxCollider2D>().setSize({x1 - x0, 4});
        return o;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) rt.frame(STEP);
    }

    // Frames until the character is in `status`, at most `limit`; whether it got there.
    bool runUntil(const Character& h, CharacterState status, int limit = 600)
    {
        for (int i = 0; i < limit && h.characterState != status; ++i) frames(1);
        return h.characterState == status;
    }

    std::vector<PointsPopup*> popUps()
    {
        std::vector<PointsPopup*> out;
        rt.world().forEachLive([&out](host::Component& c) {
            if (auto* p = dynamic_cast<PointsPopup*>(&c)) out.push_back(p);
        });
        return out;
    }

    // Every human placed is exactly one of: waiting, on board, killed, zombified.
    void expectEveryHumanCounted() const
    {
        EXPECT_EQ(Character::humanAloneInLevelCount + Character::humanCatchUpCount + Character::humanSquashCount +
                      Character::humanZombifiedCount,
                  humansPlaced);
    }
};
