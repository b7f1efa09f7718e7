#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "level/map_scan.hpp"

namespace {

using level::MapEvent;
using level::Piece;
using level::Placed;

// Builds a map from text rows written top row first; '.' is transparent, 'h' half see-through.
level::PixelMap mapOf(std::vector<std::string> rowsTopFirst)
{
    static const std::map<char, level::Rgba> legend{
        {'#', {0, 0, 0, 255}},       {'g', {0x2C, 0x15, 0x01, 255}}, {'H', {255, 255, 255, 255}},
        {'Z', {0x11, 0xFF, 0, 255}},  {'S', {0, 0x20, 0xFF, 255}},    {'?', {1, 2, 3, 255}},
        {'h', {0, 0, 0, 128}},        {'.', {0, 0, 0, 0}},            {'n', {0x84, 0x84, 0x84, 255}},
        {'A', {0xC1, 0, 0xFF, 255}},
    };
    level::PixelMap m;
    m.height = static_cast<int>(rowsTopFirst.size());
    m.width = static_cast<int>(rowsTopFirst.front().size());
    for (auto it = rowsTopFirst.rbegin(); it != rowsTopFirst.rend(); ++it)
        for (char c : *it) m.pixels.push_back(legend.at(c));
    return m;
}

std::vector<MapEvent> scan(const level::PixelMap& m, bool shipAbove = false)
{
    int n = 0;
    return level::scanMap(m, [&] { return n++ % 3; }, shipAbove);
}

std::string kinds(const std::vector<MapEvent>& events)
{
    std::string s;
    for (const auto& e : events) s += e.kind == MapEvent::Kind::Place ? 'P' : e.kind == MapEvent::Kind::CloseRun ? 'C' : 'U';
    return s;
}

TEST(ColourKey, OnlyFullyOpaquePixelsHaveAKey)
{
    EXPECT_EQ(level::colourKey({0x2C, 0x15, 0x01, 255}), "#2C1501");
    EXPECT_EQ(level::colourKey({255, 255, 255, 255}), "#FFFFFF");
    EXPECT_FALSE(level::colourKey({255, 255, 255, 254}));
}

TEST(CellPoint, ColumnsAre12ApartAndRows12Point75FromTheBottomLeft)
{
    EXPECT_EQ(level::cellPoint(0, 0), (host::Vec3{-108, -471.75f, 0}));
    EXPECT_EQ(level::cellPoint(18, 74), (host::Vec3{108, 471.75f, 0}));
}

TEST(MapScan, ThreePlainCellsThenAnotherColourCloseOneRun)
{
    auto events = scan(mapOf({"###H"}));
    EXPECT_EQ(kinds(events), "PPPCP");
    EXPECT_TRUE(events[0].joinsRun && events[2].joinsRun);
    EXPECT_EQ(events[0].piece, Piece::Middle1);
    EXPECT_EQ(events[1].piece, Piece::Middle2);
    EXPECT_EQ(events[4].what, Placed::Human);
}

TEST(MapScan, AGapClosesTheRunWhenTheNextPlainCellIsMet)
{
    EXPECT_EQ(kinds(scan(mapOf({"#.#."}))), "PCP");
}

TEST(MapScan, HalfTransparentPixelsDoNothingAtAll)
{
    // The run goes on across the see-through cell as if it were not there... but it is a gap.
    EXPECT_EQ(kinds(scan(mapOf({"#h#."}))), "PCP");
    EXPECT_EQ(kinds(scan(mapOf({"#hh"}))), "P");
}

TEST(MapScan, APlainCellInTheLastColumnClosesTheRunThenOpensItsOwn)
{
    EXPECT_EQ(kinds(scan(mapOf({"###"}))), "PPCP");
}

TEST(MapScan, ARunStillOpenAtTheEndStaysOpen)
{
    EXPECT_EQ(kinds(scan(mapOf({"##."}))), "PP");
}

TEST(MapScan, AnOpenRunCarriesIntoTheNextRowWhenThatRowStartsWithPlainGround)
{
    // The last ground column restarts at -1 on each row, so column 0 is no gap.
    EXPECT_EQ(kinds(scan(mapOf({"#..", "##."}))), "PPP");
    EXPECT_EQ(kinds(scan(mapOf({".#.", "##."}))), "PPCP");
}

TEST(MapScan, UnknownColoursAreReportedAndNothingColoursAreSilent)
{
    auto events = scan(mapOf({"?n"}));
    ASSERT_EQ(kinds(events), "U");
    EXPECT_EQ(events[0].key, "#010203");
}

TEST(MapScan, OffsetsOfHumansOnTheBottomRowAndOfTheShipForThePilotWhoStartsAbove)
{
    auto events = scan(mapOf({"H.", "HS"}));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].at, (level::cellPoint(0, 0) + host::Vec3{9, -10, 0}));
    EXPECT_EQ(events[1].at, (level::cellPoint(1, 0) + host::Vec3{9.5f, -12, 0}));
    EXPECT_EQ(events[2].at, (level::cellPoint(0, 1) + host::Vec3{9, -12, 0}));
    auto above = scan(mapOf({".S"}), true);
    EXPECT_EQ(above[0].at, (level::cellPoint(1, 0) + host::Vec3{9.5f, 12, 0}));
}

struct ShapeCase {
    std::vector<std::string> rows; // top first; the cell judged is the 'g' at (column, row)
    int column, row;
    Piece expected;
};

TEST(MapScan, ShapedGroundPicksItsPieceByTheFirstMatchingNeighbourRule)
{
    // "Up" is the cell of row r - 1, "down" the cell of row r + 1 (higher in the world):
    // in these pictures, written top row first, "down" is the cell drawn above.
    const ShapeCase cases[] = {
        {{"...", ".g.", "gg."}, 1, 0, Piece::Ending1DR}, // left and down
        {{"gg.", ".g.", "..."}, 1, 2, Piece::Ending1UR}, // left and up
        {{"...", ".g.", ".gg"}, 1, 0, Piece::Ending1DL}, // right and down
        {{".gg", ".g.", "..."}, 1, 2, Piece::Ending1UL}, // right and up
        {{".....", "..g..", "..g.."}, 2, 0, Piece::Ending1DR}, // column 2, down only
        {{".....", "..g..", "..g.."}, 2, 1, Piece::Ending1UR}, // column 2, up only
        {{"......", "...g..", "...g.."}, 3, 0, Piece::Ending1DL}, // column W - 3, down only
        {{"......", "...g..", "...g.."}, 3, 1, Piece::Ending1UL}, // column W - 3, up only
        {{".", "g"}, 0, 0, Piece::Ending1Up},                     // nothing down
        {{"g", "g"}, 0, 0, Piece::Full1},                         // ground down
    };
    for (const auto& c : cases) {
        auto events = scan(mapOf(c.rows));
        level::Piece got{};
        bool found = false;
        for (const auto& e : events) {
            if (e.at == level::cellPoint(c.column, c.row)) {
                got = e.piece;
                found = true;
            }
        }
        ASSERT_TRUE(found) << c.rows.front();
        EXPECT_EQ(got, c.expected) << "cell " << c.column << "," << c.row << " of " << c.rows.front();
    }
}

TEST(MapScan, AMapWhosePixelsDoNotMatchItsSizeScansNothing)
{
    level::PixelMap broken{4, 4, {}};
    EXPECT_TRUE(scan(broken).empty());
}

} // namespace

namespace {

// A map `width` x `height` of nothing but a ship in its bottom-left cell, then `pieces` more
// pieces of `what` from the next cell on, row by row.
level::PixelMap shipAnd(int width, int height, std::size_t pieces = 0, level::Rgba what = {0, 0, 0, 255})
{
    level::PixelMap m;
    m.width = width;
    m.height = height;
    m.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), {0, 0, 0, 0});
    m.pixels[0] = {0, 0x20, 0xFF, 255};
    for (std::size_t n = 1; n <= pieces; ++n) m.pixels.at(n) = what;
    return m;
}

std::optional<std::string> refusal(const level::PixelMap& m)
{
    if (auto tooBig = level::sizeRefusal(m)) return tooBig;
    return level::contentRefusal(scan(m));
}

} // namespace

TEST(MapBounds, AMapIsRefusedPastEachBoundWithTheBoundInItsReason)
{
    constexpr level::Rgba human{255, 255, 255, 255}, zombie{0x11, 0xFF, 0, 255};
    constexpr int W = level::MAX_MAP_WIDTH, H = level::MAX_MAP_HEIGHT;
    constexpr std::size_t P = level::MAX_MAP_PIECES, C = level::MAX_MAP_CHARACTERS;
    const struct {
        const char* what;
        level::PixelMap map;
        std::optional<std::string> reason;
    } cases[] = {
        {"as wide as allowed", shipAnd(W, 4), std::nullopt},
        {"a pixel wider", shipAnd(W + 1, 4), "its map is 65 pixels wide, more than 64"},
        {"as high as allowed", shipAnd(4, H), std::nullopt},
        {"a pixel higher", shipAnd(4, H + 1), "its map is 257 pixels high, more than 256"},
        {"as many pieces as allowed, the ship among them", shipAnd(W, H, P - 1), std::nullopt},
        {"one piece more", shipAnd(W, H, P), "its map places 2001 pieces, more than 2000"},
        {"one piece fewer", shipAnd(W, H, P - 2), std::nullopt},
        {"as many characters as allowed", shipAnd(W, 8, C, human), std::nullopt},
        {"one character more", shipAnd(W, 8, C + 1, zombie), "its map places 101 characters, more than 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.map), c.reason);
    }
    // The bounds leave room over the game's own levels (19 wide, at most 75 high).
    static_assert(W >= 3 * 19 && H >= 3 * 75);
}

TEST(MapBounds, AMapNeedsExactlyOneShip)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::optional<std::string> reason;
    } cases[] = {
        {"humans only", {"H.H", "###"}, "its map has no ship"},
        {"a zombie only", {".Z.", "###"}, "its map has no ship"},
        {"animals only", {"A.A", "###"}, "its map has no ship"},
        {"nothing at all", {"...", "..."}, "its map has no ship"},
        {"two ships", {"S.S", "###"}, "its map has 2 ships, more than one"},
        {"one ship", {"S.H", "###"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(level::contentRefusal(scan(mapOf(c.rows))), c.reason);
    }
}
