#pragma once
#include <string>
#include <vector>

namespace host {
class Runtime;
}

namespace app {

// For each of `scenes`, built in turn: its name, then the names of the buttons it holds
// (shown or not yet), the names an input script's `T tap NAME` presses. One scene a line.
std::string buttonList(host::Runtime& runtime, const std::vector<std::string>& scenes);

} // namespace app
