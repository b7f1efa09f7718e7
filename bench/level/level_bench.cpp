/*
 * Times the level scene with nothing drawn: building it, a frame of ordinary play and a frame with
 * many characters. Level prepares the runtime, asset roots and stored choices, and each benchmark
 * then loads the scene itself. The two frame benchmarks first step the game until it is playing
 * and lengthen its clock, so that only play is timed. The crowded one paints its own level map
 * into a temporary folder.
 */
#include <benchmark/benchmark.h>

#include "data/keys.hpp"
#include <filesystem>
#include <iterator>
#include <unistd.h>

#include "host/core/runtime.hpp"
#include "host/render/texture.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FRAME = 1.0 / 60;

// physics takes a reference to runtime, so it is declared after it and destroyed before it. The
// preferences are filled in before any scene is loaded.
struct Level {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    explicit Level(int level, const std::filesystem::path& extraRoot = {})
    {
        std::vector<std::filesystem::path> roots{SKYVALE_ASSETS_DIR};
        // The extra root goes ahead of the shipped assets; the crowded benchmark relies on its own
        // Level02.png being found first.
        if (!extraRoot.empty()) roots.insert(roots.begin(), extraRoot);
        host::resources().setRoots(roots);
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
    Character::humanAloneInLevelCount = 1;
    while (LevelController::gameState != GameState::Playing) l.runtime.frame(FRAME);
    // Done once play has begun; the scene must hold a LevelController, as the pointer is used
    // without a test.
    l.runtime.world().findComponent<LevelController>()->scoreTimeInSec = 1e9f;
    for (auto _ : state) l.runtime.frame(FRAME);
    state.counters["objects"] = static_cast<double>(l.runtime.world().objectCount());
}
BENCHMARK(LevelFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Level 2 with ten times its characters: every ledge crowded, in a map of its own.
void CrowdedLevelFrame(benchmark::State& state)
{
    // The process id keeps two runs at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("skyvale-crowd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "piskelLevelsPNG");
    host::Texture map(19, 75);
    const host::Rgba8 ground{0, 0, 0, 255}, ship{0, 0x20, 0xFF, 255};
    // level 2's mix: five humans, two animals, two zombies in every nine
    const host::Rgba8 human{255, 255, 255, 255}, animal{0xC1, 0, 0xFF, 255}, zombie{0x11, 0xFF, 0, 255};
    // Nine entries taken in turn, so an argument of 9 places the mix exactly once.
    const host::Rgba8 mix[] = {human, zombie, human, animal, human, zombie, human, animal, human};
    for (int x = 0; x < 19; ++x) map.at(x, 0) = {0x2C, 0x15, 0x01, 255};
    map.at(9, 1) = ship;
    int placed = 0;
    // Ledges sit at rows 6, 11 and so on up to 71, with eight characters each, room for 112. An
    // argument of 90 fills eleven ledges and puts two characters on the twelfth.
    for (int ledge = 6; ledge < 72 && placed < static_cast<int>(state.range(0)); ledge += 5) {
        for (int x = 1; x < 18; ++x) map.at(x, ledge) = ground;
        for (int x = 1; x < 17 && placed < static_cast<int>(state.range(0)); x += 2, ++placed)
            map.at(x, ledge + 1) = mix[placed % std::size(mix)];
    }
    // The number in the file name has to agree with the level passed to Level below.
    host::savePng(map, root / "piskelLevelsPNG" / "Level02.png");
    {
        // The inner scope ends the level before its folder is removed.
        Level l(2, root);
        l.runtime.scenes().load("Skyvale2.0");
        l.runtime.frame(FRAME);
        while (LevelController::gameState != GameState::Playing) l.runtime.frame(FRAME);
        l.runtime.world().findComponent<LevelController>()->scoreTimeInSec = 1e9f;
        for (auto _ : state) l.runtime.frame(FRAME);
        // Reports the characters really placed, which would stop at 112 for a larger argument.
        state.counters["characters"] = static_cast<double>(placed);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(CrowdedLevelFrame)->Arg(9)->Arg(90)->Unit(benchmark::kMicrosecond);

} // namespace
