#include "host/core/browser_loop.hpp"

#include <emscripten.h>
#include <emscripten/stack.h>

namespace host {

namespace {
std::function<void(double)> browserFrame;
double lastFrameMs = 0;

void nextFrame()
{
    const double now = emscripten_get_now();
    browserFrame((now - lastFrameMs) / 1000.0);
    lastFrameMs = now;
    // What the frame itself took, for the page's benchmark (tools/web/bench.mjs).
    EM_ASM({ if (Module.page) Module.page.frameTook($0); }, emscripten_get_now() - now);
}
} // namespace

void runBrowserFrames(std::function<void(double seconds)> frame)
{
    browserFrame = std::move(frame);
    lastFrameMs = emscripten_get_now();
    // The caller's locals stay where they are on the stack, but unwinding out of main leaves
    // the stack pointer at its top: from then on every call from the page (frames, touches,
    // storage) would run over them. The pointer goes back below them before any of those.
    EM_ASM(
        {
            const below = $0;
            queueMicrotask(() => stackRestore(below));
        },
        emscripten_stack_get_current());
    // 0: at the page's own frame rate; true: nothing after this call runs.
    emscripten_set_main_loop(nextFrame, 0, true);
    __builtin_unreachable();
}

} // namespace host
