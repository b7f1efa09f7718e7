#include "host/store/preferences.hpp"

#include "host/core/log.hpp"
#include "host/store/store_lock.hpp"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr const char* MEMORY_NAME = ":memory:";
constexpr const char* DATA_DIR_NAME = "skyvale";

// WAL with a full sync on every commit: a write is on disk before setInt/setFloat returns.
constexpr const char* SETUP_SQL =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

// Integers outside the 32-bit range (a hand-edited file) read as absent, like reals and texts.
constexpr const char* GET_SQL =
    "SELECT value FROM preferences WHERE key = ?1 AND typeof(value) = 'integer'"
    " AND value BETWEEN -2147483648 AND 2147483647";
constexpr const char* SET_SQL = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)";
constexpr const char* HAS_SQL = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* DELETE_SQL = "DELETE FROM preferences WHERE key = ?1";

// Files SQLite keeps beside the database; moved aside with it so a stale log never replays
// into a fresh store.
constexpr std::array<const char*, 4> STORE_FILE_SUFFIXES = {"", "-wal", "-shm", "-journal"};

// The side files SQLite writes beside a store in WAL mode: it cannot read the store without them.
constexpr std::array<const char*, 2> WAL_SIDE_FILES = {"-wal", "-shm"};

// Result codes by which SQLite says the file's contents are not a usable preferences store (as
// opposed to, say, a permission problem or side files in the way, which moving the file would
// not cure). Our statements are fixed, so an SQL error comes from what the file holds (its
// schema, its text encoding).
bool isDamage(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
        return true;
    default:
        return false;
    }
}

// SQLite's account of the last failure, with a full disk named as such (SQLite calls some of
// its failed writes on a full disk an I/O error).
std::string failureText(sqlite3* db)
{
    if (!db) return "no store";
    if ((sqlite3_errcode(db) & 0xff) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC) return "no space left on the device";
    return sqlite3_errmsg(db);
}

// Side files that are there but that this game cannot open for reading and writing: a folder,
// a file of another account's, a link to nowhere.
std::vector<fs::path> unusableSideFiles(const fs::path& file)
{
    std::vector<fs::path> unusable;
    for (const char* side : WAL_SIDE_FILES) {
        const fs::path p = file.string() + side;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) continue;
        const int fd = fs::is_regular_file(fs::status(p, ec)) ? ::open(p.c_str(), O_RDWR | O_CLOEXEC) : -1;
        if (fd >= 0) ::close(fd);
        else unusable.push_back(p);
    }
    return unusable;
}

// "A and B are", "A is".
std::string listed(const std::vector<fs::path>& files)
{
    std::string text;
    for (std::size_t n = 0; n < files.size(); ++n) text += (n == 0 ? "" : " and ") + files[n].string();
    return text + (files.size() > 1 ? " are" : " is");
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return text.data();
}

// A suffix no file of the store uses yet, so an earlier damaged copy is never overwritten.
std::string freeDamagedSuffix(const fs::path& file)
{
    const std::string base = ".damaged-" + timestamp();
    for (int n = 0;; ++n) {
        const std::string suffix = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* side : STORE_FILE_SUFFIXES) {
            std::error_code ec;
            taken = taken || fs::exists(file.string() + side + suffix, ec);
        }
        if (!taken) return suffix;
    }
}

// Renames the store and its side files; returns the new name of the store, or empty on failure.
fs::path moveAside(const fs::path& file)
{
    const std::string suffix = freeDamagedSuffix(file);
    fs::path moved;
    for (const char* side : STORE_FILE_SUFFIXES) {
        const fs::path from = file.string() + side;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        const fs::path to = from.string() + suffix;
        fs::rename(from, to, ec);
        if (ec) {
            logError("preferences: cannot move aside " + from.string() + ": " + ec.message());
            return {};
        }
        if (*side == '\0') moved = to;
    }
    return moved;
}

// Why the directory cannot be had owner-only, or empty when it is there.
std::string makeOwnerOnlyDir(const fs::path& dir)
{
    if (dir.empty()) return {};
    std::error_code ec;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    if (!ec && fs::create_directory(dir, ec)) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return "cannot create directory " + dir.string() + ": " + ec.message();
    if (!fs::is_directory(dir)) return dir.string() + " is not a directory";
    return {};
}

// Why the store may not be played on in place because it has a name outside its folder (a link
// out of it, or other names of the same file), or empty; `real` is its real path after links.
std::string sharedName(const fs::path& file, fs::path& real)
{
    real = StoreLock::realPathOf(file);
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    if (fs::is_symlink(fs::symlink_status(file, ec)) && real.parent_path() != folder)
        return file.string() + " is a link to " + real.string() + ", outside its folder";
    struct stat st{};
    if (::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
        return file.string() + " has " + std::to_string(st.st_nlink - 1) + " other name" + (st.st_nlink > 2 ? "s" : "") +
               " (a hard link)";
    return {};
}

// The file exists with owner-only rights before SQLite opens it; SQLite gives its side files
// the same rights. Why it cannot, or empty.
std::string makeOwnerOnlyFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "cannot create " + file.string() + ": " + std::generic_category().message(errno);
    // On the file opened, never through a link onto some other file.
    (void)!::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    return {};
}

} // namespace

struct Preferences::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Statements()
    {
        for (sqlite3_stmt* s : {get, set, has, remove}) sqlite3_finalize(s);
    }

    bool prepare(sqlite3* db)
    {
        return sqlite3_prepare_v2(db, GET_SQL, -1, &get, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, SET_SQL, -1, &set, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, HAS_SQL, -1, &has, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, DELETE_SQL, -1, &remove, nullptr) == SQLITE_OK;
    }
};

namespace {

// One use of a prepared statement with the key bound; the statement is reset afterwards.
class KeyQuery {
public:
    KeyQuery(sqlite3_stmt* statement, std::string_view key) : statement_(statement)
    {
        // An empty key still binds a text (a null data pointer would bind SQL NULL).
        const char* text = key.data() ? key.data() : "";
        sqlite3_bind_text(statement_, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    }
    ~KeyQuery()
    {
        if (!statement_) return; // a store that could not even open in memory
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    KeyQuery(const KeyQuery&) = delete;
    KeyQuery& operator=(const KeyQuery&) = delete;

    sqlite3_stmt* statement() const { return statement_; }
    int step() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

void logFailure(sqlite3* db, std::string_view action, std::string_view key)
{
    logError("preferences: cannot " + std::string(action) + " \"" + std::string(key) + "\": " + failureText(db));
}

void runToEnd(KeyQuery& query, sqlite3* db, std::string_view action, std::string_view key)
{
    if (query.step() != SQLITE_DONE) logFailure(db, action, key);
}

struct Answer {
    int code;
    std::string text;
};

// The first column of the first row of a one-line query.
Answer ask(sqlite3* db, const char* sql)
{
    sqlite3_stmt* query = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    Answer answer{code, {}};
    if (code == SQLITE_OK) {
        code = sqlite3_step(query);
        const unsigned char* text = code == SQLITE_ROW ? sqlite3_column_text(query, 0) : nullptr;
        answer.code = code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
        answer.text = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(query);
    return answer;
}

// A new file has no schema yet; any other must already hold our table.
bool holdsOurTableOrNothing(sqlite3* db)
{
    return ask(db, "SELECT count(*) FROM sqlite_master").text == "0" ||
           ask(db, "SELECT key, value FROM preferences LIMIT 1").code == SQLITE_OK;
}

// A write that is rolled back, so the file keeps its bytes: the error when it is refused. It
// makes a table (which also finds a schema in another text encoding than the header's) under a
// name the file does not hold, so no name of its own gets in the way.
Answer tryAWrite(sqlite3* db)
{
    Answer answer{SQLITE_OK, {}};
    std::string name = "preferences_write_probe";
    while (ask(db, ("SELECT count(*) FROM sqlite_master WHERE name = '" + name + "' COLLATE NOCASE").c_str()).text == "1")
        name += "_";
    const std::string probe = "BEGIN; CREATE TABLE " + name + " (x);";
    if (sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        answer = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return answer;
}

} // namespace

Preferences::Preferences(sqlite3* db, bool inMemory)
    : db_(db), statements_(std::make_unique<Statements>()), inMemory_(inMemory)
{
}

Preferences::Preferences(Preferences&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), statements_(std::move(other.statements_)), inMemory_(other.inMemory_),
      heldByAnotherProcess_(other.heldByAnotherProcess_), lock_(std::move(other.lock_)), observer_(std::move(other.observer_))
{
}

Preferences& Preferences::operator=(Preferences&& other) noexcept
{
    if (this != &other) {
        statements_.reset();
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        statements_ = std::move(other.statements_);
        inMemory_ = other.inMemory_;
        heldByAnotherProcess_ = other.heldByAnotherProcess_;
        lock_ = std::move(other.lock_);
        observer_ = std::move(other.observer_);
    }
    return *this;
}

Preferences::~Preferences()
{
    statements_.reset();
    sqlite3_close(db_);
}

std::optional<Preferences> Preferences::tryOpen(const std::string& name, OpenFailure& failure)
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Preferences store(db, name == MEMORY_NAME); // owns the handle from here, even when opening failed
    const auto fail = [&](int code, std::string message) {
        failure = {code, std::move(message)};
        return std::nullopt;
    };
    if (opened != SQLITE_OK) return fail(opened, db ? failureText(db) : sqlite3_errstr(opened));
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    // Checked before anything is written, so a file moved aside keeps its exact bytes.
    const Answer integrity = ask(db, "PRAGMA quick_check");
    if (integrity.code != SQLITE_OK) return fail(integrity.code, failureText(db));
    if (integrity.text != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + integrity.text);
    // Readable, so not damage, but never writable: played on as a copy.
    if (ask(db, "SELECT type FROM sqlite_master WHERE name = 'preferences'").text == "view")
        return fail(SQLITE_PERM, "its preferences are a view, which this game cannot write");
    if (!holdsOurTableOrNothing(db)) return fail(SQLITE_FORMAT, "it holds other data");
    // A header asking for a newer writer opens and reads, then refuses every write: progress
    // would be lost without a word.
    if (const Answer probe = tryAWrite(db); probe.code != SQLITE_OK) return fail(probe.code, "it cannot be written: " + probe.text);

    if (sqlite3_exec(db, SETUP_SQL, nullptr, nullptr, nullptr) != SQLITE_OK || !store.statements_->prepare(db)) {
        return fail(sqlite3_errcode(db), failureText(db));
    }
    return store;
}

Preferences Preferences::inMemory()
{
    OpenFailure failure;
    if (auto store = tryOpen(MEMORY_NAME, failure)) return std::move(*store);
    // Only an exhausted process gets here; every use of the store then logs its failure.
    logError("preferences: cannot open an in-memory store: " + failure.message);
    return Preferences(nullptr, true);
}

Preferences Preferences::open(const fs::path& file)
{
    const std::string unusable = file.empty() ? "no file named" : makeOwnerOnlyDir(file.parent_path());
    if (!unusable.empty()) {
        logError("preferences: " + unusable + "; keeping them in memory for this run");
        return inMemory();
    }
    fs::path real;
    if (const std::string shared = sharedName(file, real); !shared.empty())
        return inMemoryCopyOf(file, shared + ": another game could play on it at the same time");
    StoreLock::Taken taken = StoreLock::take(real);
    if (taken.heldByAnother) {
        logError("preferences: " + file.parent_path().string() + " is in use (" + taken.problem + "); only one program may use it at a time");
        Preferences store = inMemory();
        store.heldByAnotherProcess_ = true;
        return store;
    }
    if (!taken.lock) return inMemoryCopyOf(file, taken.problem);
    Preferences store = openLocked(real);
    store.lock_ = std::move(taken.lock);
    return store;
}

Preferences Preferences::openLocked(const fs::path& file)
{
    if (const auto inTheWay = unusableSideFiles(file); !inTheWay.empty())
        return inMemoryCopyOf(file, listed(inTheWay) + " in the way (not a file this game can read and write)");
    if (const std::string unusable = makeOwnerOnlyFile(file); !unusable.empty()) {
        std::error_code ec;
        if (fs::exists(file, ec)) return inMemoryCopyOf(file, unusable); // read-only: its progress is still shown
        logError("preferences: " + unusable + "; keeping them in memory for this run");
        return inMemory();
    }
    OpenFailure failure;
    if (auto store = tryOpen(file.string(), failure)) return std::move(*store);
    // Read-only although we may write the file and its folder: its header asks for a newer writer.
    const bool readOnlyFormat = (failure.code & 0xff) == SQLITE_READONLY && ::access(file.c_str(), W_OK) == 0 &&
                                ::access(file.parent_path().c_str(), W_OK) == 0;
    if (!isDamage(failure.code) && !readOnlyFormat) return inMemoryCopyOf(file, "cannot open " + file.string() + ": " + failure.message);
    const fs::path moved = moveAside(file);
    if (moved.empty()) return inMemory();
    logError("preferences: " + file.string() + " is damaged (" + failure.message + "); moved aside to " +
             moved.string() + ", starting with empty preferences");
    if (const std::string why = makeOwnerOnlyFile(file); !why.empty()) {
        logError("preferences: " + why + "; keeping them in memory for this run");
        return inMemory();
    }
    if (auto store = tryOpen(file.string(), failure)) return std::move(*store);
    logError("preferences: cannot open a fresh " + file.string() + ": " + failure.message);
    return inMemory();
}

namespace {

// A private folder that goes with its owner.
struct ScratchDir {
    fs::path path;
    ScratchDir()
    {
        std::error_code ec;
        std::string name = (fs::temp_directory_path(ec) / "skyvale-store-XXXXXX").string();
        if (::mkdtemp(name.data())) path = name;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

// Every key and value of `from`'s preferences (a table, or a view of one) into `into`'s table.
// Why not, or empty.
std::string copyRows(sqlite3* from, sqlite3* into)
{
    if (ask(from, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'").text == "0") return {}; // never written
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::string why;
    if (sqlite3_prepare_v2(from, "SELECT key, value FROM preferences", -1, &rows, nullptr) != SQLITE_OK) why = failureText(from);
    else if (sqlite3_prepare_v2(into, SET_SQL, -1, &insert, nullptr) != SQLITE_OK) why = failureText(into);
    int code = SQLITE_DONE;
    while (why.empty() && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        sqlite3_bind_value(insert, 1, sqlite3_column_value(rows, 0));
        sqlite3_bind_value(insert, 2, sqlite3_column_value(rows, 1));
        sqlite3_step(insert); // a row the table refuses (no key) is left out
        sqlite3_reset(insert);
    }
    if (why.empty() && code != SQLITE_DONE) why = failureText(from);
    sqlite3_finalize(rows);
    sqlite3_finalize(insert);
    return why;
}

// Copies the store (and the log of its last writes, when that can be read) into `into`,
// leaving the files as they are. Why it could not, or empty.
std::string copyStore(const fs::path& file, sqlite3* into)
{
    std::error_code ec;
    if (!fs::exists(file, ec)) return {}; // nothing stored yet
    ScratchDir scratch;
    if (scratch.path.empty()) return "no scratch folder to read it in";
    const fs::path copy = scratch.path / file.filename();
    if (!fs::copy_file(file, copy, ec)) return "cannot read it: " + ec.message();
    // the log is read when it can be, beside the real file as SQLite keeps it
    fs::copy_file(StoreLock::realPathOf(file).string() + "-wal", copy.string() + "-wal", ec);
    // The copies keep the store's rights: a read-only store's would refuse folding its log in.
    for (const fs::path& copied : {copy, fs::path(copy.string() + "-wal")})
        fs::permissions(copied, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    sqlite3* source = nullptr;
    std::string why;
    if (sqlite3_open_v2(copy.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        ask(source, "PRAGMA journal_mode = DELETE").code != SQLITE_OK) {
        why = failureText(source);
    } else {
        why = copyRows(source, into);
    }
    sqlite3_close(source);
    return why;
}

} // namespace

// The store's contents for this run, the file untouched: nothing written here reaches it.
Preferences Preferences::inMemoryCopyOf(const fs::path& file, const std::string& why)
{
    Preferences store = inMemory();
    const std::string unread = store.db_ ? copyStore(file, store.db_) : "no store in memory";
    logError("preferences: " + why + "; playing on a copy of " + file.string() +
             (unread.empty() ? "" : " that could not be read (" + unread + "), empty,") +
             " in memory, saving nothing this run");
    return store;
}

std::int32_t Preferences::getInt(std::string_view key) const
{
    KeyQuery query(statements_->get, key);
    const int code = query.step();
    if (code == SQLITE_ROW) return sqlite3_column_int(query.statement(), 0);
    if (code != SQLITE_DONE) logFailure(db_, "read", key);
    return 0;
}

namespace {
std::function<void()>& persistHook()
{
    static std::function<void()> persist;
    return persist;
}
} // namespace

void Preferences::afterEveryWrite(std::function<void()> persist) { persistHook() = std::move(persist); }

void Preferences::written() const
{
    if (!inMemory_ && persistHook()) persistHook()();
}

void Preferences::setInt(std::string_view key, std::int32_t value)
{
    KeyQuery query(statements_->set, key);
    sqlite3_bind_int(query.statement(), 2, value);
    runToEnd(query, db_, "write", key);
    written();
    if (observer_) observer_(key, value);
}

void Preferences::setFloat(std::string_view key, float value)
{
    KeyQuery query(statements_->set, key);
    sqlite3_bind_double(query.statement(), 2, static_cast<double>(value));
    runToEnd(query, db_, "write", key);
    written();
    if (observer_) observer_(key, value);
}

bool Preferences::hasKey(std::string_view key) const
{
    KeyQuery query(statements_->has, key);
    const int code = query.step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) logFailure(db_, "read", key);
    return code == SQLITE_ROW;
}

void Preferences::deleteKey(std::string_view key)
{
    KeyQuery query(statements_->remove, key);
    runToEnd(query, db_, "delete", key);
    written();
}

fs::path defaultDataDir()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / DATA_DIR_NAME;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / DATA_DIR_NAME;
    return {};
}

namespace {
std::optional<Preferences>& processStore()
{
    static std::optional<Preferences> store;
    return store;
}
} // namespace

Preferences& prefs()
{
    auto& store = processStore();
    if (!store) {
        log("preferences: none opened, keeping them in memory for this run");
        store.emplace(Preferences::inMemory());
    }
    return *store;
}

void usePrefs(Preferences store) { processStore() = std::move(store); }

} // namespace host
