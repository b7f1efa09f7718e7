#pragma once
#include <filesystem>

namespace app {

// A fresh, empty preference store in a folder of its own under the system's temporary folder,
// in use while this lives: the demo and the autopilot play in it, so the same command gives
// the same run and the player's own progress is never touched. The folder goes with it.
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    // Empty when no folder could be made (the store is then kept in memory).
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace app
