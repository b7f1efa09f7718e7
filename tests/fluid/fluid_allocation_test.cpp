#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fluid_cycles.hpp"
#include "fluid_field_fixture.hpp"

// Every heap allocation of this test program passes through here and is counted.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Temporary buffers of the standard library come from here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size ? size : 1);
}
// Both are malloc and free underneath; GCC, seeing free where delete was inlined, takes the
// pair for a mismatch (in the sanitizer build).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(FluidAllocation, CounterSeesAnAllocation)
{
    const long before = allocations;
    auto* probe = new std::vector<float>(8);
    EXPECT_GE(allocations - before, 2);
    delete probe;
}

TEST(FluidAllocation, StepsAndDrawingAllocateNothing)
{
    GameCycle game(64, 384);
    FluidScenario scenario(64, 384, 1);
    for (int frame = 0; frame < 30; ++frame) {
        scenario.next();
        const long before = allocations;
        game.run(scenario, frame % 2 == 0);
        EXPECT_EQ(allocations - before, 0) << "frame " << frame;
    }
}

TEST(FluidAllocation, TheComponentsFrameAllocatesNothing)
{
    FluidFieldFixture f;
    f.addEmitter({20, 100});
    f.pressNext = true;
    f.frames(3);
    for (int frame = 0; frame < 30; ++frame) {
        f.moveShip({0.5f, 0.5f});
        const long before = allocations;
        f.fluid.update();
        EXPECT_EQ(allocations - before, 0) << "frame " << frame;
    }
    EXPECT_GT(f.fluid.density[f.fluid.k], 0) << "the frames did emit";
}

} // namespace
