// The pixelation transition's cost at 540 x 960: a frame of a full-screen picture drawn
// headless with the level camera's screen effects off, then with the pass on at a few cell
// counts (512 is where Out starts, 1 where it ends), and the pass's cell fill alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/material.hpp"
#include "host/render/post.hpp"
#include "host/render/sprite_renderer.hpp"
#include "scenes/screen_effects.hpp"
#include "ui/pixelation.hpp"

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

std::shared_ptr<host::Texture> gradient()
{
    auto t = std::make_shared<host::Texture>(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            t->at(x, y) = {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), static_cast<std::uint8_t>((x ^ y) % 256), 255};
    return t;
}

struct Screen {
    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(WIDTH, HEIGHT);

    Screen()
    {
        display->install(rt);
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        auto& cam = eye.addComponent<host::Camera>();
        cam.orthographicSize = HEIGHT / 2.0f;
        rt.world().create("Picture").addComponent<host::SpriteRenderer>().sprite = host::Sprite::whole(gradient(), 1);
        scenes::addScreenEffects(rt.world(), cam);
    }
    // The effect on, held at `cells` across and down.
    void pixelate(int cells)
    {
        Pixelation::playOut();
        Pixelation::instance->stopAllSequences();
        Pixelation::instance->shaderMat->setFloat("_Colonne", static_cast<float>(cells));
        Pixelation::instance->shaderMat->setFloat("_Ligne", static_cast<float>(cells));
    }
};

void FrameWithoutPass(benchmark::State& state)
{
    Screen s;
    for (auto _ : state) s.rt.frame(1.0 / 60);
}
BENCHMARK(FrameWithoutPass)->Unit(benchmark::kMillisecond);

void FrameWithPass(benchmark::State& state)
{
    Screen s;
    s.pixelate(static_cast<int>(state.range(0)));
    for (auto _ : state) s.rt.frame(1.0 / 60);
}
BENCHMARK(FrameWithPass)->Arg(512)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

// The cells filled in a picture already read back, without the read and write of the screen.
void CellFill(benchmark::State& state)
{
    const std::shared_ptr<host::Texture> source = gradient();
    for (auto _ : state) {
        host::Texture image = *source;
        host::pixelate(image, static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(image.at(0, 0));
    }
}
BENCHMARK(CellFill)->Arg(512)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
