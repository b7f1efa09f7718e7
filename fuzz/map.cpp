// A level's pixel map: decoded as the level decodes it, then scanned into the level's pieces.
#include <span>

#include "fuzz.hpp"
#include "host/render/texture.hpp"
#include "level/map_scan.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const auto texture = host::decodePng(std::as_bytes(std::span(data, size)), "piskelLevelsPNG/fuzz.png");
    if (!texture) return 0;
    level::PixelMap map;
    map.width = texture->width();
    map.height = texture->height();
    // Pixels are added row by row, so the one at (column, row) lands at index row * width +
    // column.
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const host::Rgba8& p = texture->at(column, row);
            map.pixels.push_back({p.r, p.g, p.b, p.a});
        }
    }
    // Shared by both scans: the draws run 0, 1, 2, 0 and so on, the second scan carrying on where
    // the first stopped, and involve no chance.
    int draws = 0;
    for (bool shipAbove : {false, true}) level::scanMap(map, [&] { return draws++ % 3; }, shipAbove);
    return 0;
}
