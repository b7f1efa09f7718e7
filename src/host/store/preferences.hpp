#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class StoreLock;

inline constexpr const char* PREFERENCES_FILE = "preferences.sqlite3";

// The stored key-value preferences: 32-bit integers and reals under case-sensitive keys.
// Every write is on disk before the call returns. Failures are logged, never thrown.
class Preferences {
public:
    // Opens (or creates, owner-only) the store at `file`, creating its directory owner-only,
    // and holds its lock file (beside its real file, after links) for as long as it is open. A
    // store with a name in another folder (a hard link, a link out of its folder) could be
    // played by another game at once: its contents are copied into memory, saving nothing. A file SQLite finds
    // damaged is moved aside and the store starts empty. A file that cannot be opened for
    // another reason (its side files in the way, a folder it cannot write) is left untouched
    // and its contents copied into memory for this run. When another process holds the lock, or
    // no file can be used at all, the store lives in memory.
    static Preferences open(const std::filesystem::path& file);
    static Preferences inMemory();

    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    ~Preferences();

    // 0 when the key is absent or holds something other than an integer.
    std::int32_t getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);

    bool isInMemory() const { return inMemory_; }
    // Opened while another process held the store's lock (the store is then an empty one in memory).
    bool heldByAnotherProcess() const { return heldByAnotherProcess_; }

    // Told of every write, after it is stored (a run's report lists them).
    using WriteObserver = std::function<void(std::string_view key, double value)>;
    void observeWrites(WriteObserver observer) { observer_ = std::move(observer); }
    // Called after every write to any store on file, once SQLite has it (a browser copies
    // the file on to lasting storage there).
    static void afterEveryWrite(std::function<void()> persist);

private:
    struct Statements;
    struct OpenFailure {
        int code = 0;
        std::string message;
    };
    Preferences(sqlite3* db, bool inMemory);
    static std::optional<Preferences> tryOpen(const std::string& name, OpenFailure& failure);
    void written() const;
    static Preferences inMemoryCopyOf(const std::filesystem::path& file, const std::string& why);
    static Preferences openLocked(const std::filesystem::path& file);

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool inMemory_ = true;
    bool heldByAnotherProcess_ = false;
    std::shared_ptr<StoreLock> lock_;
    WriteObserver observer_;
};

// $XDG_DATA_HOME/skyvale, else ~/.local/share/skyvale; empty when neither is known.
std::filesystem::path defaultDataDir();

// The process-wide store the game uses. Until `usePrefs` is called it lives in memory
// (said once in the log).
Preferences& prefs();
void usePrefs(Preferences store);

} // namespace host
