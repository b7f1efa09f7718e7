/*
 * Turns a level map, one pixel per cell, into an ordered list of events, and words the reasons for
 * refusing a map. scanMap goes row by row, makes a key from each opaque pixel, looks it up in
 * colourTable and emits a placement or an Unknown event. Plain ground cells form runs that a
 * CloseRun event ends, while shaped ground picks its piece from its four neighbours. sizeRefusal
 * judges the map itself, contentRefusal the finished events.
 */
#include "level/map_scan.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace level {

namespace {

constexpr float cellWidth = 12.0f, cellHeight = 12.75f;
constexpr float originX = -108.0f, originY = -471.75f;

constexpr const char* plainGround = "#000000";
constexpr const char* shapedGround = "#2C1501";

struct Entry {
    const char* key;
    std::optional<Placed> what; // empty: a colour that places nothing
    host::Vec2 offset{};
};

// The colour keys of a level map and what each places, with its offset from the cell.
const std::array<Entry, 17> colourTable{{
    {plainGround, Placed::Ground, {0, 0}},
    {shapedGround, Placed::Ground, {0, 0}},
    {"#FFFFFF", Placed::Human, {9, -12}},
    {"#11FF00", Placed::Zombie, {9, -12}},
    {"#C100FF", Placed::Animal, {6.5f, -12}},
    {"#F2FF00", Placed::CoinGold, {6, -7}},
    {"#C1C1C1", Placed::CoinSilver, {6, -7}},
    {"#A57643", Placed::RockImmobile, {0, 0}},
    {"#FF7B00", Placed::RockLeft, {0, 0}},
    {"#FF0000", Placed::RockRight, {0, 0}},
    {"#875621", Placed::Rock2, {0, 0}},
    {"#623300", Placed::Rock3, {0, 0}},
    {"#00FFFF", Placed::Hook, {6.25f, -12}},
    {"#0020FF", Placed::Ship, {9.5f, -12}},
    {"#848484", std::nullopt, {}},
    {"#FF00C2", std::nullopt, {}},
    {"#FF0051", std::nullopt, {}},
}};

// Humans on the bottom row stand a little higher; one pilot starts above the ship's cell.
constexpr host::Vec2 humanOffsetOnRow0{9, -10};
constexpr host::Vec2 shipOffsetAbove{9.5f, 12};

const Entry* lookUp(const std::string& key)
{
    auto it = std::find_if(colourTable.begin(), colourTable.end(), [&](const Entry& e) { return key == e.key; });
    return it == colourTable.end() ? nullptr : &*it;
}

// A cell outside the map or not fully opaque counts as no shaped ground, so cells on the edge need
// no special case.
bool isShapedGround(const PixelMap& map, int column, int row)
{
    const Rgba* p = map.at(column, row);
    return p && colourKey(*p) == shapedGround;
}

// The first matching rule picks the piece for a shaped-ground cell.
Piece shapedPiece(const PixelMap& map, int c, int r, int draw)
{
    // `up` reads row r - 1, which cellPoint puts at the smaller y.
    bool up = isShapedGround(map, c, r - 1), down = isShapedGround(map, c, r + 1);
    bool left = isShapedGround(map, c - 1, r), right = isShapedGround(map, c + 1, r);
    bool upOnly = up && !left && !right && !down, downOnly = down && !left && !right && !up;
    int w = map.width;
    if (left && up && !right && !down) return Piece::Ending1UR;
    if (left && down && !up && !right) return Piece::Ending1DR;
    if (right && up && !left && !down) return Piece::Ending1UL;
    if (right && down && !left && !up) return Piece::Ending1DL;
    // In the third column from either side, a cell with a single vertical neighbour takes a corner
    // piece: in a map 20 wide, column 17 with just `up` gives Ending1UL.
    if (c == 2 && upOnly) return Piece::Ending1UR;
    if (c == w - 3 && upOnly) return Piece::Ending1UL;
    if (c == 2 && downOnly) return Piece::Ending1DR;
    if (c == w - 3 && downOnly) return Piece::Ending1DL;
    constexpr std::array<Piece, 3> ups{Piece::Ending1Up, Piece::Ending2Up, Piece::Ending3Up};
    constexpr std::array<Piece, 3> fulls{Piece::Full1, Piece::Full2, Piece::Full3};
    // The draw is an index here, so it must be 0 to 2; scanMap clamps it first.
    return down ? fulls[static_cast<std::size_t>(draw)] : ups[static_cast<std::size_t>(draw)];
}

host::Vec2 offsetOf(const Entry& e, int row, bool shipAbove)
{
    if (e.what == Placed::Human && row == 0) return humanOffsetOnRow0;
    if (e.what == Placed::Ship && shipAbove) return shipOffsetAbove;
    return e.offset;
}

int clampDraw(int d) { return std::clamp(d, 0, 2); }

MapEvent eventOf(MapEvent::Kind kind)
{
    MapEvent e;
    e.kind = kind;
    return e;
}

} // namespace

// Rows are stored one after another: column 3, row 2 of a map 10 wide is pixel 23. Null means
// outside the map.
const Rgba* PixelMap::at(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width || row >= height) return nullptr;
    return &pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
}

// A pixel with any transparency has no key and places nothing. {255, 0, 194, 255} gives "#FF00C2";
// the digits are upper case to match the table.
std::optional<std::string> colourKey(Rgba p)
{
    if (p.a != 255) return std::nullopt;
    char key[8];
    std::snprintf(key, sizeof key, "#%02X%02X%02X", p.r, p.g, p.b);
    return std::string(key);
}

host::Vec3 cellPoint(int column, int row)
{
    return {cellWidth * static_cast<float>(column) + originX, cellHeight * static_cast<float>(row) + originY, 0};
}

// The draw is taken once per ground cell, plain or shaped, in scan order, so changing the order of
// the loops changes which piece gets which draw.
std::vector<MapEvent> scanMap(const PixelMap& map, const std::function<int()>& drawOf3, bool shipAbove)
{
    std::vector<MapEvent> events;
    // A pixel count that does not fit the size gives no events, which contentRefusal reports as a
    // map without a ship.
    if (map.pixels.size() != static_cast<std::size_t>(map.width) * static_cast<std::size_t>(std::max(map.height, 0))) return events;
    bool runOpen = false;
    for (int r = 0; r < map.height; ++r) {
        int lastGround = -1;
        for (int c = 0; c < map.width; ++c) {
            auto key = colourKey(*map.at(c, r));
            if (!key) continue;
            bool plain = *key == plainGround;
            // The run is closed before the current cell adds its own event. Transparent cells were
            // skipped above, so a gap shows at the next coloured one: after plain cells 3 and 4, a
            // plain cell 6 is past 4 + 1 and closes the run.
            if (runOpen && (!plain || c > lastGround + 1 || c == map.width - 1)) {
                events.push_back(eventOf(MapEvent::Kind::CloseRun));
                runOpen = false;
            }
            const Entry* entry = lookUp(*key);
            if (!entry) {
                MapEvent unknown = eventOf(MapEvent::Kind::Unknown);
                unknown.key = *key;
                events.push_back(unknown);
                continue;
            }
            // Such a colour places nothing, yet it has already ended an open run.
            if (!entry->what) continue;
            MapEvent e = eventOf(MapEvent::Kind::Place);
            e.what = *entry->what;
            host::Vec2 off = offsetOf(*entry, r, shipAbove);
            e.at = cellPoint(c, r) + host::Vec3(off);
            if (plain) {
                constexpr std::array<Piece, 3> middles{Piece::Middle1, Piece::Middle2, Piece::Middle3};
                e.piece = middles[static_cast<std::size_t>(clampDraw(drawOf3()))];
                e.joinsRun = true;
                runOpen = true;
                lastGround = c;
            } else if (*key == shapedGround) {
                e.piece = shapedPiece(map, c, r, clampDraw(drawOf3()));
            }
            events.push_back(e);
        }
    }
    return events;
}

// A map exactly at a limit passes.
std::optional<std::string> sizeRefusal(const PixelMap& map)
{
    if (map.width > MAX_MAP_WIDTH)
        return "its map is " + std::to_string(map.width) + " pixels wide, more than " + std::to_string(MAX_MAP_WIDTH);
    if (map.height > MAX_MAP_HEIGHT)
        return "its map is " + std::to_string(map.height) + " pixels high, more than " + std::to_string(MAX_MAP_HEIGHT);
    return std::nullopt;
}

// Counts placements alone and reports the first rule broken. Coins, rocks and ground count as
// pieces but not as characters.
std::optional<std::string> contentRefusal(const std::vector<MapEvent>& events)
{
    std::size_t pieces = 0, characters = 0, ships = 0;
    for (const MapEvent& e : events) {
        if (e.kind != MapEvent::Kind::Place) continue;
        ++pieces;
        characters += e.what == Placed::Human || e.what == Placed::Zombie || e.what == Placed::Animal;
        ships += e.what == Placed::Ship;
    }
    if (pieces > MAX_MAP_PIECES)
        return "its map places " + std::to_string(pieces) + " pieces, more than " + std::to_string(MAX_MAP_PIECES);
    if (characters > MAX_MAP_CHARACTERS)
        return "its map places " + std::to_string(characters) + " characters, more than " + std::to_string(MAX_MAP_CHARACTERS);
    if (ships == 0) return "its map has no ship";
    if (ships > 1) return "its map has " + std::to_string(ships) + " ships, more than one";
    return std::nullopt;
}

} // namespace level
