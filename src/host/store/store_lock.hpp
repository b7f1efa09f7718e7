#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace host {

// An advisory lock on a file beside a store's real file ("<real store>.lock"), held for as long as a store of
// this process has it open: one game per data folder. Stores of one process share it; the
// system lets it go when the process ends, however it ends.
class StoreLock {
public:
    struct Taken {
        std::shared_ptr<StoreLock> lock; // empty when not taken
        bool heldByAnother = false;      // another process holds it
        std::string problem;             // why it was not taken
    };
    static Taken take(const std::filesystem::path& store);
    // Beside the store's real file, whatever name it was reached by: every name of one store
    // finds one lock. The lock's own name is never followed.
    static std::filesystem::path fileFor(const std::filesystem::path& store);
    // The file `store` names once every link is followed, also one not made yet (a link to a
    // store still to be created).
    static std::filesystem::path realPathOf(const std::filesystem::path& store);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    StoreLock(int fd, int owner) : fd_(fd), owner_(owner) {}
    int fd_;
    int owner_; // the process that took it (a child forked from it is another process)
};

} // namespace host
