// A whole level: built from a map (and maybe a level record) by the real construction, then
// flown for a few frames headless. A frame slower than FRAME_BOUND is a find, like a crash.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "fuzz.hpp"
#include "level_run.hpp"

namespace {

// A level's frame, even one that builds it, takes a few milliseconds; this leaves the
// sanitizers' slowness and a busy machine room.
constexpr double FRAME_BOUND = 2.0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    static const auto root = std::filesystem::path("/dev/shm") / ("skyvale-fuzz-level-" + std::to_string(::getpid()));
    const fuzz::LevelOutcome outcome = fuzz::runLevel({data, size}, root, SKYVALE_ASSETS_DIR);
    if (outcome.slowestFrame > FRAME_BOUND) {
        std::fprintf(stderr, "A level frame took %.2f s, more than %.2f s\n", outcome.slowestFrame, FRAME_BOUND);
        std::abort();
    }
    return 0;
}
