#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host::ads {

// One advert account: its advert unit identifier and the label the game logs.
struct Account {
    std::string unitId;
    std::string label;
};

// The local advert service's settings. Read from a small "key = value" file, then from
// environment variables named SKYVALE_ADS_ and the key in capitals (SKYVALE_ADS_LOAD_DELAY).
struct Settings {
    std::array<Account, 2> accounts; // A and B
    double loadDelay = 1.0;          // seconds from a load to its outcome
    double failureRate = 0;          // chance in [0, 1] that a load fails, as a bad network would
    std::uint32_t seed = 0;          // of the failure draws, so a run can be repeated
    bool autoClose = false;          // close each card as soon as it may be closed (unattended runs)

    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    // The file (a missing one is fine), then the variables `lookup` finds. Bad lines and
    // values are logged and leave the setting as it was.
    static Settings read(const std::filesystem::path& file, const Lookup& lookup);
    // The file named by SKYVALE_ADS_CONFIG, else $XDG_CONFIG_HOME/skyvale/ads.conf (or
    // ~/.config/skyvale/ads.conf), and the process environment.
    static Settings fromEnvironment();
};

} // namespace host::ads
