#include <cstdio>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/options.hpp"
#include "scenes/scenes.hpp"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "skyvale: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& o = *parsed.options;
    if (o.help) {
        std::printf("Skyvale: fly, rescue, beat the clock.\n\n%s", app::usage().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("skyvale %s\n", SKYVALE_VERSION);
        return 0;
    }
    return app::runGame(o, scenes::registerScenes);
}
