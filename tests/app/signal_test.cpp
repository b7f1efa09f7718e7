// SIGINT and SIGTERM at any moment of a run: it ends as interrupted (130, 143) or finished (0),
// and leaves a report that parses and says which.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/child.hpp"

namespace {

namespace fs = std::filesystem;

// Whether the process catches both signals yet (its handlers are in place from main's first line).
bool catchesStopSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        const unsigned long long both = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
        return (caught & both) == both;
    }
    return false;
}

TEST(Signals, AtRandomMomentsEveryRunEndsInterruptedOrFinishedWithItsReport)
{
    const fs::path dir = fs::temp_directory_path() / ("skyvale-signals-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 chance(24);
    std::uniform_int_distribution<int> delayMs(0, 250);
    int interrupted = 0;
    for (int i = 0; i < 16; ++i) {
        const int signal = i % 2 ? SIGTERM : SIGINT;
        const fs::path report = dir / ("report-" + std::to_string(i) + ".json");
        int readEnd = -1;
        const pid_t pid = test::startGame({"--headless", "--mute", "--level", "1", "--pilot", "1", "--frames", "120",
                                           "--data-dir", (dir / "data").string(), "--report", report.string()},
                                          readEnd);
        // Before main there is nothing of the game to ask: the moments counted start there.
        for (int tries = 0; tries < 5000 && !catchesStopSignals(pid); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(chance)));
        ::kill(pid, signal);
        const test::ChildResult r = test::waitForGame(pid, readEnd);
        const std::string shown = std::to_string(i) + " (signal " + std::to_string(signal) + "): ";
        ASSERT_TRUE(r.exited(128 + signal) || r.exited(0)) << shown << "status " << r.status << "\n" << r.output;
        ASSERT_TRUE(fs::exists(report)) << shown << r.output;
        std::ifstream in(report);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << shown << "the report does not parse";
        EXPECT_EQ(json["interrupted"].get<bool>(), r.exited(128 + signal)) << shown;
        // A signal after the last frame interrupts the ending, not the play.
        if (json["stopped"] == "signal") {
            EXPECT_TRUE(r.exited(128 + signal)) << shown;
        } else {
            EXPECT_EQ(json["stopped"], "frame limit") << shown;
        }
        interrupted += r.exited(128 + signal);
    }
    EXPECT_GT(interrupted, 0) << "no signal came before the end of the run";
    fs::remove_all(dir);
}

} // namespace
