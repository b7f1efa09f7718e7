// The preference store opened on a damaged file: it must open (perhaps afresh, the damaged file
// moved aside), and then read and write.
#include <cstdlib>

#include "fuzz.hpp"
#include "host/store/preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const auto file = fuzz::scratchFile(data, size, host::PREFERENCES_FILE);
    {
        host::Preferences store = host::Preferences::open(file);
        store.getInt("currentLevel");
        store.hasKey("SF_SOUND");
        store.setInt("currentLevel", 7);
        if (store.getInt("currentLevel") != 7) std::abort();
        store.deleteKey("currentLevel");
    }
    // Leave nothing for the next input: not the store, its side files, nor a moved copy.
    std::filesystem::remove_all(file.parent_path());
    return 0;
}
