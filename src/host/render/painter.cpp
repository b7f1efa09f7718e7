#include "host/render/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/log.hpp"
#include "host/render/sdl_format.hpp"

namespace host {

namespace {

// Brightness beyond 1 is added back one full pass at a time; more than this is white anyway.
constexpr int maxBrightPasses = 8;

Uint8 byteOf(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect pixelRect(Rect area, int targetHeight)
{
    const int x0 = static_cast<int>(std::lround(area.x)), x1 = static_cast<int>(std::lround(area.xMax()));
    const int y0 = static_cast<int>(std::lround(area.y)), y1 = static_cast<int>(std::lround(area.yMax()));
    return {x0, targetHeight - y1, x1 - x0, y1 - y0};
}

} // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), white_(std::make_shared<Texture>(1, 1))
{
    white_->at(0, 0) = {255, 255, 255, 255};
}

Painter::~Painter()
{
    for (auto& [key, u] : uploads_) SDL_DestroyTexture(u.texture);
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
    if (!area) {
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_Rect r = pixelRect(*area, height());
    SDL_RenderFillRect(renderer_, &r);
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
        copy(t, source, quad, 0, 1, 0, color);
    } else if (texture->wrapMode == WrapMode::Repeat) {
        const float k = shift - rows * std::floor(shift / rows); // in [0, rows)
        copy(t, source, quad, 0, 1 - k / rows, k, color);
        if (k > 0) copy(t, source, quad, 1 - k / rows, 1, 0, color);
    } else {
        const float v0 = std::max(0.0f, -shift / rows), v1 = std::min(1.0f, 1 - shift / rows);
        if (v1 > v0) copy(t, source, quad, v0, v1, v0 * rows + shift, color);
    }
}

void Painter::copy(SDL_Texture* texture, Rect source, const Quad& quad, float v0, float v1, float sourceV0, Color color)
{
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &textureHeight);
    const float rows = (v1 - v0) * source.height;
    SDL_Rect src{static_cast<int>(std::lround(source.x)),
                 static_cast<int>(std::lround(textureHeight - (source.y + sourceV0 + rows))),
                 static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(rows))};

    const float px = quad.flipX ? 1 - quad.pivotFraction.x : quad.pivotFraction.x;
    const float py = quad.flipY ? 1 - quad.pivotFraction.y : quad.pivotFraction.y;
    const float left = quad.pivot.x - px * quad.size.x, bottom = quad.pivot.y - py * quad.size.y;
    const float qa = quad.flipY ? 1 - v1 : v0, qb = quad.flipY ? 1 - v0 : v1;
    const float targetHeight = static_cast<float>(height());
    SDL_FRect dst{left, targetHeight - (bottom + qb * quad.size.y), quad.size.x, (qb - qa) * quad.size.y};
    SDL_FPoint center{quad.pivot.x - left, (targetHeight - quad.pivot.y) - dst.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool plain = quad.rotation == 0 && flip == 0;

    auto pass = [&](float r, float g, float b, SDL_BlendMode mode) {
        SDL_SetTextureColorMod(texture, byteOf(r), byteOf(g), byteOf(b));
        SDL_SetTextureAlphaMod(texture, byteOf(color.a));
        SDL_SetTextureBlendMode(texture, mode);
        if (plain) SDL_RenderCopyF(renderer_, texture, &src, &dst);
        else SDL_RenderCopyExF(renderer_, texture, &src, &dst, -quad.rotation, &center, static_cast<SDL_RendererFlip>(flip));
    };
    pass(color.r, color.g, color.b, SDL_BLENDMODE_BLEND);
    float r = color.r - 1, g = color.g - 1, b = color.b - 1;
    for (int i = 0; i < maxBrightPasses && (r > 0 || g > 0 || b > 0); ++i, r -= 1, g -= 1, b -= 1) {
        pass(r, g, b, SDL_BLENDMODE_ADD);
    }
}

void Painter::fill(const Quad& quad, Color color) { draw(white_, {0, 0, 1, 1}, quad, color); }

Texture Painter::read(Rect area)
{
    SDL_Rect r = pixelRect(area, height());
    Texture pixels(r.w, r.h);
    if (pixels.width() > 0 && pixels.height() > 0)
        SDL_RenderReadPixels(renderer_, &r, pixelFormat, pixels.data(), pixels.width() * 4);
    return pixels;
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

void Painter::sweep()
{
    std::erase_if(uploads_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace host
