#pragma once
#include <functional>

#include "app/options.hpp"
#include "host/core/scene.hpp"

namespace app {

using SceneTable = std::function<void(host::Scenes&)>;

// Sets up the host from the options, registers the scenes and runs until the frame count,
// a quit, or the end of the input. Returns the process exit code.
int runGame(const Options& options, const SceneTable& registerScenes);

} // namespace app
