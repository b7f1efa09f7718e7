#include <benchmark/benchmark.h>

#include "fluid_cycles.hpp"

// One full fluid cycle per iteration, the game's solver beside the plain reference.

namespace {

constexpr unsigned SEED = 7;
constexpr int WARM_UP_FRAMES = 120; // let the field fill before timing

template <class Cycle>
void fullCycle(benchmark::State& state)
{
    const int NX = int(state.range(0));
    const int NY = int(state.range(1));
    Cycle cycle(NX, NY);
    FluidScenario scenario(NX, NY, SEED);
    for (int n = 0; n < WARM_UP_FRAMES; ++n) {
        scenario.next();
        cycle.run(scenario, true);
    }
    for (auto _ : state) {
        scenario.next();
        cycle.run(scenario, true);
        benchmark::DoNotOptimize(cycle.fluid._dens.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(NX) * NY;
}

} // namespace

BENCHMARK(fullCycle<GameCycle>)->Name("FluidCycle/game")->Args({64, 384})->Args({128, 768})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(fullCycle<ReferenceCycle>)->Name("FluidCycle/reference")->Args({64, 384})
    ->Args({128, 768})->Unit(benchmark::kMicrosecond);
