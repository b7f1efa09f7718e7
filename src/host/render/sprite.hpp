#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "host/render/rect.hpp"
#include "host/render/texture.hpp"

namespace host {

// A picture cut from a texture: its texels, the point it is placed by, and its size in
// world units. An empty sprite draws nothing.
struct Sprite {
    static constexpr float defaultPixelsPerUnit = 100;

    std::shared_ptr<Texture> texture;
    Rect rect;             // texels, from the texture's lower-left corner
    Vec2 pivot{0.5f, 0.5f}; // fraction of the rectangle, from its lower-left corner
    float pixelsPerUnit = defaultPixelsPerUnit;

    explicit operator bool() const { return texture != nullptr; }
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    static Sprite whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = defaultPixelsPerUnit,
                        Vec2 pivot = {0.5f, 0.5f});
};

// Equal cells of a sheet, row by row from the top-left, as an artist reads it.
std::vector<Sprite> sliceSheet(const std::shared_ptr<Texture>& sheet, int cellWidth, int cellHeight,
                               float pixelsPerUnit = Sprite::defaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});

// From the game's resources; empty (logged) when the image is missing or unreadable.
Sprite loadSprite(std::string_view name, float pixelsPerUnit = Sprite::defaultPixelsPerUnit,
                  Vec2 pivot = {0.5f, 0.5f});
std::vector<Sprite> loadSheet(std::string_view name, int cellWidth, int cellHeight,
                              float pixelsPerUnit = Sprite::defaultPixelsPerUnit, Vec2 pivot = {0.5f, 0.5f});

} // namespace host
