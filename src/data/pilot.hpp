#pragma once
#include <array>
#include <string>
#include <string_view>

namespace data {

// One of the five pilots the dialog offers, by pilot value 1 to 5: what the player reads and
// the files every place that shows or plays this pilot takes (its faces, its voice, its ship).
struct Pilot {
    std::string_view fullName;  // as the dialog names the speaker
    std::string_view firstName; // on the pilot's button
    std::string_view art;       // the character's file name in the art and sound folders

    std::string faces() const { return "Sprites/Menu/Pilot" + std::string(art); }
    std::string voice() const { return "Sounds/Voice" + std::string(art); }
    std::string ship() const { return "Sprites/Ships/" + std::string(art); }
};

// Pilot value 2 is Brisco and 3 is Tamber, as the player sees them, whatever the members of
// the pilot enumeration are called.
inline constexpr std::array<Pilot, 5> PILOTS{{
    {"ORVEL TOLVANE", "ORVEL", "Orvel"},
    {"BRISCO TOLVANE", "BRISCO", "Brisco"},
    {"TAMBER TOLVANE", "TAMBER", "Tamber"},
    {"HALDEN TOLVANE", "HALDEN", "Halden"},
    {"YSOLDE TOLVANE", "YSOLDE", "Ysolde"},
}};

// The pilot of value 1 to 5, or none.
inline const Pilot* pilotOf(int value)
{
    return value >= 1 && value <= static_cast<int>(PILOTS.size()) ? &PILOTS[static_cast<std::size_t>(value - 1)] : nullptr;
}

} // namespace data
