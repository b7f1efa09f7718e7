// A level-like frame drawn headless by the SDL software renderer at 540 x 960: sprites (a
// tenth of them turned, half of them mirrored, as characters are), texts, and the fluid
// texture rewritten and shown behind the level every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/render/camera.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "scenes/scenes.hpp"

using namespace host;

namespace {

constexpr int screenWidth = 540, screenHeight = 960;
constexpr int fluidNX = 64, fluidNY = 384; // the fluid texture is NX x NY / 3
constexpr float cameraSize = 240;

std::shared_ptr<Texture> character(int i)
{
    auto t = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49;
            t->at(x, y) = inside ? Rgba8{static_cast<std::uint8_t>(40 * i), 200, static_cast<std::uint8_t>(x * 15), 255} : Rgba8{};
        }
    return t;
}

void stretch(RectTransform& r)
{
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 1});
    r.setSizeDelta({0, 0});
}

class Level {
public:
    Level(int sprites, int texts, bool fluid)
    {
        Random::seed(1);
        display_->install(rt_);
        showInterface(*display_, rt_);
        World& w = rt_.world();
        GameObject& eye = w.create("Main Camera");
        eye.setTag(Camera::mainTag);
        auto& cam = eye.addComponent<Camera>();
        cam.orthographicSize = cameraSize;

        std::vector<std::shared_ptr<Texture>> pictures;
        for (int i = 0; i < 6; ++i) pictures.push_back(character(i));
        for (int i = 0; i < sprites; ++i) {
            GameObject& o = w.create("character");
            o.transform().setPosition({Random::range(-130.0f, 130.0f), Random::range(-230.0f, 230.0f), 0});
            if (i % 10 == 0) o.transform().setRotation(Random::range(0.0f, 360.0f));
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite = Sprite::whole(pictures[static_cast<std::size_t>(i % 6)], 1);
            r.flipX = i % 2 == 0;
        }
        if (fluid) addFluid(cam);

        GameObject& root = w.create("Canvas");
        root.addComponent<Canvas>();
        for (int i = 0; i < texts; ++i) {
            GameObject& o = w.create("txt", &root);
            RectTransform& r = rectOf(o);
            r.setSizeDelta({600, 90});
            r.setAnchoredPosition({static_cast<float>(i % 2 ? 350 : -350), 1200.0f - 40.0f * static_cast<float>(i)});
            auto& t = o.addComponent<Text>();
            t.fontSize = 48;
            t.text = "<color=#FF0000>" + std::to_string(i) + "</color> line of text";
        }
    }

    void frame()
    {
        if (fluidTexture_) {
            ++tick_;
            for (std::size_t i = 0; i < colors_.size(); ++i) {
                const float v = static_cast<float>((i + tick_) % 97) / 97.0f;
                colors_[i] = {v, 0.9f, 1, v};
            }
            fluidTexture_->setPixels(colors_);
            fluidTexture_->apply();
        }
        rt_.frame(1.0 / 60);
    }

private:
    void addFluid(Camera& cam)
    {
        fluidTexture_ = std::make_shared<Texture>(fluidNX, fluidNY / 3);
        colors_.resize(static_cast<std::size_t>(fluidNX * (fluidNY / 3)));
        auto& behind = rt_.world().create("FluidCanvas").addComponent<Canvas>();
        behind.worldCamera = &cam;
        behind.sortingOrder = -1;
        GameObject& o = rt_.world().create("raw", &behind.gameObject());
        stretch(rectOf(o));
        o.addComponent<RawImage>().texture = fluidTexture_;
    }

    Runtime rt_;
    std::unique_ptr<Display> display_ = Display::headless(screenWidth, screenHeight);
    std::shared_ptr<Texture> fluidTexture_;
    std::vector<Color> colors_;
    std::size_t tick_ = 0;
};

void frames(benchmark::State& state, int sprites, int texts, bool fluid)
{
    Level level(sprites, texts, fluid);
    level.frame(); // first uploads and text settings
    for (auto _ : state) level.frame();
}

} // namespace

BENCHMARK_CAPTURE(frames, level_300_sprites_60_texts_fluid, 300, 60, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, sprites_only, 300, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, texts_only, 0, 60, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, fluid_only, 0, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, empty, 0, 0, false)->Unit(benchmark::kMillisecond);

namespace {

// The real level 2 in play at 540 x 960, the ship thrusting left and right by turns (a
// second each, so it stays in the level) so that the fluid and the parallax move.
class PlayingLevel {
public:
    explicit PlayingLevel(bool softwarePaths)
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, 2);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        Random::seed(1);
        display->install(rt);
        showInterface(*display, rt);
        display->target().painter().setSoftwarePaths(softwarePaths);
        scenes::registerScenes(rt.scenes());
        rt.scenes().load("Skyvale2.0");
        rt.frame(frameTime);
        Character::humanAloneInLevelCount = 1; // play goes on while the bench runs
        while (LevelController::gameState != GameState::Playing) rt.frame(frameTime);
        rt.world().findComponent<LevelController>()->scoreTimeInSec = 1e9f;
    }
    void frame()
    {
        const float side = (++tick_ / 60) % 2 ? 0.2f : 0.8f;
        Input::state().press({side * screenWidth, 0.5f * screenHeight});
        rt.frame(frameTime);
    }

    static constexpr double frameTime = 1.0 / 60;
    Runtime rt;
    physics::PhysicsWorld physics{rt};
    std::unique_ptr<Display> display = Display::headless(screenWidth, screenHeight);

private:
    long tick_ = 0;
};

// One frame drawn. The frame's simulation runs untimed. "plain" is SDL's software renderer
// doing all of it (scaling every picture itself), "game" the game's path (pictures pre-scaled
// to their size on screen and kept, clears and plain fills written by the painter).
void LevelDraw(benchmark::State& state, bool softwarePaths)
{
    PlayingLevel level(softwarePaths);
    const auto draw = level.rt.hooks().render;
    level.rt.hooks().render = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        level.frame();
        state.ResumeTiming();
        draw();
    }
}

// Whole headless frames, as `--headless` runs them: a screenshot every frame, or none (the
// frames are then not drawn at all).
void HeadlessLevelRun(benchmark::State& state, bool screenshots)
{
    const auto dir = std::filesystem::temp_directory_path() / ("skyvale-bench-shots-" + std::to_string(::getpid()));
    LogCapture quiet; // a line a screenshot
    PlayingLevel level(true);
    level.display->drawOnlyCaptured(true);
    if (screenshots) level.display->screenshotEvery(1, dir);
    for (auto _ : state) level.frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK_CAPTURE(LevelDraw, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelDraw, game, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessLevelRun, screenshot_every_frame, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessLevelRun, no_screenshot, false)->Unit(benchmark::kMillisecond);
