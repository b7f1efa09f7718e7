#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "host/core/math.hpp"

namespace host {

// A pixel of a texture, written red, green, blue, alpha; held in memory as blue, green,
// red, alpha, the order the software renderer blends fastest.
struct Rgba8 {
    constexpr Rgba8() = default;
    constexpr Rgba8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : b(b_), g(g_), r(r_), a(a_) {}
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

enum class FilterMode { Point, Bilinear };
// Outside its rectangle a clamped texture shows nothing; a repeating one starts over.
enum class WrapMode { Clamp, Repeat };

// An image in memory, readable and writable per pixel; what the renderer draws from.
// Pixels are addressed (column, row) with row 0 at the bottom. Writes reach the screen
// after apply().
// Pixels in memory, rows from the top `pitch` pixels apart; y counts from the bottom row, as
// a texture counts it.
struct PixelRows {
    Rgba8* top;
    int width, height;
    std::ptrdiff_t pitch;
    Rgba8* row(int y) const { return top + static_cast<std::ptrdiff_t>(height - 1 - y) * pitch; }
};

class Texture {
public:
    static constexpr int maxSize = 4096;

    // A transparent texture; sizes are clamped to [0, maxSize].
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Channels as byte / 255; outside the texture, transparent black.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Row by row from the bottom; a span of the wrong length is refused (logged).
    void setPixels(std::span<const Color> colors);
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Point;
    WrapMode wrapMode = WrapMode::Clamp;

    // Rows from the top, as image files and the screen hold them.
    const Rgba8* data() const { return pixels_.data(); }
    Rgba8* data() { return pixels_.data(); }
    PixelRows rows() { return {pixels_.data(), width_, height_, width_}; }
    Rgba8& at(int x, int y) { return pixels_[index(x, y)]; }
    const Rgba8& at(int x, int y) const { return pixels_[index(x, y)]; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int width_, height_;
    std::vector<Rgba8> pixels_;
    std::uint64_t version_ = 1;
};

Rgba8 toRgba8(Color c);
Color toColor(Rgba8 p);

// A PNG held in memory, decoded; empty (with the reason logged under `name`) when it is
// not a readable PNG or larger than Texture::maxSize either way.
std::shared_ptr<Texture> decodePng(std::span<const std::byte> bytes, std::string_view name);
// A PNG from the game's resources, by relative name; decoded once and shared while in use.
std::shared_ptr<Texture> loadTexture(std::string_view name);
bool savePng(const Texture& texture, const std::filesystem::path& file);

} // namespace host
