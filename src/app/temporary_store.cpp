/*
 * Points the program's preferences at a new store for as long as one object lives, and at an empty
 * one in memory afterwards.
 */
#include "app/temporary_store.hpp"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "host/core/log.hpp"
#include "host/store/preferences.hpp"

namespace app {

TemporaryStore::TemporaryStore()
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "skyvale-store-XXXXXX").string();
    // mkdtemp writes the name it made over the X's in pattern.
    if (!ec && ::mkdtemp(pattern.data())) folder_ = pattern;
    if (folder_.empty()) {
        host::logWarning("No temporary folder for the run's store: it is kept in memory");
        host::usePrefs(host::Preferences::inMemory());
        return;
    }
    host::usePrefs(host::Preferences::open(folder_ / host::PREFERENCES_FILE));
}

TemporaryStore::~TemporaryStore()
{
    host::usePrefs(host::Preferences::inMemory()); // closed before its folder goes
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

} // namespace app
