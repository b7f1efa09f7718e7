#pragma once
#include <functional>

namespace host {

// In a browser the page must get control back after every frame: `frame` runs once per
// animation frame of the page, given the seconds since the last one, until a quit is asked
// for. Never returns; the caller's locals stay alive meanwhile.
[[noreturn]] void runBrowserFrames(std::function<void(double seconds)> frame);

} // namespace host
