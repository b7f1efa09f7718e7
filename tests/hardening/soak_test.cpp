// Every level that has a map, with each of the five pilots, played headless with seeded random
// touches and back presses: no error line, no sanitizer report, no signal. The soak label runs
// it long (SKYVALE_SOAK_FRAMES, SKYVALE_SOAK_SEEDS); the quick run plays one short level.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "app/child.hpp"
#include "data/keys.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// LEVELS is the end of the range of numbers tried, from 0 to 29. A number without a map is passed
// over.
constexpr int LEVELS = 30, PILOTS = 5;
constexpr long QUICK_FRAMES = 240;
constexpr int PARALLEL_RUNS = 4;
// Turns a count of frames into the length of the touch script: 240 frames make 4 seconds.
constexpr double FRAME_SECONDS = 1.0 / 60;
// The player's rhythm: a new touch every 0.1 to 1.5 s, held 0.05 to 1.2 s; now and then two
// fingers, now and then the back key.
constexpr double GAP_MIN = 0.1, GAP_MAX = 1.5, HOLD_MIN = 0.05, HOLD_MAX = 1.2;
// Both chances are drawn anew for each action, and a back press takes the place of a touch.
constexpr double TWO_FINGERS_CHANCE = 0.1, BACK_CHANCE = 0.04;

// An unset variable gives the fallback. A set one gives at least 1, so "0", a negative number or
// text that is not a number all become 1.
long envOr(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text ? std::max(1L, std::atol(text)) : fallback;
}

// Writes one command per line, each starting with its time in seconds, in an order where time
// never goes back. The same generator state and length give the same script, so a failing run can
// be played again from its level, pilot and seed.
std::string randomTouches(std::mt19937& chance, double seconds)
{
    std::uniform_real_distribution<double> unit(0, 1);
    auto between = [&](double a, double b) { return a + (b - a) * unit(chance); };
    std::ostringstream script;
    // The length limits when an action starts, not when it ends: a touch begun just before the end
    // may have its release after it.
    for (double t = between(0, GAP_MAX); t < seconds; t += between(GAP_MIN, GAP_MAX)) {
        if (unit(chance) < BACK_CHANCE) {
            script << t << " back\n";
            continue;
        }
        // The finger count is set before the press and taken back after the release, so the next
        // touch starts without it.
        const bool two = unit(chance) < TWO_FINGERS_CHANCE;
        if (two) script << t << " fingers 2\n";
        script << t << " press " << unit(chance) << " " << unit(chance) << "\n";
        // A press at 1.0 held for 0.6 moves at 1.3 and releases at 1.6. Adding the hold to t and
        // then a gap of at least 0.1 puts the next action at 1.7 or later, so touches never
        // overlap.
        const double hold = between(HOLD_MIN, HOLD_MAX);
        script << t + hold / 2 << " move " << unit(chance) << " " << unit(chance) << "\n";
        script << t + hold << " release\n";
        if (two) script << t + hold << " fingers 0\n";
        t += hold;
    }
    return script.str();
}

// One planned run. The process id and output descriptor stay -1 until the game is started, and the
// log is filled while its output is drained.
struct Play {
    int level, pilot, seed;
    pid_t pid = -1;
    int output = -1;
    std::string log;
};

// Returns an empty string for a run without problems, otherwise every problem found. A game ended
// by a signal has not exited, so it is reported through its status as well. A leak report matches
// both "Sanitizer" and "LeakSanitizer" and is listed twice.
std::string problems(const Play& r, int status)
{
    std::string found;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " status " + std::to_string(status) + ";";
    for (const char* sign : {"ERROR: ", "runtime error", "Sanitizer", "LeakSanitizer"})
        if (r.log.find(sign) != std::string::npos) found += std::string(" \"") + sign + "\" in the log;";
    return found;
}

TEST(Soak, EveryLevelAndPilotUnderRandomTouches)
{
    const long frames = envOr("SKYVALE_SOAK_FRAMES", QUICK_FRAMES);
    const int seeds = static_cast<int>(envOr("SKYVALE_SOAK_SEEDS", 1));
    // Only the frames variable decides this: with the seeds variable alone, the list is still cut
    // to one run.
    const bool quick = !std::getenv("SKYVALE_SOAK_FRAMES");
    TempDir dir;
    // Filled completely before the first game starts, because `active` keeps pointers into it and
    // growing the vector would leave them dangling.
    std::vector<Play> runs;
    for (int level = 0; level < LEVELS; ++level) {
        char map[32];
        std::snprintf(map, sizeof map, "piskelLevelsPNG/Level%02d.png", level);
        if (!fs::exists(fs::path(SKYVALE_ASSETS_DIR) / map)) continue;
        for (int pilot = 1; pilot <= PILOTS; ++pilot)
            for (int seed = 1; seed <= seeds; ++seed) runs.push_back({level, pilot, seed, -1, -1, {}});
    }
    // Comes before the resize, which would turn an empty list into one blank run and hide that no
    // map was found.
    ASSERT_FALSE(runs.empty());
    if (quick) runs.resize(1);

    const auto began = std::chrono::steady_clock::now();
    std::size_t next = 0, running = 0, done = 0;
    std::vector<Play*> active;
    while (done < runs.size()) {
        while (running < PARALLEL_RUNS && next < runs.size()) {
            Play& r = runs[next++];
            const std::string name = std::to_string(r.level) + "-" + std::to_string(r.pilot) + "-" + std::to_string(r.seed);
            std::mt19937 chance(static_cast<unsigned>(r.level * 1000 + r.pilot * 10 + r.seed));
            // The script is complete and closed before the game that reads it starts. Each run
            // also has a data folder of its own, since a second game on the same folder is
            // refused.
            std::ofstream(dir / (name + ".txt")) << randomTouches(chance, static_cast<double>(frames) * FRAME_SECONDS);
            r.pid = test::startGame({"--headless", "--mute", "--lang", "en", "--level", std::to_string(data::keys::buttonOfLevel(r.level)), "--pilot",
                                     std::to_string(r.pilot), "--seed", std::to_string(r.seed), "--frames",
                                     std::to_string(frames), "--input", (dir / (name + ".txt")).string(), "--data-dir",
                                     (dir / name).string()},
                                    r.output);
            active.push_back(&r);
            ++running;
        }
        // Drain the first run to its end (the others keep running meanwhile).
        Play& r = *active.front();
        char buffer[4096];
        // Reading to the end comes before waitpid: a child whose output nobody reads can block
        // while writing and never exit.
        for (ssize_t n; (n = ::read(r.output, buffer, sizeof buffer)) > 0;) r.log.append(buffer, static_cast<std::size_t>(n));
        ::close(r.output);
        int status = 0;
        ::waitpid(r.pid, &status, 0);
        // `r` refers to the element in `runs`, not to this slot, so it stays valid after the
        // erase.
        active.erase(active.begin());
        --running;
        ++done;
        const std::string found = problems(r, status);
        std::printf("level %d, pilot %d, seed %d: %s\n", r.level, r.pilot, r.seed, found.empty() ? "clean" : found.c_str());
        // Keeps the progress visible during a long run even when the output goes to a file.
        std::fflush(stdout);
        // A failure is noted without leaving the loop, so the games still running are drained and
        // waited for.
        EXPECT_TRUE(found.empty()) << "level " << r.level << ", pilot " << r.pilot << ", seed " << r.seed << ":" << found
                                   << "\n" << r.log;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu runs of %ld frames (%ld frames in all) in %.1f s\n", runs.size(), frames,
                frames * static_cast<long>(runs.size()), seconds);
}

} // namespace
