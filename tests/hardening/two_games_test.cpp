// Two games on one data folder: the second is refused in one line with status 1 and the first
// goes on scoring its own level.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/child.hpp"
#include "data/keys.hpp"
#include "host/store/preferences.hpp"
#include "host/store/store_lock.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Whether another process holds the lock on `store`.
bool lockHeld(const fs::path& store)
{
    // Opened without creating it: until the game has made its lock file, the answer is that nobody
    // holds it. Close-on-exec keeps the descriptor out of the games started later.
    const int fd = ::open(host::StoreLock::fileFor(store).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // The non-blocking request fails at once if another process has the lock. If it succeeds, the
    // lock is ours until the close below.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST(TwoGames, TheSecondOnAFolderIsRefusedInOneLineAndTheFirstScoresItsOwnLevel)
{
    TempDir dir;
    const fs::path store = dir / "data" / host::PREFERENCES_FILE;
    // A level timer of two seconds and long frames bring the first game's tallies quickly.
    std::ifstream in(std::string(SKYVALE_ASSETS_DIR) + "/XMLs/Profil.xml");
    std::stringstream text;
    text << in.rdbuf();
    fs::create_directories(dir / "assets" / "XMLs");
    std::ofstream(dir / "assets" / "XMLs" / "Profil.xml")
        << std::regex_replace(text.str(), std::regex("<TimeInSec>[^<]*</TimeInSec>"), "<TimeInSec>2.0</TimeInSec>");
    // Both games get the same data folder, which is what makes them collide. Only the level and
    // the number of frames differ.
    auto game = [&](int level, const char* frames) {
        return std::vector<std::string>{"--headless", "--mute", "--seed", "3", "--frame-time", "0.3", "--level",
                                        std::to_string(data::keys::buttonOfLevel(level)), "--pilot", "2", "--frames", frames, "--assets",
                                        (dir / "assets").string(), "--data-dir", (dir / "data").string()};
    };
    int firstOutput = -1;
    // 6000 frames of 0.3 s are 1800 seconds of game time, meant to keep this game going while the
    // second one is tried.
    const pid_t first = test::startGame(game(2, "6000"), firstOutput);
    ASSERT_GT(first, 0);
    // Waits for at most 400 times 25 ms, ten seconds, and stops as soon as the lock is seen.
    for (int tries = 0; tries < 400 && !lockHeld(store); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Without the lock held, the second game would have nothing to be refused for.
    ASSERT_TRUE(lockHeld(store));

    const test::ChildResult second = test::runGame(game(7, "10"));
    EXPECT_TRUE(second.exited(1)) << second.output;
    // Counts every newline, so any further log line from the refused game fails here too.
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_NE(second.output.find("is in use"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(host::StoreLock::fileFor(store).string()), std::string::npos) << second.output;

    char buffer[4096];
    // The output is thrown away, but it must be read to its end so that the first game can finish
    // writing and exit.
    while (::read(firstOutput, buffer, sizeof buffer) > 0) {
    }
    ::close(firstOutput);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Opened only after the first game has been waited for, when its hold on the store has ended.
    host::Preferences kept = host::Preferences::open(store);
    EXPECT_EQ(kept.getInt(data::keys::currentLevel), 2);
    // The tally for level 2 shows that the first game reached its level's end. The absent one for
    // level 7 shows that the refused game left no score.
    EXPECT_TRUE(kept.hasKey(data::keys::tally(data::keys::Tally::Human, 2)));
    EXPECT_FALSE(kept.hasKey(data::keys::tally(data::keys::Tally::Human, 7)));
}

} // namespace
