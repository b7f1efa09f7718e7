/*
 * Sets up a small world around one fluid component and drives it frame by frame. The constructor
 * puts the level in play with a touch held, wires the component to its marker objects and warms
 * the field up with whole runtime frames. After that, next() moves the sources and calls the
 * component's update directly, which keeps the rest of the runtime out of the measured frame.
 */
#include "fluid_field_frame.hpp"

#include <cmath>

#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/ui/image.hpp"
#include "level/level_controller.hpp"

namespace {

constexpr host::Vec3 GRID_MIN{-114, -480, 0}, GRID_MAX{114, 480, 0};
constexpr double FRAME_TIME = 1.0 / 60;
constexpr int WARM_UP_FRAMES = 120; // let the field fill first

host::GameObject& marker(host::World& w, const char* name, host::Vec3 at)
{
    host::GameObject& o = w.create(name);
    o.transform().setPosition(at);
    return o;
}

// The path stays within the grid: x swings between -100 and 100, y between -350 and -50. Frame 0
// gives x = 0 and y of about -74.
host::Vec3 loop(int frame)
{
    return {100 * std::sin(0.021f * frame), -200 + 150 * std::sin(0.008f * frame + 1.0f), 0};
}

} // namespace

// runtime_ is declared first in the class, so its world exists before the references to objects in
// it are bound.
UseFluidFrame::UseFluidFrame(int NX, int NY)
    : ship_(marker(runtime_.world(), "Ship", loop(0))), emitter_(marker(runtime_.world(), "Emitter", {-84, -440, 0})),
      fluid_(runtime_.world().create("Fluid").addComponent<FluidField>())
{
    LevelController::gameState = GameState::Playing;
    LevelController::currentPilot = PilotId::Orvel;
    host::Input::state() = {};
    host::Input::state().press({400, 480});
    fluid_.NX = NX;
    fluid_.NY = NY;
    fluid_.diff = fluid_.visc = 0.0001f;
    fluid_.tPosMin = &marker(runtime_.world(), "Min", GRID_MIN).transform();
    fluid_.tPosMax = &marker(runtime_.world(), "Max", GRID_MAX).transform();
    fluid_.tcamera = &marker(runtime_.world(), "Camera", {0, -200, 0}).transform();
    fluid_.raw = &runtime_.world().create("FluidRawImg").addComponent<host::RawImage>();
    fluid_.tEnergySources = {&ship_.transform(), &emitter_.transform()};
    fluid_.energySourceMaxCount = 2;
    fluid_.animR = fluid_.animG = fluid_.animB = common::KeyedCurve{{0, 1}, {0.25f, 0.96f}, {0.75f, 1}, {1, 0.95f}};
    for (int n = 0; n < WARM_UP_FRAMES; ++n) {
        // The constructor placed the ship at loop(0), so warm-up covers frames 1 to 120 and next()
        // carries on from 121 without a jump.
        ship_.transform().setPosition(loop(++frame_));
        runtime_.frame(FRAME_TIME);
    }
}

void UseFluidFrame::next()
{
    ship_.transform().setPosition(loop(++frame_));
    // The rise adds up over calls: 1000 of them take the emitter from y = -440 to -140.
    emitter_.transform().translate({0, 0.3f, 0});
    fluid_.update();
}
