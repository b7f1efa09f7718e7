/*
 * Cuts sprites from textures, either the whole image or a grid of equal cells, and pairs each
 * loader with a cutter. The cells share one texture and differ only in their rectangle.
 */
#include "host/render/sprite.hpp"

#include <string>

#include "host/core/log.hpp"

namespace host {

Sprite Sprite::whole(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot)
{
    if (!texture) return {};
    Rect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return {std::move(texture), all, pivot, pixelsPerUnit};
}

std::vector<Sprite> sliceSheet(const std::shared_ptr<Texture>& sheet, int cellWidth, int cellHeight,
                               float pixelsPerUnit, Vec2 pivot)
{
    if (!sheet || cellWidth <= 0 || cellHeight <= 0) return {};
    std::vector<Sprite> cells;
    // Whole-number division drops partial cells at the right and bottom edges.
    const int columns = sheet->width() / cellWidth, rows = sheet->height() / cellHeight;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Rows count from the top but rectangles from the bottom: in a sheet 64 high with
            // cells of 16, row 0 starts at y = 48 and row 3 at 0.
            Rect cell{static_cast<float>(column * cellWidth), static_cast<float>(sheet->height() - (row + 1) * cellHeight),
                      static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
            cells.push_back({sheet, cell, pivot, pixelsPerUnit});
        }
    }
    return cells;
}

Sprite loadSprite(std::string_view name, float pixelsPerUnit, Vec2 pivot)
{
    return Sprite::whole(loadTexture(name), pixelsPerUnit, pivot);
}

std::vector<Sprite> loadSheet(std::string_view name, int cellWidth, int cellHeight, float pixelsPerUnit, Vec2 pivot)
{
    auto cells = sliceSheet(loadTexture(name), cellWidth, cellHeight, pixelsPerUnit, pivot);
    // Reached for a missing image, and also for a cell larger than the sheet or not positive.
    if (cells.empty()) logError("sprite sheet has no " + std::to_string(cellWidth) + " x " + std::to_string(cellHeight) +
                                " cells: \"" + std::string(name) + "\"");
    return cells;
}

} // namespace host
