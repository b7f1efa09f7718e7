#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool mute = false;
    bool fps = false;
    bool devTools = false; // the menu's progress tools (reset, unlock all, random)
    std::string scene;
    std::optional<int> level;
    std::optional<int> pilot;
    std::string lang;
    std::string dataDir;
    std::string assetsDir;
    std::optional<long> frames;
    std::optional<std::uint32_t> seed;
    double frameTime = 1.0 / 60;
    std::string inputFile;
    int screenshotEvery = 0;
    std::string outDir;
    std::string report;
    // The autopilot flies the level; a demo also goes on from each debrief into the next level.
    bool autopilot = false;
    bool demo = false;
    std::string record; // the run's input, as an input script
    std::string video;  // the drawn frames, encoded
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);
// Why a file or folder named on the command line cannot serve (naming the option), or empty.
std::string checkPaths(const Options& o);
std::string usage();

} // namespace app
