#include <benchmark/benchmark.h>

#include "host/audio/sound_source.hpp"
#include "host/core/runtime.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/world.hpp"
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

// A crowded level being built: colliders made in one frame, and half of them switched off
// again before the first step, as characters do at their start.
void CollidersMadeAndDroppedBeforeAStep(benchmark::State& state)
{
    for (auto _ : state) {
        host::Runtime rt;
        host::physics::PhysicsWorld physics(rt);
        std::vector<host::GameObject*> made;
        for (int i = 0; i < state.range(0); ++i) {
            host::GameObject& o = rt.world().create("character");
            o.transform().setPosition({static_cast<float>(i % 400) * 12, static_cast<float>(i / 400) * 13, 0});
            o.addComponent<host::physics::BoxCollider2D>();
            made.push_back(&o);
        }
        rt.frame(0); // no fixed step: the colliders are bound, Box2D has not paired them yet
        for (std::size_t i = 0; i < made.size(); i += 2) made[i]->setActive(false);
        rt.frame(0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CollidersMadeAndDroppedBeforeAStep)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
