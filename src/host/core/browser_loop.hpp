#pragma once
#include <functional>

namespace host {

// In a browser the page must get control back after every frame: `frame` runs once per
// animation frame of the page, given the seconds since the last one, for as long as the page
// lives (a quit is the page's to act on: see browser_page.hpp). Never returns; the caller's
// locals stay alive meanwhile.
[[noreturn]] void runBrowserFrames(std::function<void(double seconds)> frame);

} // namespace host
