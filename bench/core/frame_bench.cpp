/*
 * Times one runtime frame over a world that holds many objects of a single kind. One case gives
 * each object a small update that moves its transform, the other a sequence that waits for the
 * next frame. The objects are created before the timed loop, so creating them is not counted.
 */
#include <benchmark/benchmark.h>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"

namespace {

// A component with a small per-frame cost, like a character ticking its timers.
struct Ticker : host::Component {
    float t = 0;
    void update() override
    {
        t += host::Time::deltaTime();
        transform().setLocalPosition({t, 0, 0});
    }
};

void FrameOfComponents(benchmark::State& state)
{
    host::Runtime rt;
    for (int i = 0; i < state.range(0); ++i) rt.world().create("o").addComponent<Ticker>();
    for (auto _ : state) rt.frame(1.0 / 60);
    // One item is one object in one frame: 50 iterations over 1000 objects count 50,000, so both
    // sizes compare per object.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfComponents)->Arg(1000)->Arg(10000);

// Sequences waiting on game time, resumed each frame.
void FrameOfSequences(benchmark::State& state)
{
    struct Waiter : host::Component {
        void start() override { startSequence(loop()); }
        host::Sequence loop()
        {
            // The loop has no exit, so each resume goes round once and suspends again, and the
            // number of waiting sequences stays constant.
            for (;;) co_await host::nextFrame();
        }
    };
    host::Runtime rt;
    for (int i = 0; i < state.range(0); ++i) rt.world().create("w").addComponent<Waiter>();
    for (auto _ : state) rt.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfSequences)->Arg(1000);

} // namespace
