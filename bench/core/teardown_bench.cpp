#include <benchmark/benchmark.h>

#include "host/audio/sound_source.hpp"
#include "host/core/runtime.hpp"
#include "host/render/sprite_renderer.hpp"

namespace {

// The end of a crowded scene: every object drawn and with a sound of its own, as the
// characters of a level are. Its cost should grow with the count, not its square.
void SceneTeardown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<host::Runtime>();
        for (int i = 0; i < state.range(0); ++i) {
            host::GameObject& o = rt->world().create("character");
            o.addComponent<host::SpriteRenderer>();
            o.addComponent<host::audio::SoundSource>();
        }
        rt->frame(1.0 / 60);
        state.ResumeTiming();
        rt.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SceneTeardown)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

} // namespace
