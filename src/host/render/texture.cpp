/*
 * PNG bytes become textures and textures become PNG files here, with SDL_image doing the decoding
 * and encoding. loadTexture tries its cache, then reads the resource and hands it to decodePng,
 * which runs refusal() first and copies the decoded rows into a Texture. Float colours given to
 * setPixel and setPixels are rounded to bytes by channel(). Memory rows run from the top while y
 * counts from the bottom: at() does the flip, and whole-image copies need none.
 */
#include "host/render/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "host/core/log.hpp"
#include "host/core/output_file.hpp"
#include "host/render/png_chunks.hpp"
#include "host/render/sdl_format.hpp"
#include "host/store/resources.hpp"

namespace host {

namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the header chunk's length and type, then its width and height.
constexpr std::size_t pngSizeOffset = 16;
constexpr std::size_t pngHeaderEnd = 24;

// The caller makes sure that four bytes exist from `at`. Bytes 00 00 02 1C give 2 * 256 + 28 =
// 540.
std::uint32_t bigEndian(std::span<const std::byte> b, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | std::to_integer<std::uint32_t>(b[at + i]);
    return v;
}

// Why the bytes cannot be decoded before SDL_image sees them, or empty when they may.
std::string refusal(std::span<const std::byte> bytes)
{
    // Comes first because the signature and size reads below index up to byte 23 without checking.
    if (bytes.size() < pngHeaderEnd) return "too short for a PNG";
    for (std::size_t i = 0; i < pngSignature.size(); ++i) {
        if (std::to_integer<unsigned char>(bytes[i]) != pngSignature[i]) return "not a PNG";
    }
    std::uint32_t w = bigEndian(bytes, pngSizeOffset), h = bigEndian(bytes, pngSizeOffset + 4);
    if (w == 0 || h == 0 || w > Texture::maxSize || h > Texture::maxSize)
        return "size " + std::to_string(w) + " x " + std::to_string(h) + " out of range";
    return pngChunkProblem(bytes);
}

// Rounded half away from zero, as lround does, without its library call (the fluid's
// texture is converted every frame). The fraction of a value below 256 is exact.
std::uint8_t channel(float v)
{
    // For 0.5 this is 127.5: whole is 127, the fraction reaches 0.5, and the result is 128.
    const float scaled = clamp01(v) * 255.0f;
    // Negated because every comparison with NaN is false, and converting NaN to int is undefined.
    if (!(scaled > 0)) return 0; // NaN too
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f));
}

} // namespace

// pixels_ is sized from the clamped members, not the arguments, so the class must keep declaring
// width_ and height_ before it. A negative size gives an empty texture.
Texture::Texture(int width, int height)
    : width_(std::clamp(width, 0, maxSize)), height_(std::clamp(height, 0, maxSize)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
}

Rgba8 toRgba8(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Color toColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

Color Texture::getPixel(int x, int y) const { return inside(x, y) ? toColor(at(x, y)) : Color{0, 0, 0, 0}; }

void Texture::setPixel(int x, int y, Color c)
{
    if (inside(x, y)) at(x, y) = toRgba8(c);
}

void Texture::setPixels(std::span<const Color> colors)
{
    if (colors.size() != pixels_.size()) {
        logError("texture: " + std::to_string(colors.size()) + " colours given for " + std::to_string(width_) + " x " +
                 std::to_string(height_) + " pixels");
        return;
    }
    for (int y = 0; y < height_; ++y) {
        // colors[0] is the bottom-left pixel, which at() puts at the start of the last row in
        // memory.
        for (int x = 0; x < width_; ++x) at(x, y) = toRgba8(colors[static_cast<std::size_t>(y * width_ + x)]);
    }
}

std::shared_ptr<Texture> decodePng(std::span<const std::byte> bytes, std::string_view name)
{
    auto fail = [&](const std::string& why) {
        logError("image unreadable: \"" + std::string(name) + "\" (" + why + ")");
        return nullptr;
    };
    if (std::string why = refusal(bytes); !why.empty()) return fail(why);
    // The stream reads the caller's bytes in place, so they must stay alive until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!decoded) return fail(IMG_GetError());
    // Whatever the PNG's own layout, the rows are then four bytes a pixel, as the copy below
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, pixelFormat, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return fail(SDL_GetError());
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because pitch counts bytes and may include padding, while the
        // texture's rows are packed.
        std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                    reinterpret_cast<std::uint8_t*>(texture->data() + static_cast<std::ptrdiff_t>(y) * rgba->w));
    }
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> loadTexture(std::string_view name)
{
    // Weak pointers let a texture go with its last user; an expired entry is decoded again and
    // replaced. Failures are not stored, so a later call tries again.
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) {
        if (auto kept = it->second.lock()) return kept;
    }
    auto bytes = resources().readBytes(name, ResourceKind::Image);
    if (!bytes) return nullptr;
    auto texture = decodePng(*bytes, name);
    if (texture) loaded[std::string(name)] = texture;
    return texture;
}

namespace {
// An SDL stream that appends what is written to a string: the PNG is made in memory, then
// written with every byte checked.
SDL_RWops* intoString(std::string& bytes)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // Only the address is kept: the string must outlive the stream, and closing the stream leaves
    // it intact.
    rw->hidden.unknown.data1 = &bytes;
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
} // namespace

bool savePng(const Texture& texture, const std::filesystem::path& file)
{
    // The surface borrows the texture's pixels without copying them, so the texture must outlive
    // it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(texture.data()), texture.width(),
                                                              texture.height(), 32, texture.width() * 4,
                                                              pixelFormat);
    std::string bytes;
    SDL_RWops* out = surface ? intoString(bytes) : nullptr;
    // The final 1 has SDL_image close the stream, so it is not closed again here.
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    if (!encoded) logError("image not written: \"" + file.string() + "\" (" + SDL_GetError() + ")");
    SDL_FreeSurface(surface);
    // The file is not touched when encoding failed.
    return encoded && writeFile(file, bytes);
}

} // namespace host
