/*
 * Turns a store path into a lock file path and takes an flock on it without waiting. take resolves
 * the store's links through fileFor, then, under one mutex, either hands out the lock this process
 * already holds or opens and locks the file. Callers share ownership, while the map keeps only
 * weak references, so the lock goes when its last holder does.
 */
#include "host/store/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

// The locks this process holds, by the lock file's path.
std::map<fs::path, std::weak_ptr<StoreLock>>& heldHere()
{
    static std::map<fs::path, std::weak_ptr<StoreLock>> held;
    return held;
}

std::string errnoText() { return std::generic_category().message(errno); }

} // namespace

fs::path StoreLock::realPathOf(const fs::path& store)
{
    std::error_code ec;
    fs::path p = fs::absolute(store, ec);
    // A relative target counts from the link's own folder; 40 hops end a circle of links.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path real = fs::weakly_canonical(p, ec);
    return ec ? store : real;
}

fs::path StoreLock::fileFor(const fs::path& store) { return realPathOf(store).string() + ".lock"; }

StoreLock::Taken StoreLock::take(const fs::path& store)
{
    const fs::path file = fileFor(store);
    static std::mutex guard;
    const std::lock_guard<std::mutex> hold(guard);
    // A second open here would conflict with our own flock, so a live lock is shared; a forked
    // child inherits the map but fails the owner test.
    if (auto shared = heldHere()[file].lock(); shared && shared->owner_ == ::getpid()) return {shared, false, {}};
    const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return {nullptr, false, "cannot create the lock file " + file.string() + ": " + errnoText()};
    // A lock on a file with other names (or no plain file) would be shared with whatever else uses it.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return {nullptr, false, "the lock file " + file.string() + " is not a plain file of its own"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool another = errno == EWOULDBLOCK;
        // The reason is built before close, which may change errno.
        const std::string why = another ? "another process holds " + file.string() : "cannot lock " + file.string() + ": " + errnoText();
        ::close(fd);
        return {nullptr, another, why};
    }
    std::shared_ptr<StoreLock> lock(new StoreLock(fd, ::getpid()));
    heldHere()[file] = lock;
    return {lock, false, {}};
}

StoreLock::~StoreLock() { ::close(fd_); }

} // namespace host
