/*
 * Times single frames of the real level scene on a headless display: the untimed setup loads the
 * scene and steps it to the wanted game state, and the benchmark loop then measures further
 * frames.
 */
#include <benchmark/benchmark.h>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/interface.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int WIDTH = 540, HEIGHT = 960;

// A whole drawn frame of level 2 at 540 x 960: in play (0), or paused with the overlay up (1).
void LevelFrameDrawn(benchmark::State& state)
{
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    // The store is in memory, so the choices written below never touch saved preferences.
    host::usePrefs(host::Preferences::inMemory());
    host::prefs().setInt(data::keys::currentLevel, 2);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    auto display = host::Display::headless(WIDTH, HEIGHT);
    display->install(runtime);
    host::showInterface(*display, runtime);
    scenes::registerScenes(runtime.scenes());
    runtime.scenes().load("Skyvale2.0");
    runtime.frame(FRAME);
    Character::humanAloneInLevelCount = 1; // play goes on while the bench runs
    while (LevelController::gameState != GameState::Playing) runtime.frame(FRAME);
    LevelController& e = *runtime.world().findComponent<LevelController>();
    // Near 1e9 neighbouring floats are 64 apart, so adding or subtracting a 1/60 s step leaves the
    // value unchanged.
    e.scoreTimeInSec = 1e9f;
    if (state.range(0) == 1) {
        e.pauseButton();
        while (LevelController::gameState != GameState::Pausing) runtime.frame(FRAME);
        // 60 steps of 1/60 s make one simulated second, spent before timing starts.
        for (int i = 0; i < 60; ++i) runtime.frame(FRAME); // every fade done
    }
    for (auto _ : state) runtime.frame(FRAME);
    state.SetLabel(state.range(0) == 1 ? "paused, overlay shown" : "in play");
}
// The library may call the function several times per argument to settle its iteration count,
// repeating the setup.
BENCHMARK(LevelFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
