#include "host/core/browser_loop.hpp"

#include <emscripten.h>

#include "host/input/input.hpp"

namespace host {

namespace {
std::function<void(double)> browserFrame;
double lastFrameMs = 0;

void nextFrame()
{
    const double now = emscripten_get_now();
    browserFrame((now - lastFrameMs) / 1000.0);
    lastFrameMs = now;
    if (Input::quitRequested()) emscripten_cancel_main_loop();
}
} // namespace

void runBrowserFrames(std::function<void(double seconds)> frame)
{
    browserFrame = std::move(frame);
    lastFrameMs = emscripten_get_now();
    // 0: at the page's own frame rate; true: main does not go on (its stack is kept).
    emscripten_set_main_loop(nextFrame, 0, true);
    __builtin_unreachable();
}

} // namespace host
