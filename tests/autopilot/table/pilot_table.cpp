// Every level with a map, flown by the autopilot with each of the five pilots: a table of
// medals, score and seconds left. Slow (a whole level per cell), so it is a program of its
// own: build/tests/autopilot/pilot_table [first-level last-level]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "autopilot/autopilot_play.hpp"
#include "host/core/log.hpp"

int main(int argc, char** argv)
{
    const int first = argc > 1 ? std::atoi(argv[1]) : 0, last = argc > 2 ? std::atoi(argv[2]) : 29;
    host::LogCapture quiet; // the levels talk a lot; the table is what is wanted
    std::printf("level | pilot 1 | pilot 2 | pilot 3 | pilot 4 | pilot 5   (medals score/seconds left, x = not cleared)\n");
    for (int level = first; level <= last; ++level) {
        char map[64];
        std::snprintf(map, sizeof map, "%s/piskelLevelsPNG/Level%02d.png", SKYVALE_ASSETS_DIR, level);
        if (!std::filesystem::exists(map)) continue;
        std::printf("%5d", level);
        for (int pilot = 1; pilot <= 5; ++pilot) {
            AutopilotPlay run(level, pilot);
            const Outcome o = run.play(LONGEST_PLAY);
            std::printf(" | %d%s %4.0f/%3d", o.medals, o.cleared ? " " : "x", o.score, o.extraTime);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
