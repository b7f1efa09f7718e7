#include <cstdio>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"
#include "app/stop_signal.hpp"
#include "host/core/log.hpp"
#include "host/core/scene.hpp"
#include "host/render/window.hpp"
#include "host/store/preferences.hpp"
#include "scenes/scenes.hpp"

int main(int argc, char** argv)
{
    app::catchStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "skyvale: %s; skyvale --help lists the options\n", parsed.error.c_str());
        return 2;
    }
    app::Options o = *parsed.options;
    host::Scenes known;
    scenes::registerScenes(known);
    if (o.help) {
        std::printf("Skyvale: fly, rescue, beat the clock.\n\n%s", app::usage(known.names()).c_str());
        return 0;
    }
    if (o.version) {
        std::printf("skyvale %s\n", SKYVALE_VERSION);
        return 0;
    }
    // What the game does, line by line; the libraries' and the advert service's own chatter
    // (debug lines) stays in a --report's log.
    if (o.verbose) host::setConsoleLevel(host::LogLevel::Info);
    // Decided before anything is opened: without a display the run is headless, and its
    // pictures' folder is checked with every other output.
    if (!o.headless && !o.listButtons && !host::Window::displayNamed()) o = app::withoutDisplay(o);
    if (const std::string problem = app::checkPaths(o); !problem.empty()) {
        std::fprintf(stderr, "skyvale: %s\n", problem.c_str());
        return 2;
    }
    if (!o.scene.empty() && !known.has(o.scene)) {
        std::string names;
        for (const auto& n : known.names()) names += " " + n;
        std::fprintf(stderr, "skyvale: bad value for --scene: \"%s\" (scenes:%s)\n", o.scene.c_str(), names.c_str());
        return 2;
    }
    const int status = app::runGame(o, scenes::registerScenes);
    host::usePrefs(host::Preferences::inMemory()); // the store is closed before the process ends
    return status;
}
