#include <benchmark/benchmark.h>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/engine.hpp"
#include "population/Human2.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FRAME = 1.0 / 60;

struct Level {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    explicit Level(int level)
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        scenes::registerScenes(runtime.scenes());
    }
};

// Loading the level scene and its first frame: catalogues, pixel map, every placed object.
void LevelConstruction(benchmark::State& state)
{
    Level l(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.runtime.scenes().load("Skyvale2.0");
        l.runtime.frame(FRAME);
        benchmark::DoNotOptimize(l.runtime.world().objectCount());
    }
}
BENCHMARK(LevelConstruction)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// One frame of play, nothing drawn: updates, physics steps, sequences.
void LevelFrame(benchmark::State& state)
{
    Level l(static_cast<int>(state.range(0)));
    l.runtime.scenes().load("Skyvale2.0");
    l.runtime.frame(FRAME);
    // Somebody still waits and the clock is long: play goes on while the bench runs.
    Human2::_nbHuman2AloneInLevel = 1;
    while (engine::_GameState != _GameSateFSM::Playing) l.runtime.frame(FRAME);
    l.runtime.world().findComponent<engine>()->scoreTimeInSec = 1e9f;
    for (auto _ : state) l.runtime.frame(FRAME);
    state.counters["objects"] = static_cast<double>(l.runtime.world().objectCount());
}
BENCHMARK(LevelFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
