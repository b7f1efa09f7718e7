#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/core/math.hpp"

namespace level {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A level map as the scan reads it: `pixels` row by row, row 0 the bottom row of the image.
struct PixelMap {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    const Rgba* at(int column, int row) const;
};

// Ground pieces a map cell can ask for (the platform ends are chosen when a run closes).
enum class Piece { Ending1Up, Ending2Up, Ending3Up, Ending1UL, Ending1UR, Ending1DL, Ending1DR, Full1, Full2, Full3, Middle1, Middle2, Middle3 };

enum class Placed { Ground, Human, Zombie, Animal, CoinGold, CoinSilver, RockImmobile, RockLeft, RockRight, Rock2, Rock3, Hook, Ship };

// One step of building a level, in scan order.
struct MapEvent {
    enum class Kind { Place, CloseRun, Unknown };
    Kind kind = Kind::Place;
    Placed what = Placed::Ground;
    Piece piece = Piece::Middle1;  // for ground
    bool joinsRun = false;         // a plain ground piece that joins the open platform run
    host::Vec3 at{};               // world position, offsets included
    std::string key;               // the colour key, for unknown colours
};

// "#RRGGBB" of an opaque pixel; nothing for any pixel that is not fully opaque.
// (For 8-bit channels, component × 256 truncated with 256 read as 255 is the byte itself.)
std::optional<std::string> colourKey(Rgba pixel);

// The reference point of a map cell.
host::Vec3 cellPoint(int column, int row);

// Reads the map cell by cell, bottom row first. `drawOf3` gives a uniform 0, 1 or 2 and is
// called once per ground pixel, in scan order. `shipAbove`: the pilot who starts above the
// ship's cell instead of below it.
std::vector<MapEvent> scanMap(const PixelMap& map, const std::function<int()>& drawOf3, bool shipAbove);

// What one map may build, with room to spare over the game's own levels (19 wide, 46 to 75
// high, at most 396 pieces and 31 characters): past these a map would take the game's memory,
// time or sound sources, and is refused before anything is built.
constexpr int MAX_MAP_WIDTH = 64, MAX_MAP_HEIGHT = 256;
constexpr std::size_t MAX_MAP_PIECES = 2000, MAX_MAP_CHARACTERS = 100;

// Why a level cannot be built from a map of this size (checked before the scan), or nothing.
std::optional<std::string> sizeRefusal(const PixelMap& map);
// Why a level cannot be built from what the scan found: the counts above, and exactly one
// ship, whose place starts the fluid the characters breathe. Nothing when it can.
std::optional<std::string> contentRefusal(const std::vector<MapEvent>& events);

} // namespace level
