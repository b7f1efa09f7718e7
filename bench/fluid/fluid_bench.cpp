#include <benchmark/benchmark.h>

#include "fluid_cycles.hpp"
#include "fluid_field_frame.hpp"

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
        benchmark::DoNotOptimize(cycle.fluid.density.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(NX) * NY;
}

// The level's whole fluid frame: sources from the ship and an emitter, both steps, and the
// drawing into the texture.
void componentFrame(benchmark::State& state)
{
    const int NX = int(state.range(0));
    const int NY = int(state.range(1));
    UseFluidFrame frame(NX, NY);
    for (auto _ : state) {
        frame.next();
        benchmark::DoNotOptimize(frame.fluid().density.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = double(NX) * NY;
}

} // namespace

// The level's grid, 64 x 276, and four times its cells; the 64 x 384 grid and four times it.
BENCHMARK(fullCycle<GameCycle>)->Name("FluidCycle/game")->Args({64, 276})->Args({128, 552})
    ->Args({64, 384})->Args({128, 768})->Unit(benchmark::kMicrosecond);
BENCHMARK(fullCycle<ReferenceCycle>)->Name("FluidCycle/reference")->Args({64, 276})->Args({128, 552})
    ->Args({64, 384})->Args({128, 768})->Unit(benchmark::kMicrosecond);
BENCHMARK(componentFrame)->Name("FluidFrame/useFluid")->Args({64, 276})->Args({128, 552})
    ->Unit(benchmark::kMicrosecond);
