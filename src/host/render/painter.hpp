#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "host/render/rect.hpp"
#include "host/render/texture.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {

// Where a picture lands on the target, in pixels from the target's lower-left corner.
struct Quad {
    Vec2 pivot;                    // the point the quad is placed by and turns about
    Vec2 size;                     // before turning
    Vec2 pivotFraction{0.5f, 0.5f}; // where the pivot sits in the quad, from its lower-left corner
    float rotation = 0;            // degrees, counter-clockwise
    bool flipX = false, flipY = false; // mirrored about the pivot
};

// Draws on one SDL renderer, window or offscreen alike. Textures are uploaded on first use
// and again after each apply(); the copies go when their texture does.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const;
    int height() const;

    // Off: every call still does its bookkeeping but no pixel is touched (a frame nobody
    // will see). Textures changed meanwhile are uploaded when drawing is on again.
    void setRasterising(bool on) { rasterising_ = on; }
    bool rasterising() const { return rasterising_; }

    // Replaces the pixels of the area (the whole target when none is given).
    void clear(Color color, std::optional<Rect> area = std::nullopt);
    // Later drawing stays inside the area, or anywhere when none is given.
    void clip(std::optional<Rect> area);

    // Colour channels above 1 brighten the picture with additive passes. `scroll` is added to
    // the vertical texture coordinate: the picture moves down inside its quad by that many of
    // its heights, and the texture's wrap mode says what fills the gap.
    void draw(const std::shared_ptr<Texture>& texture, Rect source, const Quad& quad, Color color, float scroll = 0);
    void fill(const Quad& quad, Color color);

    Texture read(Rect area);
    void write(Rect area, const Texture& pixels);

    // Forgets the copies of textures that no longer exist.
    void sweep();

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Texture* upload(const std::shared_ptr<Texture>& texture);
    void copy(SDL_Texture* texture, Rect source, const Quad& quad, float v0, float v1, float sourceV0, Color color);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> scratch_;
    bool rasterising_ = true;
};

} // namespace host
