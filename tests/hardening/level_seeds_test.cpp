// The level fuzz target's seeds and finds, run as it runs them: each of the game's 30 maps
// builds a level that is played, and each find is refused with its error, without a crash.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "level_run.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

struct LevelSeeds : ::testing::Test {
    const fs::path root = fs::temp_directory_path() / ("skyvale-level-seeds-" + std::to_string(::getpid()));
    ~LevelSeeds() override { fs::remove_all(root); }
    fuzz::LevelOutcome run(const fs::path& input)
    {
        return fuzz::runLevel(bytesOf(input), root, SKYVALE_ASSETS_DIR);
    }
};

TEST_F(LevelSeeds, EveryMapOfTheGameAndEverySeedWithItsRecordBuildsALevelThatIsPlayed)
{
    std::vector<fs::path> seeds = filesIn(fs::path(SKYVALE_ASSETS_DIR) / "piskelLevelsPNG");
    EXPECT_EQ(seeds.size(), 30u);
    for (const fs::path& seed : filesIn(fs::path(SKYVALE_SOURCE_DIR) / "fuzz/seeds/level")) seeds.push_back(seed);
    for (const fs::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        host::LogCapture log(true);
        EXPECT_TRUE(run(seed).played);
        EXPECT_FALSE(log.containsError("back to the menu"));
    }
}

TEST_F(LevelSeeds, EachFindIsRefusedWithItsErrorOrPlayed)
{
    const struct {
        const char* file;
        const char* error; // empty: the level is built and played
    } finds[] = {
        {"level-no-ship.bin", "Level 5: its map has no ship: back to the menu"},
        // refused as the catalogue is read: the ship flies with those fields as if missing
        {"ship-nan-mass.bin", ""},
    };
    for (const auto& f : finds) {
        SCOPED_TRACE(f.file);
        host::LogCapture log(true);
        const fuzz::LevelOutcome outcome = run(fs::path(SKYVALE_SOURCE_DIR) / "tests/hardening/cases" / f.file);
        EXPECT_EQ(outcome.played, *f.error == '\0');
        if (*f.error) {
            EXPECT_TRUE(log.containsError(f.error));
        }
    }
}

} // namespace
