// The debrief drawn headless at 540 x 960 while its tally runs: the gauge rising, figures
// floating and bobbing, the medals spinning and, once the third is won, the celebration
// particles. Also the scene's construction.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/scene_names.hpp"
#include "data/keys.hpp"
#include "debrief/debrief_controller.hpp"
#include "host/ads/service.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/interface.hpp"
#include "scenes/debrief_scene.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr int screenWidth = 540, screenHeight = 960;
constexpr int LEVEL = 1;
// Into the animals line: figures afloat, the first two medals won, the third to come.
constexpr int MID_TALLY_FRAMES = 280;
// Past the third medal, with the celebration falling.
constexpr int CELEBRATION_FRAMES = 540;

void seedTallies()
{
    using data::keys::Tally;
    auto& p = host::prefs();
    p.setInt(data::keys::currentLevel, LEVEL);
    const std::pair<Tally, int> tallies[] = {{Tally::Human, 8},    {Tally::Animal, 2},    {Tally::ZSprotch, 2},
                                             {Tally::ZCatch, 2},   {Tally::GoldCoin, 5},  {Tally::ExtraTime, 40},
                                             {Tally::NoDamage, 0}, {Tally::NoLanding, 0}};
    for (const auto& [t, v] : tallies) p.setInt(data::keys::tally(t, LEVEL), v);
}

struct Debrief {
    host::Runtime runtime;
    std::unique_ptr<host::Display> display = host::Display::headless(screenWidth, screenHeight);
    host::ads::AdService ads{host::ads::Settings{}};

    explicit Debrief(bool drawn)
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::Input::state() = {};
        DebriefController::adService = &ads;
        if (drawn) {
            display->install(runtime);
            host::showInterface(*display, runtime);
        }
        scenes::registerScenes(runtime.scenes());
    }
    ~Debrief() { DebriefController::adService = nullptr; }

    void enter(int frames)
    {
        host::Random::seed(3);
        seedTallies();
        runtime.scenes().load(common::DEBRIEF_SCENE);
        for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60);
    }
};

// Frames from `from`, the scene entered again each time the sixty that follow are used up.
void tallyFrames(benchmark::State& state, int from)
{
    Debrief d(true);
    d.enter(from);
    int left = 60;
    for (auto _ : state) {
        if (left-- == 0) {
            state.PauseTiming();
            d.enter(from);
            left = 59;
            state.ResumeTiming();
        }
        d.runtime.frame(1.0 / 60);
    }
}

void construction(benchmark::State& state)
{
    Debrief d(false);
    seedTallies();
    for (auto _ : state) d.runtime.scenes().load(common::DEBRIEF_SCENE);
}

} // namespace

BENCHMARK_CAPTURE(tallyFrames, mid_tally_figures_and_medals, MID_TALLY_FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tallyFrames, after_the_third_medal_with_particles, CELEBRATION_FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK(construction)->Unit(benchmark::kMillisecond);
