#include <benchmark/benchmark.h>

#include "autopilot/autopilot.hpp"
#include "data/keys.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "level/player_view.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int MAX_FRAMES = 400 * 60;

// A whole level played by the autopilot, headless and undrawn, from loading to the stored
// tallies: frames per second of the run (each frame sees the level, plans and flies).
void AutopilotLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        host::Runtime runtime;
        host::physics::PhysicsWorld physics{runtime};
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        host::Input::state() = {};
        host::Random::seed(1); // the headless game's seed: each iteration the same run
        autopilot::Autopilot pilot;
        runtime.hooks().pollInput = [&] { pilot.drive(level::see(runtime.world()), FRAME, host::Input::state()); };
        scenes::registerScenes(runtime.scenes());
        runtime.scenes().load("Skyvale2.0");
        for (int i = 0; i < MAX_FRAMES; ++i, ++frames) {
            runtime.frame(FRAME);
            if (i > 10 && LevelController::gameState == GameState::None) break;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(AutopilotLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

// The autopilot's own share of a frame: seeing the level and choosing a touch.
void AutopilotDecision(benchmark::State& state)
{
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    host::usePrefs(host::Preferences::inMemory());
    host::prefs().setInt(data::keys::currentLevel, 2);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    scenes::registerScenes(runtime.scenes());
    runtime.scenes().load("Skyvale2.0");
    while (LevelController::gameState != GameState::Playing) runtime.frame(FRAME);
    autopilot::Autopilot pilot;
    host::Input::State device;
    for (auto _ : state) {
        pilot.drive(level::see(runtime.world()), FRAME, device);
        benchmark::DoNotOptimize(device.held);
    }
}
BENCHMARK(AutopilotDecision)->Unit(benchmark::kMicrosecond);

} // namespace
