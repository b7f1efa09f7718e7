#pragma once
#include <utility>

#include "fluid/fluid_field.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/ui/image.hpp"
#include "level/level_controller.hpp"

// The fluid component on its own: an 8 x 48 grid over 80 x 480 units (cells 10 units
// square), the camera and the ship as plain objects, the level in play with pilot Tamber
// (who emits 4 units above the ship), and the pointer pressed or released as a frame begins.
struct FluidFieldFixture {
    static constexpr int NX = 8;
    static constexpr int NY = 48;
    static constexpr double FRAME = 1.0 / 60;

    host::Runtime runtime;
    host::GameObject& camera = marker("Camera", {40, 240});
    host::GameObject& ship = marker("Ship", {45, 235});
    FluidField& fluid = runtime.world().create("Fluid").addComponent<FluidField>();
    bool pressNext = false;
    bool releaseNext = false;

    FluidFieldFixture()
    {
        LevelController::gameState = GameState::Playing;
        LevelController::currentPilot = PilotId::Tamber;
        LevelController::targetEngineCurve = 0;
        host::Input::state() = {};
        runtime.hooks().pollInput = [this] {
            if (std::exchange(pressNext, false)) host::Input::state().press({400, 480});
            if (std::exchange(releaseNext, false)) host::Input::state().release();
        };
        fluid.NX = NX;
        fluid.NY = NY;
        fluid.diff = 0.0001f;
        fluid.visc = 0.0001f;
        fluid.tPosMin = &marker("Min", {0, 0}).transform();
        fluid.tPosMax = &marker("Max", {NX * 10, NY * 10}).transform();
        fluid.tcamera = &camera.transform();
        fluid.raw = &runtime.world().create("FluidRawImg").addComponent<host::RawImage>();
        fluid.tEnergySources = {&ship.transform()};
        fluid.energySourceMaxCount = 1;
        fluid.animR = fluid.animG = fluid.animB = common::KeyedCurve{{0, 0}, {1, 1}};
    }

    host::GameObject& marker(const char* name, host::Vec3 at)
    {
        host::GameObject& o = runtime.world().create(name);
        o.transform().setPosition(at);
        return o;
    }
    // An emitter, source n of the field from 1 on.
    host::GameObject& addEmitter(host::Vec3 at)
    {
        host::GameObject& o = marker("Emitter", at);
        fluid.tEnergySources.push_back(&o.transform());
        fluid.energySourceMaxCount = static_cast<int>(fluid.tEnergySources.size());
        return o;
    }
    void frames(int n, double seconds = FRAME)
    {
        for (int f = 0; f < n; ++f) runtime.frame(seconds);
    }
    void moveShip(host::Vec3 by) { ship.transform().translate(by); }
};
