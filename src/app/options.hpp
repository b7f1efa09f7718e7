#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/assist.hpp"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool mute = false;
    bool fps = false;
    bool devTools = false; // the menu's progress tools (reset, unlock all, random)
    std::string scene;
    std::optional<int> level; // as stored ("currentLevel", 0 to 29); typed as the menu numbers it, 1 to 30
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
    bool verbose = false;     // every log line on the console
    bool listButtons = false; // print the buttons each scene offers to `T tap`, then stop
    // The assist the run plays with, over the stored one (a replay, the autopilot and the demo
    // play without unless told).
    std::optional<data::Assist> assist;
    // No window could be had: the run is headless (see withoutDisplay).
    bool noDisplay = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult parseOptions(const std::vector<std::string>& args);
// The run when there is no display to open a window on: headless, and unless it names its
// own, it leaves a screenshot a second and a video in skyvale-demo/.
Options withoutDisplay(Options o);
// Before a run without a display writes into the demo's own folder, what an earlier demo left
// there (its screenshots and its video, nothing else) goes; returns how many files went.
int clearEarlierDemo(const Options& o);
// Whether the run plays in a fresh store of its own: the demo, and the autopilot unless
// --data-dir names one.
bool ownStore(const Options& o);
// Why a file or folder the run reads or writes cannot serve (naming the option), or empty:
// every output can be written and is neither the store (nor its side files), nor the input
// script, nor another output of the run.
std::string checkPaths(const Options& o);
// The options, with the names of the scenes --scene takes.
std::string usage(const std::vector<std::string>& scenes);

} // namespace app
