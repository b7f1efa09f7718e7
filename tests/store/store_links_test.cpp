// A store reached by more than one name: every name of one store finds one lock, and a name
// by which another folder's game could write it is played on as a copy, the file untouched.
#include "host/store/preferences.hpp"

#include "host/core/log.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;
using host::Preferences;

namespace {

struct StoreLinks : ::testing::Test {
    TempDir dir;
    host::LogCapture log;
    const fs::path home = dir / "home" / host::PREFERENCES_FILE;

    void SetUp() override
    {
        Preferences store = Preferences::open(home);
        store.setInt("scoreTotal4", 1234);
        store.setInt("btLevel5Medal1", 1);
    }

    // Whether another process, opening `file`, is refused because this one holds the store.
    static bool anotherProcessIsRefused(const fs::path& file)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            host::LogCapture quiet;
            ::_exit(Preferences::open(file).heldByAnotherProcess() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

mode_t modeOf(const fs::path& p)
{
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

} // namespace

// A name in another folder lets that folder's game write the same store beside this one (a
// best score lost, a level's result filed as another's): through that name, or any name while
// another exists, the store's contents are played on in memory and the file keeps its bytes.
TEST_F(StoreLinks, AHardLinkOrALinkOutOfItsFolderPlaysOnACopySayingWhy)
{
    const struct {
        const char* what;
        std::function<fs::path()> make; // the name opened
        const char* why;
    } cases[] = {
        {"a hard link in another folder",
         [&] {
             fs::create_directories(dir / "other");
             fs::create_hard_link(home, dir / "other" / host::PREFERENCES_FILE);
             return dir / "other" / host::PREFERENCES_FILE;
         },
         "1 other name (a hard link)"},
        {"the first name of a hard-linked store",
         [&] {
             fs::create_directories(dir / "other");
             fs::create_hard_link(home, dir / "other" / host::PREFERENCES_FILE);
             return home;
         },
         "1 other name (a hard link)"},
        {"a symbolic link from another folder",
         [&] {
             fs::create_directories(dir / "other");
             fs::create_symlink(home, dir / "other" / host::PREFERENCES_FILE);
             return dir / "other" / host::PREFERENCES_FILE;
         },
         "outside its folder"},
    };
    const std::string bytes = readFile(home);
    fs::permissions(home, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "other");
        const fs::path opened = c.make();
        log.clear();
        {
            Preferences store = Preferences::open(opened);
            EXPECT_TRUE(store.isInMemory());
            EXPECT_EQ(store.getInt("scoreTotal4"), 1234);
            EXPECT_EQ(store.getInt("btLevel5Medal1"), 1);
            store.setInt("scoreTotal4", 5); // saved nowhere
            EXPECT_TRUE(log.containsError(c.why));
            EXPECT_TRUE(log.containsError("saving nothing this run"));
        }
        EXPECT_EQ(readFile(home), bytes);
        EXPECT_EQ(modeOf(home), 0640u) << "its rights are not changed through the other name";
    }
    fs::remove_all(dir / "other");
    EXPECT_FALSE(Preferences::open(home).isInMemory()) << "alone again, the store is played on in place";
}

// A folder reached through a link, or a store that is a link to a file in its own folder, is
// the same store: the game that holds it refuses every other process whatever name it uses.
TEST_F(StoreLinks, EveryNameOfOneStoreFindsOneLock)
{
    fs::create_directory_symlink(dir / "home", dir / "linked-home");
    fs::create_directories(dir / "inside");
    fs::create_symlink("real.sqlite3", dir / "inside" / host::PREFERENCES_FILE);
    const struct {
        const char* what;
        fs::path held;
        fs::path other;
    } cases[] = {
        {"the folder through a link", home, dir / "linked-home" / host::PREFERENCES_FILE},
        {"the link's folder held", dir / "linked-home" / host::PREFERENCES_FILE, home},
        {"a link to a file beside it", dir / "inside" / host::PREFERENCES_FILE, dir / "inside" / "real.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Preferences held = Preferences::open(c.held);
        EXPECT_FALSE(held.isInMemory());
        held.setInt("currentLevel", 3);
        EXPECT_TRUE(anotherProcessIsRefused(c.other));
        EXPECT_TRUE(anotherProcessIsRefused(c.held));
    }
    EXPECT_EQ(Preferences::open(dir / "inside" / "real.sqlite3").getInt("currentLevel"), 3);
}

// The lock file is opened as itself: one that is a link (or has other names) is never opened
// through to what it names, and the store is played on as a copy.
TEST_F(StoreLinks, ALockFileThatIsALinkIsNotFollowed)
{
    const fs::path lock = home.string() + ".lock";
    const struct {
        const char* what;
        std::function<void(const fs::path& victim)> make;
    } cases[] = {
        {"a symbolic link", [&](const fs::path& victim) { fs::create_symlink(victim, lock); }},
        {"a hard link", [&](const fs::path& victim) { fs::create_hard_link(victim, lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path victim = dir / "victim.txt";
        writeFile(victim, "someone's file");
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        fs::remove(lock);
        c.make(victim);
        log.clear();
        Preferences store = Preferences::open(home);
        EXPECT_TRUE(store.isInMemory());
        EXPECT_EQ(store.getInt("scoreTotal4"), 1234);
        EXPECT_TRUE(log.containsError(lock.string()));
        EXPECT_EQ(readFile(victim), "someone's file");
        EXPECT_EQ(modeOf(victim), 0604u);
        fs::remove(lock);
        fs::remove(victim);
    }
}

// A game killed mid-run leaves its last writes in the log beside the store's real file: the
// copy made through a link from another folder still holds them.
TEST_F(StoreLinks, TheCopyThroughALinkHoldsTheWritesStillInTheLog)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences store = Preferences::open(home);
        store.setInt("TOTAL_HUMAN3", 12);
        ::raise(SIGKILL); // before the log is folded into the store
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(home.string() + "-wal"));
    fs::create_directories(dir / "other");
    fs::create_symlink(home, dir / "other" / host::PREFERENCES_FILE);
    Preferences store = Preferences::open(dir / "other" / host::PREFERENCES_FILE);
    EXPECT_TRUE(store.isInMemory());
    EXPECT_EQ(store.getInt("TOTAL_HUMAN3"), 12);
}
