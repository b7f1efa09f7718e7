/*
 * Checks the preferences store against real files in a temporary folder: what it keeps, and what
 * it does when the file, its folder or its side files cannot be used. Most tests open a store, let
 * it close at the end of a scope, alter the disk directly and open it again, then compare values,
 * captured log lines and file bytes. Three outcomes recur: the store is used in place, a damaged
 * file is moved aside for an empty one, or the run goes on in memory and the disk is left alone.
 * Tests that need a killed process, a rival process or another account fork a child.
 */
#include "host/store/preferences.hpp"

#include "host/core/log.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using host::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The "data" folder is not made by the fixture, so a plain open also has to create it.
    fs::path file() const { return dir / "data" / host::PREFERENCES_FILE; }

    // Lists the copies of damaged stores, known by ".damaged-" in their names. The folder must
    // exist by then, as the directory iterator throws on a missing one.
    std::vector<fs::path> movedAside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file().parent_path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    TempDir dir;
    host::LogCapture log;
};

mode_t modeOf(const fs::path& p)
{
    struct stat st{};
    ::stat(p.c_str(), &st);
    // Keeps the permission bits only, dropping the file type that st_mode also carries.
    return st.st_mode & 0777;
}

} // namespace

TEST_F(PreferencesTest, AbsentKeysReadZeroAndAreNotPresent)
{
    Preferences store = Preferences::open(file());
    EXPECT_EQ(store.getInt("TOTAL_EXTRATIME3"), 0);
    // An absent key and a stored 0 both read as 0 through getInt; hasKey is what tells them apart.
    EXPECT_FALSE(store.hasKey("TOTAL_EXTRATIME3"));
    EXPECT_FALSE(store.isInMemory());
    // Creating a new store is normal and must log nothing.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, ValuesSurviveReopening)
{
    {
        // The inner scope destroys the store, so the values below come from the file and not from
        // the object that wrote them.
        Preferences store = Preferences::open(file());
        store.setInt("currentLevel", 12);
        // The lowest int, written as a subtraction because 2147483648 does not fit an int before
        // the minus is applied.
        store.setInt("scoreTotal12", -2147483647 - 1);
        store.setInt("SF_SOUND", 1);
        // A second write to the same key replaces the first, so 2 is read back.
        store.setInt("SF_SOUND", 2);
        store.setFloat("BESTSCORE12", -10000000.0f);
        store.setInt("gone", 5);
        store.deleteKey("gone");
    }
    Preferences store = Preferences::open(file());
    EXPECT_EQ(store.getInt("currentLevel"), 12);
    EXPECT_EQ(store.getInt("scoreTotal12"), -2147483647 - 1);
    EXPECT_EQ(store.getInt("SF_SOUND"), 2);
    EXPECT_TRUE(store.hasKey("BESTSCORE12"));
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, RealIsStoredAsARealAndReadsAsNoInteger)
{
    {
        Preferences store = Preferences::open(file());
        store.setFloat("BESTSCORE4", 0.1f);
    }
    // Reads the row through SQLite itself, since getInt cannot show which type the column holds.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    const char* sql = "SELECT typeof(value), value FROM preferences WHERE key = 'BESTSCORE4'";
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "real");
    // The float was widened to a double on the way in; narrowing it again gives back exactly 0.1f.
    EXPECT_EQ(static_cast<float>(sqlite3_column_double(query, 1)), 0.1f);
    sqlite3_finalize(query);
    sqlite3_close(db);

    // A real is not rounded or cut to an integer: it reads as 0, just like an absent key.
    EXPECT_EQ(Preferences::open(file()).getInt("BESTSCORE4"), 0);
}

TEST_F(PreferencesTest, KeysAreCaseSensitiveAndStoredVerbatim)
{
    using namespace std::string_literals;
    Preferences store = Preferences::open(file());
    // Three spellings differ only in case, one key carries SQL and one holds a null byte. That
    // last one needs the s suffix: a plain literal would end at the null and become "a", the key
    // that follows it.
    const std::vector<std::string> keys = {
        "btLevel1", "BTLEVEL1", "btlevel1", "", "two words", "x'); DROP TABLE preferences; --", "é\"ü", "a\0b"s, "a",
    };
    // Values start at 1 because 0 is what a lost key would read as.
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 1) << "key \"" << keys[i] << '"';
    }
    // Deleting "a" must leave "a\0b", at index 7 with value 8. A key cut at its null byte would go
    // with it.
    store.deleteKey("a");
    EXPECT_EQ(store.getInt("a\0b"s), 8);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt)
{
    // The pipe tells the parent when both writes have returned; without it the kill could land
    // before them.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the store itself, after the fork, because an SQLite connection must not
        // be carried across one.
        Preferences store = Preferences::open(file());
        store.setInt("btLevel7Medal2", 1);
        store.setFloat("BESTSCORE6", -10000000.0f);
        const char done = 'w';
        (void)!::write(ready[1], &done, 1);
        ::pause(); // killed here, with the store still open
        ::_exit(0);
    }
    char done = 0;
    // Blocks until the child's byte arrives. The SIGKILL that follows leaves the child no chance
    // to run destructors or close the store.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the child died by the signal and did not leave through its normal exit, which
    // would make the test prove less.
    ASSERT_TRUE(WIFSIGNALED(status));
    ::close(ready[0]);
    ::close(ready[1]);

    Preferences store = Preferences::open(file());
    EXPECT_EQ(store.getInt("btLevel7Medal2"), 1);
    EXPECT_TRUE(store.hasKey("BESTSCORE6"));
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Gives the bytes of a closed store with 300 rows. The inner scope matters: closing the last
    // connection folds SQLite's log into the main file, so the file read is complete.
    const auto validStore = [this] {
        {
            Preferences store = Preferences::open(file());
            for (int n = 0; n < 300; ++n) store.setInt("scoreTotal" + std::to_string(n), n);
        }
        return readFile(file());
    };
    const struct {
        const char* what;
        // A function rather than a string, so each case builds its bytes only after its folder has
        // been emptied.
        std::function<std::string()> bytes;
    } cases[] = {
        {"garbage bytes", [] { return std::string(5000, '\x5a') + "not a database"; }},
        {"truncated to half", [&] { const auto whole = validStore(); return whole.substr(0, whole.size() / 2); }},
        {"truncated inside the header", [&] { return validStore().substr(0, 60); }},
        {"a foreign table", [this] {
             // This is a well-formed database whose preferences table lacks the key and value
             // columns; it is treated as damage just like broken bytes.
             sqlite3* db = nullptr;
             sqlite3_open(file().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (colour TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return readFile(file());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder; otherwise copies moved aside earlier would upset
        // the count of one below.
        fs::remove_all(file().parent_path());
        fs::create_directories(file().parent_path());
        const std::string damaged = c.bytes();
        writeFile(file(), damaged);
        // Building the bytes may itself open a store, so its log lines are dropped before the open
        // under test.
        log.clear();

        Preferences store = Preferences::open(file());
        EXPECT_TRUE(log.containsError("is damaged"));
        EXPECT_TRUE(log.containsError(file().string()));
        EXPECT_FALSE(store.isInMemory());
        // Nothing is salvaged from the damaged file, though the truncated cases come from a store
        // that had this key.
        EXPECT_FALSE(store.hasKey("scoreTotal10"));

        const auto moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
        EXPECT_TRUE(readFile(moved[0]) == damaged) << "the moved file must keep its bytes";

        store.setInt("currentLevel", 3);
        // Opened a second time while the first is still open: the new store really writes to disk,
        // under the original name.
        EXPECT_EQ(Preferences::open(file()).getInt("currentLevel"), 3);
    }
}

TEST_F(PreferencesTest, ASecondDamageKeepsTheFirstCopy)
{
    for (int round = 0; round < 2; ++round) {
        // Round 0 writes 4096 times 'A', round 1 'B' over the fresh store left by the first open.
        // Both copies must remain, so the second needs a name of its own.
        writeFile(file(), std::string(4096, char('A' + round)));
        // The unnamed store is destroyed at the end of this statement, so it is closed before the
        // next round overwrites the file.
        Preferences::open(file());
    }
    EXPECT_EQ(movedAside().size(), 2u);
}

TEST_F(PreferencesTest, DirectoryAndFileAreOwnerOnly)
{
    // With the umask at 0 nothing is masked off for the store, so the modes seen are the ones it
    // sets itself. The umask belongs to the process and is put back at the end.
    const mode_t previous = ::umask(0);
    {
        Preferences store = Preferences::open(file());
        store.setInt("inputType", 2);
        EXPECT_EQ(modeOf(file().parent_path()), 0700u);
        // Checked while the store is open, because SQLite normally deletes the log and its index
        // when the last connection closes.
        for (const char* side : {"", "-wal", "-shm"}) {
            const fs::path p = file().string() + side;
            if (fs::exists(p)) {
                EXPECT_EQ(modeOf(p), 0600u) << p;
            }
        }
    }
    ::umask(previous);
}

TEST_F(PreferencesTest, UnusableLocationKeepsPreferencesInMemory)
{
    // A plain file holds the name the folder needs, so the folder cannot be created. That file
    // must come through unchanged.
    writeFile(dir / "data", "a file where the directory should be");
    Preferences store = Preferences::open(file());
    EXPECT_TRUE(store.isInMemory());
    EXPECT_TRUE(log.containsError("in memory"));
    store.setInt("currentPERSO", 4);
    EXPECT_EQ(store.getInt("currentPERSO"), 4);
    EXPECT_EQ(readFile(dir / "data"), "a file where the directory should be");
}

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome)
{
    // XDG_DATA_HOME counts only as an absolute path: "relative/dir" is passed over and HOME
    // decides, the same as when the variable is unset.
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/skyvale"},
        {"", "/home/ann", "/home/ann/.local/share/skyvale"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/skyvale"},
        {nullptr, "/home/ann", "/home/ann/.local/share/skyvale"},
        {nullptr, nullptr, ""},
    };
    // A null value removes the variable instead of setting it; the 1 lets setenv overwrite one
    // that exists.
    const auto restore = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    };
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate what getenv returned. Later savedXdg is
    // only tested for null, and the copy supplies the value.
    const std::string xdgCopy = savedXdg ? savedXdg : "";
    for (const auto& c : cases) {
        restore("XDG_DATA_HOME", c.xdg);
        restore("HOME", c.home);
        EXPECT_EQ(host::defaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("HOME", savedHome.empty() ? nullptr : savedHome.c_str());
    restore("XDG_DATA_HOME", savedXdg ? xdgCopy.c_str() : nullptr);
}

TEST(ProcessPreferences, InMemoryUntilAStoreIsGivenThenThatStore)
{
    TempDir dir;
    host::LogCapture log;
    // Must be the first use of host::prefs() in the process, as the notice counted below is given
    // only once.
    host::prefs().setInt("usefinterval", 1);
    EXPECT_EQ(host::prefs().getInt("usefinterval"), 1);
    EXPECT_TRUE(host::prefs().isInMemory());
    ASSERT_EQ(log.lines().size(), 1u) << "said once, at the first use in this process";
    EXPECT_TRUE(log.contains("in memory"));

    host::usePrefs(Preferences::open(dir / host::PREFERENCES_FILE));
    EXPECT_FALSE(host::prefs().isInMemory());
    // Values written while in memory are not carried over into the store that replaces it.
    EXPECT_EQ(host::prefs().getInt("usefinterval"), 0);
    host::prefs().setInt("SF_MUSIC", 1);
    EXPECT_EQ(Preferences::open(dir / host::PREFERENCES_FILE).getInt("SF_MUSIC"), 1);
    // Returns the process to memory and lets go of the store in dir, so that later tests do not
    // write there.
    host::usePrefs(Preferences::inMemory());
}

TEST_F(PreferencesTest, AnObserverHearsEveryWriteAfterItIsStoredAndFollowsAMove)
{
    // Declared before the stores because the observer holds a reference to it.
    std::vector<std::pair<std::string, double>> heard;
    Preferences first = Preferences::open(file());
    // The key arrives as a view, so it is copied into a string to outlast the call.
    first.observeWrites([&](std::string_view key, double value) { heard.emplace_back(std::string(key), value); });
    first.setInt("MAX5", 3000);
    // The observer travels with the store: the write made through moved is still heard.
    Preferences moved = std::move(first);
    moved.setFloat("BESTSCORE5", -10000000.0f);
    moved.deleteKey("MAX5");
    // Three calls but two entries, since deleting a key is not reported as a write.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<std::string, double>{"MAX5", 3000}));
    EXPECT_EQ(heard[1], (std::pair<std::string, double>{"BESTSCORE5", -10000000.0}));
}

TEST_F(PreferencesTest, AnUnusableLocationIsReportedOnceWithItsPathAndKeptAsItWas)
{
    const struct {
        const char* what;
        fs::path file;
        std::function<void()> make;
        fs::path kept; // what must still be there afterwards
    } cases[] = {
        {"a directory where the file should be", dir / "a" / host::PREFERENCES_FILE,
         [this] { fs::create_directories(dir / "a" / host::PREFERENCES_FILE / "inside"); },
         dir / "a" / host::PREFERENCES_FILE / "inside"},
        {"a file where the directory should be", dir / "b" / host::PREFERENCES_FILE,
         [this] { writeFile(dir / "b", "mine"); }, dir / "b"},
        {"a file above the directory", dir / "c" / "data" / host::PREFERENCES_FILE,
         [this] { writeFile(dir / "c", "mine too"); }, dir / "c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        log.clear();
        Preferences store = Preferences::open(c.file);
        EXPECT_TRUE(store.isInMemory());
        std::vector<std::string> errors;
        // Only errors are counted, so other log lines would not break the rule of a single report.
        for (const auto& line : log.lines())
            if (line.error()) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u);
        // The line has to name the folder, which helps the player find what blocks the store.
        EXPECT_NE(errors[0].find(c.file.parent_path().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];
        store.setInt("btLevel2", 1);
        EXPECT_EQ(store.getInt("btLevel2"), 1);
        EXPECT_TRUE(fs::exists(c.kept));
    }
}

namespace {

// Runs `check` as another account when this test runs as root (whom no file refuses), after
// handing it the folder; the account's answer is the child's exit status.
bool asAnotherAccount(const fs::path& folder, const std::function<bool()>& check)
{
    // Without root the file permissions already apply to this process, so the check runs here
    // without a fork.
    if (::geteuid() != 0) return check();
    constexpr uid_t NOBODY = 65534;
    const pid_t child = ::fork();
    if (child == 0) {
        // The index file stays with its owner, so a case can make it unwritable for the account;
        // the rest is handed over, together with the folder and its parent. lchown changes a link
        // itself and not its target.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (!entry.path().string().ends_with("-shm")) (void)!::lchown(entry.path().c_str(), NOBODY, NOBODY);
        (void)!::chown(folder.c_str(), NOBODY, NOBODY);
        (void)!::chown(folder.parent_path().c_str(), NOBODY, NOBODY);
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Exit status 2 makes a failed switch count as false, not as a pass.
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only the exit status comes back: an EXPECT that fails inside the child would be lost, so a
    // check has to return its whole verdict as a bool.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Side files SQLite cannot use are not damage: the store is kept as it is, its contents are
// played on in memory, and the line names what is in the way.
TEST_F(PreferencesTest, SideFilesInTheWayKeepTheStoreAndPlayOnACopyInMemory)
{
    const struct {
        const char* what;
        // Suffixes added to the store's name; obstruct is run once for each of them.
        std::vector<const char*> sides;
        std::function<void(const fs::path&)> obstruct;
        bool anotherAccount;
    } cases[] = {
        {"the log a directory", {"-wal"}, [](const fs::path& p) { fs::create_directory(p); }, false},
        {"the index a directory", {"-shm"}, [](const fs::path& p) { fs::create_directory(p); }, false},
        {"both directories", {"-wal", "-shm"}, [](const fs::path& p) { fs::create_directory(p); }, false},
        {"the index a file this account cannot write",
         {"-shm"},
         [](const fs::path& p) {
             // The content is a plain file of zeros; the permissions set next are what keep the
             // account from writing to it.
             writeFile(p, std::string(32768, '\0'));
             fs::permissions(p, fs::perms::owner_read, fs::perm_options::replace);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file().parent_path());
        {
            Preferences store = Preferences::open(file());
            store.setInt("scoreTotal4", 1234);
            store.setInt("btLevel5", 1);
        }
        // Taken after the store has closed and before the obstacles go in, as the reference for
        // the check that nothing was written.
        const std::string bytes = readFile(file());
        for (const char* side : c.sides) c.obstruct(file().string() + side);
        // The lambda gathers everything into one bool and captures its own log, since it may run
        // in a child whose memory the parent cannot see.
        const bool kept = asAnotherAccount(file().parent_path(), [&] {
            host::LogCapture seen;
            Preferences store = Preferences::open(file());
            // Being in memory is not enough: the copy must also hold what the file held.
            bool ok = store.isInMemory() && store.getInt("scoreTotal4") == 1234 && store.hasKey("btLevel5");
            store.setInt("scoreTotal4", 1); // this run saves nothing
            ok = ok && store.getInt("scoreTotal4") == 1;
            for (const char* side : c.sides) ok = ok && seen.containsError(file().string() + side);
            // The message must blame the obstacle. Calling the store damaged would lead to moving
            // a healthy file aside.
            return ok && seen.containsError("in the way") && seen.containsError("in memory") &&
                   !seen.containsError("damaged");
        });
        EXPECT_TRUE(kept);
        EXPECT_TRUE(movedAside().empty());
        EXPECT_TRUE(readFile(file()) == bytes) << "the store keeps its bytes";
        // remove_all copes with both kinds of obstacle, folder or file. With them gone the store
        // reads 1234 again, so the 1 written in memory did not reach it.
        for (const char* side : c.sides) fs::remove_all(file().string() + side);
        EXPECT_EQ(Preferences::open(file()).getInt("scoreTotal4"), 1234);
    }
}

namespace {

// Works on the file behind the store's back. Its callers run it while no store is open on that
// file.
void runSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

// Names a store may hold beside the game's table are not damage: a table the game's own write
// check once used, or a view that reads as the game's table (played on as a copy: it cannot be
// written). The file keeps its bytes and nothing is moved aside.
TEST_F(PreferencesTest, OtherNamesInAHealthyStoreAreNotTakenForDamage)
{
    {
        Preferences store = Preferences::open(file());
        store.setInt("scoreTotal4", 1234);
    }
    // The extra table is harmless: the store must still open in place and take a new write.
    runSql(file(), "CREATE TABLE preferences_write_probe (x)");
    {
        Preferences store = Preferences::open(file());
        EXPECT_FALSE(store.isInMemory());
        EXPECT_EQ(store.getInt("scoreTotal4"), 1234);
        store.setInt("btLevel3", 1);
    }
    EXPECT_EQ(Preferences::open(file()).getInt("btLevel3"), 1);
    EXPECT_TRUE(movedAside().empty());

    // The second half starts over with a hand-made database, in which the table is called kept and
    // preferences is only a view of it.
    fs::remove_all(file().parent_path());
    fs::create_directories(file().parent_path());
    // The journal mode is stored in the database file, so this one is already in WAL mode when the
    // store opens it.
    runSql(file(), "PRAGMA journal_mode = WAL; CREATE TABLE kept (key TEXT PRIMARY KEY, value);"
                   "INSERT INTO kept VALUES ('scoreTotal4', 1234), ('btLevel5', 1);"
                   "CREATE VIEW preferences AS SELECT key, value FROM kept");
    const std::string bytes = readFile(file());
    log.clear();
    {
        Preferences store = Preferences::open(file());
        EXPECT_TRUE(store.isInMemory());
        EXPECT_EQ(store.getInt("scoreTotal4"), 1234);
        EXPECT_EQ(store.getInt("btLevel5"), 1);
        // SQLite refuses writes to a plain view, so the new value can live only in the copy; the
        // byte comparison at the end confirms that the file was left alone.
        store.setInt("btLevel6", 1);
        EXPECT_EQ(store.getInt("btLevel6"), 1);
        EXPECT_TRUE(log.containsError("a view"));
        EXPECT_FALSE(log.containsError("damaged"));
    }
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(readFile(file()), bytes);
}

// A store the player may read but not write (a read-only file at the default place) still
// shows its progress: its contents are played on in memory, and the line says nothing is saved.
TEST_F(PreferencesTest, AReadOnlyStoreShowsItsProgressAndSaysItIsNotSaved)
{
    {
        Preferences store = Preferences::open(file());
        store.setInt("scoreTotal4", 1234);
        store.setInt("btLevel5", 1);
    }
    // Replaces all permissions with read-only for everybody, so even the file's owner is refused
    // unless it is root.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perm_options::replace);
    const std::string bytes = readFile(file());
    // Run as another account when the test is root, since root could write to the file despite its
    // mode.
    EXPECT_TRUE(asAnotherAccount(file().parent_path(), [&] {
        host::LogCapture seen;
        Preferences store = Preferences::open(file());
        const bool shown = store.isInMemory() && store.getInt("scoreTotal4") == 1234 && store.getInt("btLevel5") == 1;
        store.setInt("btLevel6", 1);
        // The new value is usable during this run, and the error both names the file and says that
        // it will not be saved.
        return shown && store.getInt("btLevel6") == 1 && seen.containsError(file().string()) &&
               seen.containsError("saving nothing this run");
    }));
    EXPECT_EQ(readFile(file()), bytes);
    EXPECT_TRUE(movedAside().empty());
}

// A game killed mid-run leaves its last writes in the log beside the store; with the index in
// the way those writes are still read into the copy.
TEST_F(PreferencesTest, TheCopyInMemoryHoldsTheWritesStillInTheLog)
{
    // No pipe is needed here: the child kills itself right after its write returns, and the parent
    // waits for it to end.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences store = Preferences::open(file());
        store.setInt("TOTAL_HUMAN3", 12);
        ::raise(SIGKILL); // before the log is folded into the store
    }
    ::waitpid(child, nullptr, 0);
    // Proves the setup: the log is still there, so the write has not been lost through a normal
    // close.
    ASSERT_TRUE(fs::exists(file().string() + "-wal"));
    // The index left by the killed child is replaced by a folder, which forces the copy in memory
    // while the log stays readable.
    fs::remove(file().string() + "-shm");
    fs::create_directory(file().string() + "-shm");
    Preferences store = Preferences::open(file());
    EXPECT_TRUE(store.isInMemory());
    EXPECT_EQ(store.getInt("TOTAL_HUMAN3"), 12);
}

// Two games on one folder would score and open each other's levels: while one holds the store,
// another process is told so and gets an empty store in memory; this process shares its own.
TEST_F(PreferencesTest, WhileAStoreIsHeldAnotherProcessIsRefusedAndThisOneSharesIt)
{
    Preferences first = Preferences::open(file());
    first.setInt("currentLevel", 2);
    EXPECT_FALSE(first.heldByAnotherProcess());
    // This second opening closes at once, yet the child below must still be refused, so closing it
    // must not give up the hold that first has.
    EXPECT_FALSE(Preferences::open(file()).heldByAnotherProcess()); // the same game
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        host::LogCapture seen;
        Preferences second = Preferences::open(file());
        // The rival gets an empty store rather than a copy: currentLevel is absent. Exactly one
        // line is logged, and it names the lock file.
        const bool refused = second.heldByAnotherProcess() && second.isInMemory() && !second.hasKey("currentLevel") &&
                             seen.containsError(file().string() + ".lock") && seen.lines().size() == 1;
        // Goes to the child's memory only; the parent still reads 2 at the end.
        second.setInt("currentLevel", 7);
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(first.getInt("currentLevel"), 2);
}

namespace {

// A disk that fills up once `failure` is set: each write to any file of SQLite's fails with
// that code and errno ENOSPC, as a full disk makes it fail.
struct FullDisk {
    // SQLite calls these hooks as plain functions, so what they need is kept in statics, and one
    // FullDisk is used at a time.
    static inline sqlite3_vfs* real = nullptr;
    static inline const sqlite3_io_methods* realMethods = nullptr;
    static inline sqlite3_io_methods methods{};
    static inline int failure = SQLITE_OK;
    sqlite3_vfs vfs{};

    FullDisk()
    {
        real = sqlite3_vfs_find(nullptr);
        // Copying the default VFS leaves every operation except opening a file as it was.
        vfs = *real;
        // Registered under a name of its own, so it stands beside the real one instead of
        // replacing it.
        vfs.zName = "full-disk";
        vfs.xOpen = &open;
        // The 1 makes this the default, so stores opened afterwards go through it without knowing.
        sqlite3_vfs_register(&vfs, 1);
    }
    ~FullDisk()
    {
        // The VFS lives inside this object, so any store opened through it must be closed first.
        sqlite3_vfs_unregister(&vfs);
        failure = SQLITE_OK;
    }
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        const int rc = real->xOpen(real, name, f, flags, outFlags);
        // pMethods can be null when nothing was opened, and then there is no table to wrap.
        if (rc == SQLITE_OK && f->pMethods) {
            realMethods = f->pMethods;
            // The real table is const, so a copy is changed and the file pointed at it; the other
            // methods stay the real ones.
            methods = *f->pMethods;
            methods.xWrite = &write;
            f->pMethods = &methods;
        }
        return rc;
    }
    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at)
    {
        // Until a failure is chosen, writes pass through unchanged.
        if (failure == SQLITE_OK) return realMethods->xWrite(f, data, n, at);
        // errno is set as well because the I/O error code alone does not say why the write failed.
        errno = ENOSPC;
        return failure;
    }
};

} // namespace

TEST_F(PreferencesTest, AFullDiskIsNamedAsSuch)
{
    // A full disk can surface as either code, and both must give the same message.
    for (int failure : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        SCOPED_TRACE(failure);
        // Declared before the store, so it is destroyed after it and the VFS outlives the
        // connection.
        FullDisk disk;
        // Each code gets its own folder, so the second round starts with a new store.
        Preferences store = Preferences::open(dir / std::to_string(failure) / host::PREFERENCES_FILE);
        log.clear();
        // Switched on only after opening, because creating the store needs working writes.
        FullDisk::failure = failure;
        store.setInt("scoreTotal9", 70);
        // Switched off again before the store closes, since closing may write too.
        FullDisk::failure = SQLITE_OK;
        EXPECT_TRUE(log.containsError("cannot write \"scoreTotal9\": no space left on the device"));
        // "disk I/O error" is SQLite's general text for the second code; the log must give the
        // actual cause instead.
        EXPECT_FALSE(log.containsError("disk I/O error"));
    }
}
