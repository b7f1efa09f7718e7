#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/core/log.hpp"

namespace host {
class Runtime;
class Taps;
} // namespace host

namespace app {

// A JSON record of a run: its set-up, what the level built, every state and timer text it
// showed, its hits and landings, every scene started, every scripted tap and whether it
// pressed its button, the frames spent paused (at time scale 0), every preference written and
// every log line, and whether a signal interrupted the run. Written to its file by finish(),
// or when it goes, however the run ended.
class RunReport {
public:
    // The level as the menu numbers it (1 to 30).
    RunReport(std::filesystem::path file, int level, int pilot, std::uint32_t seed, std::string language);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Records the scenes `runtime` starts and the taps `taps` makes from now on; both must
    // outlive this report or stop first.
    void observe(host::Runtime& runtime, host::Taps& taps);
    // Call after every frame.
    void afterFrame(host::Runtime& runtime);
    bool write(const std::filesystem::path& file) const;
    // Writes the report of a run that ended (`interrupted`: by a signal); true when it was written.
    bool finish(bool interrupted);
    // What ended the run: "frame limit", "quit" or "signal".
    void stoppedBy(std::string why) { stopped_ = std::move(why); }

private:
    struct Stamp {
        long frame;
        double time;
        std::string text;
    };
    void noteConstruction(host::Runtime& runtime);
    nlohmann::ordered_json toJson() const;

    std::filesystem::path file_;
    int level_, pilot_;
    std::uint32_t seed_;
    std::string language_;
    long frames_ = 0;
    host::LogCapture log_{false};
    std::vector<Stamp> states_, timer_;
    std::map<std::string, double> stored_;
    bool built_ = false;
    std::map<std::string, int> pieces_;
    struct Platform {
        float xmin, xmax;
        int pieces;
    };
    std::vector<Platform> platforms_;
    std::map<std::string, int> counters_;
    int hits_ = 0, landings_ = 0;
    struct Scene {
        std::uint64_t frame;
        std::string name;
    };
    std::vector<Scene> scenes_;
    struct Tap {
        std::uint64_t frame;
        std::string name;
        bool pressed;
    };
    std::vector<Tap> taps_;
    long paused_ = 0;
    bool interrupted_ = false;
    std::string stopped_;
    bool finished_ = false;
};

} // namespace app
