#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/audio/mixer.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/world.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"
#include "population/points_popup.hpp"
#include "common/layers.hpp"
#include "scenes/level_layers.hpp"
#include "scenes/population_templates.hpp"
#include "ship/ship.hpp"

// The process-wide state coins, rocks and pop-ups touch, as a level starts it.
inline void resetPopulationStatics()
{
    Coin::goldCatchCount = Coin::silverCatchCount = 0;
    PointsPopup::waitNext = 0;
    Ship::isScooping = false;
    LevelController::SCORE_GOLDCOIN = 1;
    host::Time::setTimeScale(1);
}

// A bit of level headless, with the real templates: its limits as the level scene places
// them, physics with the population's collisions, and sound mixed as the frames go.
struct PopulationScene : ::testing::Test {
    using Vec2 = host::Vec2;
    using Vec3 = host::Vec3;
    static constexpr float STEP = host::Time::fixedStep;
    static constexpr Vec3 LOW{-114, -480}, TOP{114, 480};

    host::Runtime rt;
    host::physics::PhysicsWorld physics{rt};
    host::GameObject& limitDown = marker("LimitDownLeft", LOW);
    host::GameObject& limitUp = marker("LimitTopRight", TOP);

    PopulationScene()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        rt.hooks().audio = [](double seconds) { host::audio::Mixer::instance().update(seconds); };
        scenes::setLevelCollisions(physics);
        resetPopulationStatics();
    }
    ~PopulationScene() override { resetPopulationStatics(); }

    static const scenes::PopulationTemplates& templates() { return scenes::populationTemplates(); }

    host::GameObject& marker(const std::string& name, Vec3 at)
    {
        host::GameObject& o = rt.world().create(name);
        o.transform().setPosition(at);
        return o;
    }

    template <class T>
    T& place(const host::Template& t, Vec3 at)
    {
        return *rt.world().instantiate(t, at).getComponent<T>();
    }

    // A body of `size` on `layer` that touches whatever it overlaps from the first step.
    host::GameObject& body(Vec2 at, int layer, host::GameObject* parent = nullptr, Vec2 size = {10, 10})
    {
        host::GameObject& o = rt.world().create("Body", parent);
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<host::physics::Rigidbody2D>().setGravityScale(0);
        o.addComponent<host::physics::BoxCollider2D>().setSize(size);
        return o;
    }

    // The ship's body with its controller held still, so the blink it is given stays as set.
    Ship& ship(Vec2 at)
    {
        host::GameObject& o = body(at, layers::SHIP);
        auto& ship = o.addComponent<Ship>();
        ship.setEnabled(false);
        return ship;
    }

    // The hook head hangs two levels below its ship, with a body of its own.
    host::GameObject& hookHead(Ship& ship, Vec2 at)
    {
        host::GameObject& whole = rt.world().create("GOWholeHook", &ship.gameObject());
        host::GameObject& head = body(at, layers::HOOK_HEAD, &whole, {6, 6});
        head.getComponent<host::physics::Rigidbody2D>()->setBodyType(host::physics::BodyType::Kinematic);
        return head;
    }

    void frames(int n, double frameTime = STEP)
    {
        for (int i = 0; i < n; ++i) rt.frame(frameTime);
    }

    // Pop-ups that have started (they start in the frame after they are made).
    std::vector<PointsPopup*> popUps()
    {
        std::vector<PointsPopup*> out;
        rt.world().forEachLive([&out](host::Component& c) {
            if (auto* p = dynamic_cast<PointsPopup*>(&c)) out.push_back(p);
        });
        return out;
    }
};
