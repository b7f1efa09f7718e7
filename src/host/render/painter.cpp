#include "host/render/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "host/core/log.hpp"
#include "host/render/sdl_format.hpp"

namespace host {

namespace {

// Brightness beyond 1 is added back one full pass at a time; more than this is white anyway.
constexpr int maxBrightPasses = 8;

Uint8 byteOf(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Bigger pictures (32 MB kept) are scaled by the renderer each time rather than kept.
constexpr long maxPrescaledPixels = 8L * 1024 * 1024;

// Opaque rows fewer than this in a run are blended with their neighbours; more bands
// than this in a picture and it is blended whole, within its visible rows and columns.
constexpr int minOpaqueRows = 8;
constexpr std::size_t maxBands = 16;

SDL_Rect pixelRect(Rect area, int targetHeight)
{
    const int x0 = static_cast<int>(std::lround(area.x)), x1 = static_cast<int>(std::lround(area.xMax()));
    const int y0 = static_cast<int>(std::lround(area.y)), y1 = static_cast<int>(std::lround(area.yMax()));
    return {x0, targetHeight - y1, x1 - x0, y1 - y0};
}

// Where the renderer puts a quad's rows v0 to v1 (fractions of its height from the bottom),
// in pixels from the target's top-left corner.
SDL_FRect placed(const Quad& quad, float v0, float v1, float targetHeight)
{
    const float px = quad.flipX ? 1 - quad.pivotFraction.x : quad.pivotFraction.x;
    const float py = quad.flipY ? 1 - quad.pivotFraction.y : quad.pivotFraction.y;
    const float left = quad.pivot.x - px * quad.size.x, bottom = quad.pivot.y - py * quad.size.y;
    const float qa = quad.flipY ? 1 - v1 : v0, qb = quad.flipY ? 1 - v0 : v1;
    return {left, targetHeight - (bottom + qb * quad.size.y), quad.size.x, (qb - qa) * quad.size.y};
}

// What the renderer's blend makes of a screen channel under a white picture with a colour
// and an alpha applied: the picture's channel becomes `source` (the colour's byte, weighted
// by alpha when not opaque; the alpha itself for the alpha channel) and the screen keeps
// (255 - alpha) / 255 of itself; integers cut toward zero. The same for every pixel: one
// table a channel.
std::array<std::uint8_t, 256> blendTable(int source, int alpha)
{
    std::array<std::uint8_t, 256> table{};
    for (int d = 0; d < 256; ++d) table[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(source + (255 - alpha) * d / 255);
    return table;
}

// The part of a pixel rectangle inside the renderer's clip and the surface; none when empty.
std::optional<SDL_Rect> onSurface(SDL_Renderer* renderer, const SDL_Surface& surface, SDL_Rect wanted)
{
    SDL_Rect clipped = wanted;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&wanted, &clip, &clipped)) return std::nullopt;
    }
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&clipped, &whole, &r)) return std::nullopt;
    return r;
}

// Each row of the rectangle of the surface, from its first pixel.
template <class RowPass>
void forEachRow(SDL_Surface& surface, const SDL_Rect& r, const RowPass& pass)
{
    auto* rows = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = r.y; y < r.y + r.h; ++y)
        pass(reinterpret_cast<Rgba8*>(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch) + r.x);
}

} // namespace

// Fully transparent pixels leave the screen as it is under either blend, and fully opaque
// ones replace it: rows of neither kind are all that need blending.
std::vector<Painter::Band> Painter::bandsOf(const Rgba8* pixels, int width, int height, int pitch)
{
    struct Row {
        int x0, x1; // columns with something to draw, x1 past the last
        bool opaque;
    };
    auto rowAt = [&](int y) {
        return reinterpret_cast<const Rgba8*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pitch);
    };
    auto classify = [width](const Rgba8* p) {
        std::uint8_t any = 0, all = 255;
        for (int x = 0; x < width; ++x) {
            any |= p[x].a;
            all &= p[x].a;
        }
        if (any == 0) return Row{width, 0, false};
        if (all == 255) return Row{0, width, true};
        int x0 = 0, x1 = width;
        while (p[x0].a == 0) ++x0;
        while (p[x1 - 1].a == 0) --x1;
        return Row{x0, x1, false};
    };
    // A picture scaled up repeats its rows: a row like the one above it is classed alike.
    std::vector<Row> rows(static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Rgba8);
    for (int y = 0; y < height; ++y) {
        const bool repeated = y > 0 && std::memcmp(rowAt(y), rowAt(y - 1), rowBytes) == 0;
        rows[static_cast<std::size_t>(y)] = repeated ? rows[static_cast<std::size_t>(y - 1)] : classify(rowAt(y));
    }
    // Short opaque runs are blended with what is around them.
    for (int y = 0; y < height;) {
        int end = y;
        while (end < height && rows[static_cast<std::size_t>(end)].opaque) ++end;
        if (end - y < minOpaqueRows)
            for (int k = y; k < end; ++k) rows[static_cast<std::size_t>(k)].opaque = false;
        y = std::max(end, y + 1);
    }
    std::vector<Band> bands;
    for (int y = 0; y < height; ++y) {
        const Row& row = rows[static_cast<std::size_t>(y)];
        if (row.x0 >= row.x1) continue;
        Band* last = bands.empty() ? nullptr : &bands.back();
        if (last && last->y + last->h == y && last->opaque == row.opaque) {
            const int x0 = std::min(last->x, row.x0), x1 = std::max(last->x + last->w, row.x1);
            *last = {x0, last->y, x1 - x0, last->h + 1, row.opaque};
        } else {
            bands.push_back({row.x0, y, row.x1 - row.x0, 1, row.opaque});
        }
    }
    if (bands.size() <= maxBands) return bands;
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (const Band& b : bands) {
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
    return {{x0, y0, x1 - x0, y1 - y0, false}};
}

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* pixels)
    : renderer_(renderer), pixels_(pixels), white_(std::make_shared<Texture>(1, 1))
{
    white_->at(0, 0) = {255, 255, 255, 255};
    SDL_RendererInfo info{};
    softwarePaths_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Painter::~Painter()
{
    for (auto& [key, u] : uploads_) SDL_DestroyTexture(u.texture);
    for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.texture);
    for (SDL_Texture* t : {layer_, cells_})
        if (t) SDL_DestroyTexture(t);
}

std::size_t Painter::ScaledHash::operator()(const ScaledKey& k) const
{
    std::size_t h = std::hash<const Texture*>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

std::size_t Painter::StripHash::operator()(const StripKey& k) const
{
    std::size_t h = std::hash<const Texture*>{}(k.texture);
    for (int v : {k.x, k.w, k.width, k.tint.r << 16 | k.tint.g << 8 | k.tint.b}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

int Painter::width() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Painter::height() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Painter::clear(Color color, std::optional<Rect> area)
{
    if (!rasterising_) return;
    if (pixels_ && softwarePaths_) {
        fillPixels(color, area);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
    if (!area) {
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_Rect r = pixelRect(*area, height());
    SDL_RenderFillRect(renderer_, &r);
}

// Straight into the surface: the renderer's own fill streams past the cache, so that the
// frame's blits then read every pixel back from memory. Same pixels: the renderer's clear
// ignores the clip, its filled rectangle keeps to it.
void Painter::fillPixels(Color color, std::optional<Rect> area)
{
    SDL_RenderFlush(renderer_);
    const std::optional<SDL_Rect> r =
        area ? onSurface(renderer_, *pixels_, pixelRect(*area, height())) : SDL_Rect{0, 0, pixels_->w, pixels_->h};
    if (!r) return;
    const Rgba8 c(byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
    forEachRow(*pixels_, *r, [&](Rgba8* row) { std::fill_n(row, r->w, c); });
}

void Painter::clip(std::optional<Rect> area)
{
    if (!area) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = pixelRect(*area, height());
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* Painter::upload(const std::shared_ptr<Texture>& texture)
{
    Upload& u = uploads_[texture.get()];
    if (u.texture && u.source.lock() != texture) {
        SDL_DestroyTexture(u.texture); // a new texture at a freed one's address
        u = {};
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, pixelFormat, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                      texture->height());
        if (!u.texture) {
            uploads_.erase(texture.get());
            logError(std::string("texture not uploaded: ") + SDL_GetError());
            return nullptr;
        }
        u.source = texture;
    }
    if (u.version != texture->version()) {
        SDL_UpdateTexture(u.texture, nullptr, texture->data(), texture->width() * 4);
        u.version = texture->version();
    }
    SDL_SetTextureScaleMode(u.texture,
                            texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return u.texture;
}

void Painter::draw(const std::shared_ptr<Texture>& texture, Rect source, const Quad& quad, Color color, float scroll)
{
    if (!rasterising_ || !texture || texture->width() == 0 || texture->height() == 0 || source.height <= 0 ||
        color.a <= 0)
        return;
    SDL_Texture* t = upload(texture);
    if (!t) return;
    const float rows = source.height;
    const float shift = std::round(scroll * rows);
    if (shift == 0) {
        copy(texture, t, source, quad, 0, 1, 0, color);
    } else if (texture->wrapMode == WrapMode::Repeat) {
        const float k = shift - rows * std::floor(shift / rows); // in [0, rows)
        copy(texture, t, source, quad, 0, 1 - k / rows, k, color);
        if (k > 0) copy(texture, t, source, quad, 1 - k / rows, 1, 0, color);
    } else {
        const float v0 = std::max(0.0f, -shift / rows), v1 = std::min(1.0f, 1 - shift / rows);
        if (v1 > v0) copy(texture, t, source, quad, v0, v1, v0 * rows + shift, color);
    }
}

const Painter::Scaled* Painter::prescaled(const std::shared_ptr<Texture>& texture, const ScaledKey& key)
{
    Scaled& s = scaled_[key];
    if (s.texture && s.source.lock() != texture) { // a new texture at a freed one's address
        SDL_DestroyTexture(s.texture);
        s = {};
    }
    if (!s.texture) {
        // Streaming: a software renderer lends its own pixels to scale into.
        s.texture = SDL_CreateTexture(renderer_, pixelFormat, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
        if (!s.texture) {
            scaled_.erase(key);
            return nullptr;
        }
        s.source = texture;
    }
    if (s.version != texture->version()) {
        // Scaled with no blending into a picture of the size on screen, as the renderer scales
        // a picture that reaches past the screen's edge before it blends it.
        void* pixels = nullptr;
        int pitch = 0;
        const bool locked = SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(texture->data()), texture->width(),
                                                               texture->height(), 32, texture->width() * 4, pixelFormat);
        SDL_Surface* to = locked ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, key.width, key.height, 32, pitch, pixelFormat)
                                 : nullptr;
        const SDL_Rect src{key.x, key.y, key.w, key.h};
        SDL_Rect dst{0, 0, key.width, key.height};
        const bool scaled = from && to && SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE) == 0 &&
                            SDL_BlitScaled(from, &src, to, &dst) == 0;
        if (scaled) s.bands = bandsOf(static_cast<const Rgba8*>(pixels), key.width, key.height, pitch);
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (locked) SDL_UnlockTexture(s.texture);
        if (!scaled) {
            SDL_DestroyTexture(s.texture);
            scaled_.erase(key);
            return nullptr;
        }
        s.version = texture->version();
    }
    s.used = true;
    return &s;
}

// Scaled across as the renderer scales (its vertical step is one row for one row here), then
// tinted as the renderer tints an opaque pixel: channel * tint / 255, cut toward zero.
const Painter::Strip* Painter::strip(const std::shared_ptr<Texture>& texture, const StripKey& key)
{
    Strip& s = strips_[key];
    if (s.source.lock() != texture) s = {}; // new, or a new texture at a freed one's address
    if (s.version != texture->version()) {
        const int rows = texture->height();
        s.pixels.assign(static_cast<std::size_t>(key.width) * static_cast<std::size_t>(rows), Rgba8{});
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(texture->data()), texture->width(), rows,
                                                               32, texture->width() * 4, pixelFormat);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), key.width, rows, 32, key.width * 4, pixelFormat);
        SDL_Rect src{key.x, 0, key.w, rows}, dst{0, 0, key.width, rows};
        const bool scaled = from && to && SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE) == 0 &&
                            SDL_BlitScaled(from, &src, to, &dst) == 0;
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (!scaled) {
            strips_.erase(key);
            return nullptr;
        }
        if (key.tint != ColourBytes{255, 255, 255})
            for (Rgba8& p : s.pixels)
                p = {static_cast<std::uint8_t>(p.r * key.tint.r / 255), static_cast<std::uint8_t>(p.g * key.tint.g / 255),
                     static_cast<std::uint8_t>(p.b * key.tint.b / 255), p.a};
        s.spans.clear();
        s.firstSpan.assign(1, 0);
        s.halfClearBefore.assign(1, 0);
        for (int y = 0; y < rows; ++y) {
            const Rgba8* row = s.pixels.data() + static_cast<std::ptrdiff_t>(y) * key.width;
            bool halfClear = false;
            for (int x = 0; x < key.width;) {
                if (row[x].a != 255) {
                    halfClear = halfClear || row[x].a != 0;
                    ++x;
                    continue;
                }
                const int x0 = x;
                while (x < key.width && row[x].a == 255) ++x;
                s.spans.push_back({x0, x});
            }
            s.firstSpan.push_back(s.spans.size());
            s.halfClearBefore.push_back(s.halfClearBefore.back() + (halfClear ? 1 : 0));
        }
        s.source = texture;
        s.version = texture->version();
    }
    s.used = true;
    return &s;
}

// The source row the renderer's stretch takes for each row of `to` rows from `from`: asked
// of the renderer itself, with a one-pixel-wide picture of row numbers.
const std::vector<int>& Painter::rowsPicked(int from, int to)
{
    if (from == rowsPickedFrom_ && to == rowsPickedTo_) return rowsPicked_;
    std::vector<std::uint32_t> numbers(static_cast<std::size_t>(from)), picked(static_cast<std::size_t>(to));
    for (int k = 0; k < from; ++k) numbers[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(k);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(numbers.data(), 1, from, 32, 4, pixelFormat);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(picked.data(), 1, to, 32, 4, pixelFormat);
    const bool ok = a && b && SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_NONE) == 0 && SDL_BlitScaled(a, nullptr, b, nullptr) == 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    rowsPicked_.clear();
    if (ok) rowsPicked_.assign(picked.begin(), picked.end());
    rowsPickedFrom_ = ok ? from : 0;
    rowsPickedTo_ = ok ? to : 0;
    return rowsPicked_;
}

// A picture drawn plain whose pixels are opaque or clear: the renderer's blend leaves the
// screen under a clear pixel and, unfaded, puts the tinted pixel itself for an opaque one, so
// only the opaque runs are written. False when a row drawn holds a half-transparent pixel.
bool Painter::copyRows(const std::shared_ptr<Texture>& picture, const SDL_Rect& source, const SDL_Rect& onScreen,
                       ColourBytes tint, int alpha)
{
    const Strip* s = strip(picture, {picture.get(), source.x, source.w, onScreen.w, tint});
    if (!s || source.y < 0 || source.h <= 0 || source.y + source.h > picture->height()) return false;
    const auto first = static_cast<std::size_t>(source.y), last = static_cast<std::size_t>(source.y + source.h);
    if (s->halfClearBefore[last] != s->halfClearBefore[first]) return false;
    const std::vector<int>& rows = rowsPicked(source.h, onScreen.h);
    if (static_cast<int>(rows.size()) != onScreen.h) return false;
    const std::optional<SDL_Rect> r = onSurface(renderer_, *pixels_, onScreen);
    if (!r) return true;
    SDL_RenderFlush(renderer_);
    auto* surfaceRows = static_cast<std::uint8_t*>(pixels_->pixels);
    // Faded, an opaque pixel is blended as the renderer blends it: weighted by the alpha, then
    // the screen's (255 - alpha) / 255 added, integers cut toward zero.
    std::array<std::uint8_t, 256> weighted{}, kept{};
    for (int v = 0; v < 256; ++v) {
        weighted[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v * alpha / 255);
        kept[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((255 - alpha) * v / 255);
    }
    auto put = [&](const Rgba8* from, const Rgba8* end, Rgba8* to) {
        if (alpha == 255) return static_cast<void>(std::copy(from, end, to));
        for (; from != end; ++from, ++to)
            *to = {static_cast<std::uint8_t>(weighted[from->r] + kept[to->r]), static_cast<std::uint8_t>(weighted[from->g] + kept[to->g]),
                   static_cast<std::uint8_t>(weighted[from->b] + kept[to->b]), static_cast<std::uint8_t>(alpha + kept[to->a])};
    };
    const int left = r->x - onScreen.x, right = left + r->w;
    for (int y = r->y; y < r->y + r->h; ++y) {
        const auto from = static_cast<std::size_t>(source.y + rows[static_cast<std::size_t>(y - onScreen.y)]);
        const Rgba8* line = s->pixels.data() + from * static_cast<std::size_t>(onScreen.w);
        Rgba8* out = reinterpret_cast<Rgba8*>(surfaceRows + static_cast<std::ptrdiff_t>(y) * pixels_->pitch) + onScreen.x;
        for (std::size_t k = s->firstSpan[from]; k < s->firstSpan[from + 1]; ++k) {
            const int x0 = std::max(s->spans[k].x0, left), x1 = std::min(s->spans[k].x1, right);
            if (x0 < x1) put(line + x0, line + x1, out + x0);
        }
    }
    return true;
}

void Painter::copy(const std::shared_ptr<Texture>& picture, SDL_Texture* texture, Rect source, const Quad& quad,
                   float v0, float v1, float sourceV0, Color color)
{
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &textureHeight);
    const float rows = (v1 - v0) * source.height;
    SDL_Rect src{static_cast<int>(std::lround(source.x)),
                 static_cast<int>(std::lround(textureHeight - (source.y + sourceV0 + rows))),
                 static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(rows))};

    const float targetHeight = static_cast<float>(height());
    SDL_FRect dst = placed(quad, v0, v1, targetHeight);
    SDL_FPoint center{quad.pivot.x - dst.x, (targetHeight - quad.pivot.y) - dst.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = quad.rotation == 0 && flip == 0;
    const Uint8 alpha = byteOf(color.a);

    // The renderer places and sizes a picture in whole pixels, cut toward zero.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    const Scaled* scaled = nullptr;
    if (softwarePaths_ && plain && picture->filterMode == FilterMode::Point && (w != src.w || h != src.h) && w > 0 &&
        h > 0 && static_cast<long>(w) * h <= maxPrescaledPixels)
        scaled = prescaled(picture, {picture.get(), src.x, src.y, src.w, src.h, w, h});
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (softwarePaths_ && pixels_ && plain && picture->filterMode == FilterMode::Point && w > 0 && h > 0 &&
        color.r <= 1 && color.g <= 1 && color.b <= 1 &&
        static_cast<long>(w) * picture->height() <= maxPrescaledPixels &&
        copyRows(picture, src, {x, y, w, h}, {byteOf(color.r), byteOf(color.g), byteOf(color.b)}, alpha))
        return;

    auto pass = [&](float r, float g, float b, SDL_BlendMode mode) {
        SDL_Texture* t = scaled ? scaled->texture : texture;
        const Uint8 rb = byteOf(r), gb = byteOf(g), bb = byteOf(b);
        SDL_SetTextureColorMod(t, rb, gb, bb);
        SDL_SetTextureAlphaMod(t, alpha);
        if (!scaled) {
            SDL_SetTextureBlendMode(t, mode);
            if (plain) SDL_RenderCopyF(renderer_, t, &src, &dst);
            else SDL_RenderCopyExF(renderer_, t, &src, &dst, -quad.rotation, &center, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        // Band by band, unscaled; an opaque band under a plain colour is a copy.
        const bool copies = mode == SDL_BLENDMODE_BLEND && alpha == 255 && rb == 255 && gb == 255 && bb == 255;
        for (const Band& band : scaled->bands) {
            SDL_SetTextureBlendMode(t, copies && band.opaque ? SDL_BLENDMODE_NONE : mode);
            const SDL_Rect from{band.x, band.y, band.w, band.h}, to{x + band.x, y + band.y, band.w, band.h};
            SDL_RenderCopy(renderer_, t, &from, &to);
        }
    };
    pass(color.r, color.g, color.b, SDL_BLENDMODE_BLEND);
    float r = color.r - 1, g = color.g - 1, b = color.b - 1;
    for (int i = 0; i < maxBrightPasses && (r > 0 || g > 0 || b > 0); ++i, r -= 1, g -= 1, b -= 1) {
        pass(r, g, b, SDL_BLENDMODE_ADD);
    }
}

void Painter::fill(const Quad& quad, Color color)
{
    // A plain fill on the surface is blended here, by the renderer's own rule: its blend of a
    // tinted picture goes pixel by pixel through integer divisions.
    const bool plain = color.r <= 1 && color.g <= 1 && color.b <= 1 && quad.rotation == 0;
    if (!pixels_ || !softwarePaths_ || !rasterising_ || !plain || color.a <= 0)
        return draw(white_, {0, 0, 1, 1}, quad, color);
    const SDL_FRect at = placed(quad, 0, 1, static_cast<float>(height()));
    const std::optional<SDL_Rect> r = onSurface(
        renderer_, *pixels_, {static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w), static_cast<int>(at.h)});
    if (!r) return;
    SDL_RenderFlush(renderer_);
    const int alpha = byteOf(color.a);
    auto channel = [alpha](float c) {
        const int byte = byteOf(c);
        return blendTable(alpha < 255 ? byte * alpha / 255 : byte, alpha);
    };
    const auto red = channel(color.r), green = channel(color.g), blue = channel(color.b);
    const auto cover = blendTable(alpha, alpha);
    forEachRow(*pixels_, *r, [&](Rgba8* row) {
        for (Rgba8* p = row; p != row + r->w; ++p) *p = {red[p->r], green[p->g], blue[p->b], cover[p->a]};
    });
}

Texture Painter::read(Rect area)
{
    Texture pixels(0, 0);
    read(area, pixels);
    return pixels;
}

void Painter::read(Rect area, Texture& into)
{
    SDL_Rect r = pixelRect(area, height());
    if (into.width() != r.w || into.height() != r.h) into = Texture(r.w, r.h);
    if (into.width() > 0 && into.height() > 0)
        SDL_RenderReadPixels(renderer_, &r, pixelFormat, into.data(), into.width() * 4);
}

void Painter::write(Rect area, const Texture& pixels)
{
    if (!rasterising_ || pixels.width() == 0 || pixels.height() == 0) return;
    SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat, SDL_TEXTUREACCESS_STATIC, pixels.width(),
                                       pixels.height());
    if (!t) return;
    SDL_UpdateTexture(t, nullptr, pixels.data(), pixels.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect r = pixelRect(area, height());
    SDL_RenderCopy(renderer_, t, nullptr, &r);
    SDL_DestroyTexture(t);
}

void Painter::edit(Rect area, const std::function<void(PixelRows)>& change)
{
    if (!rasterising_) return;
    const SDL_Rect wanted = pixelRect(area, height());
    const std::optional<SDL_Rect> inside = pixels_ && softwarePaths_ ? onSurface(renderer_, *pixels_, wanted) : std::nullopt;
    if (inside && SDL_RectEquals(&*inside, &wanted)) {
        SDL_RenderFlush(renderer_);
        auto* top = reinterpret_cast<Rgba8*>(static_cast<std::uint8_t*>(pixels_->pixels) +
                                             static_cast<std::ptrdiff_t>(wanted.y) * pixels_->pitch) + wanted.x;
        change({top, wanted.w, wanted.h, pixels_->pitch / static_cast<std::ptrdiff_t>(sizeof(Rgba8))});
        return;
    }
    Texture image = read(area);
    change(image.rows());
    write(area, image);
}

namespace {
// A picture the renderer draws into, of the target's size, sampled by the nearest pixel.
bool ensureTargetTexture(SDL_Renderer* renderer, SDL_Texture*& texture, int w, int h)
{
    int tw = 0, th = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}
} // namespace

bool Painter::beginLayer()
{
    if (layered_ || !rasterising_ || softwarePaths_ || pixels_ || !SDL_RenderTargetSupported(renderer_)) return false;
    if (!ensureTargetTexture(renderer_, layer_, width(), height())) return false;
    SDL_Rect clipped{};
    const bool clipping = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clipped);
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
    // each target has its own clip
    SDL_RenderSetClipRect(renderer_, clipping ? &clipped : nullptr);
    layered_ = true;
    return true;
}

void Painter::endLayerAsCells(Rect area, int columns, int rows)
{
    if (!layered_) return;
    layered_ = false;
    const SDL_Rect r = pixelRect(area, height());
    columns = std::clamp(columns, 1, std::max(r.w, 1));
    rows = std::clamp(rows, 1, std::max(r.h, 1));
    SDL_Texture* from = layer_;
    SDL_Rect part = r;
    if ((columns != r.w || rows != r.h) && ensureTargetTexture(renderer_, cells_, width(), height()) &&
        SDL_SetRenderTarget(renderer_, cells_) == 0) {
        // one pixel a cell, sampled at its centre, then drawn back as large as the area
        part = {0, 0, columns, rows};
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_, &r, &part);
        from = cells_;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_RenderCopy(renderer_, from, &part, &r);
}

void Painter::sweep()
{
    // A frame not drawn uses no picture: the kept ones wait for the next drawn frame.
    if (rasterising_) {
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            Scaled& s = it->second;
            const bool keep = s.used && !s.source.expired();
            s.used = false;
            if (keep) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(s.texture);
            it = scaled_.erase(it);
        }
    }
    if (rasterising_) {
        for (auto it = strips_.begin(); it != strips_.end();) {
            const bool keep = it->second.used && !it->second.source.expired();
            it->second.used = false;
            it = keep ? std::next(it) : strips_.erase(it);
        }
    }
    std::erase_if(uploads_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace host
