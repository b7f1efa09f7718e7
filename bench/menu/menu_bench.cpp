#include <benchmark/benchmark.h>

#include <memory>

#include "common/scene_names.hpp"
#include "host/core/runtime.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/interface.hpp"
#include "menu/intro_video.hpp"
#include "menu/menu_controller.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr const char* MENU = common::MENU_SCENE;
// Frames of the splash used before it is entered again: well before it hands over to the menu.
constexpr int SPLASH_FRAMES = 60;

// The splash and the menu drawn headless at 540 x 960, the intro already seen this run.
struct Menu {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    std::unique_ptr<host::Display> display = host::Display::headless(540, 960);
    Menu()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        IntroVideo::introVideoPlayed = true;
        display->install(runtime);
        host::showInterface(*display, runtime);
        scenes::registerScenes(runtime.scenes());
    }
};

// Building the menu scene and its first frame: panels, 30 level buttons, the pilot dialog,
// the level catalogue and the grid drawn from the store.
void MenuConstruction(benchmark::State& state)
{
    Menu m;
    for (auto _ : state) {
        m.runtime.scenes().load(MENU);
        m.runtime.frame(FRAME);
        benchmark::DoNotOptimize(m.runtime.world().objectCount());
    }
}
BENCHMARK(MenuConstruction)->Unit(benchmark::kMillisecond);

// A drawn frame with the level grid on screen and the background scrolling toward it.
void MenuFrameScrollingToTheGrid(benchmark::State& state)
{
    Menu m;
    m.runtime.scenes().load(MENU);
    m.runtime.frame(FRAME);
    MenuController& menu = *m.runtime.world().findComponent<MenuController>();
    menu.downButton();
    for (auto _ : state) {
        // keep it scrolling: back up a little whenever it arrives
        if (menu.percentUvFromBackground == menu.percentUvTargetBackground) menu.percentUvFromBackground = 0.2f;
        m.runtime.frame(FRAME);
    }
    state.counters["objects"] = static_cast<double>(m.runtime.world().objectCount());
}
BENCHMARK(MenuFrameScrollingToTheGrid)->Unit(benchmark::kMillisecond);

// A drawn frame of the pilot dialog over the grid, its lines typing out.
void PilotDialogFrame(benchmark::State& state)
{
    Menu m;
    m.runtime.scenes().load(MENU);
    m.runtime.frame(FRAME);
    m.runtime.world().findComponent<MenuController>()->selectLevelButton(1);
    for (int i = 0; i < 60; ++i) m.runtime.frame(FRAME); // the dialog faded in
    for (auto _ : state) m.runtime.frame(FRAME);
    state.counters["objects"] = static_cast<double>(m.runtime.world().objectCount());
}
BENCHMARK(PilotDialogFrame)->Unit(benchmark::kMillisecond);

// Building the splash scene and its first frame.
void SplashConstruction(benchmark::State& state)
{
    Menu m;
    for (auto _ : state) {
        m.runtime.scenes().load(common::SPLASH_SCENE);
        m.runtime.frame(FRAME);
        benchmark::DoNotOptimize(m.runtime.world().objectCount());
        // the first-run record outlives its scene: one is enough
        if (host::GameObject* kept = m.runtime.world().find("FirstTime")) m.runtime.world().destroy(*kept);
    }
    state.counters["objects"] = static_cast<double>(m.runtime.world().objectCount());
}
BENCHMARK(SplashConstruction)->Unit(benchmark::kMillisecond);

// A drawn frame of the splash, its picture fading and its label typing; entered again before
// it leaves for the menu.
void SplashFrame(benchmark::State& state)
{
    Menu m;
    m.runtime.scenes().load(common::SPLASH_SCENE);
    int left = SPLASH_FRAMES;
    for (auto _ : state) {
        if (left-- == 0) {
            state.PauseTiming();
            if (host::GameObject* kept = m.runtime.world().find("FirstTime")) m.runtime.world().destroy(*kept);
            m.runtime.scenes().load(common::SPLASH_SCENE);
            left = SPLASH_FRAMES - 1;
            state.ResumeTiming();
        }
        m.runtime.frame(FRAME);
    }
}
BENCHMARK(SplashFrame)->Unit(benchmark::kMillisecond);

} // namespace
