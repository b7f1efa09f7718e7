#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/render/rect.hpp"
#include "host/render/texture.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace host {

// A colour as the renderer applies it, one byte a channel.
struct ColourBytes {
    std::uint8_t r, g, b;
    bool operator==(const ColourBytes&) const = default;
};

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
    // `pixels`: the surface a software renderer draws on, when the painter may write it itself.
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const;
    int height() const;

    // Off: every call still does its bookkeeping but no pixel is touched (a frame nobody
    // will see). Textures changed meanwhile are uploaded when drawing is on again.
    void setRasterising(bool on) { rasterising_ = on; }
    bool rasterising() const { return rasterising_; }
    // The painter's own paths for a software renderer, on by default there. A software
    // renderer blits a picture of the right size much faster than it scales one: pixel-art
    // pictures are scaled once to their size on screen and kept while drawn every frame,
    // sampled as the renderer samples them. The renderer blends a picture it scales with
    // another rounding: a half-transparent pixel may land a level or two apart (none where the
    // picture reaches past the screen's edge, or is opaque). Clears and plain fills on an
    // offscreen surface are written into it directly, with the renderer's own pixels; so are
    // pictures of only opaque and clear pixels, from a copy kept scaled across and tinted, in
    // the rows the renderer's stretch picks and by its blend's integer rule.
    void setSoftwarePaths(bool on) { softwarePaths_ = on; }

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
    // The same into `into`, whose pixels are reused when it is already of the area's size.
    void read(Rect area, Texture& into);
    void write(Rect area, const Texture& pixels);
    // Hands the pixels of the area to `change`: on an offscreen surface the surface's own rows,
    // changed in place; elsewhere a copy read back and written again.
    void edit(Rect area, const std::function<void(PixelRows)>& change);

    // Cells drawn by the GPU, no pixel read back: what is drawn from beginLayer() on goes into a
    // picture of the target's size, which endLayerAsCells() puts on the target as `columns` x
    // `rows` cells over the area, each the colour of the picture near the cell's centre. False
    // (and nothing changes) where the renderer has no such pictures, or where the painter edits
    // its surface's own pixels (an offscreen run): edit() is the way there.
    bool beginLayer();
    bool inLayer() const { return layered_; }
    void endLayerAsCells(Rect area, int columns, int rows);

    // Forgets the copies of textures that no longer exist.
    void sweep();

private:
    struct Upload {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    // One picture scaled to one size, kept while it is drawn.
    struct ScaledKey {
        const Texture* texture;
        int x, y, w, h, width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    // Rows of a scaled picture with something to draw: opaque ones are copied, not blended.
    struct Band {
        int x, y, w, h;
        bool opaque;
    };
    struct Scaled {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        bool used = false;
        std::vector<Band> bands;
    };
    // A picture scaled across to one width over all its rows and tinted, kept while drawn:
    // the opaque runs of the rows a draw needs are copied from it straight into the surface.
    struct StripKey {
        const Texture* texture;
        int x, w, width;
        ColourBytes tint;
        bool operator==(const StripKey&) const = default;
    };
    struct StripHash {
        std::size_t operator()(const StripKey& k) const;
    };
    // Columns x0 to x1 (past the last) of one row, all opaque.
    struct Span {
        int x0, x1;
    };
    struct Strip {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        bool used = false;
        std::vector<Rgba8> pixels;
        std::vector<Span> spans;
        std::vector<std::size_t> firstSpan; // of each row, and past the last row
        std::vector<int> halfClearBefore;   // rows above each row with a half-transparent pixel
    };
    static std::vector<Band> bandsOf(const Rgba8* pixels, int width, int height, int pitch);
    const Strip* strip(const std::shared_ptr<Texture>& texture, const StripKey& key);
    bool copyRows(const std::shared_ptr<Texture>& picture, const SDL_Rect& source, const SDL_Rect& onScreen,
                  ColourBytes tint, int alpha);
    const std::vector<int>& rowsPicked(int from, int to);
    SDL_Texture* upload(const std::shared_ptr<Texture>& texture);
    const Scaled* prescaled(const std::shared_ptr<Texture>& texture, const ScaledKey& key);
    void copy(const std::shared_ptr<Texture>& picture, SDL_Texture* texture, Rect source, const Quad& quad, float v0,
              float v1, float sourceV0, Color color);

    void fillPixels(Color color, std::optional<Rect> area);

    SDL_Renderer* renderer_;
    // beginLayer()'s picture, and the cells made of it (both of the target's size)
    SDL_Texture* layer_ = nullptr;
    SDL_Texture* cells_ = nullptr;
    bool layered_ = false;
    SDL_Surface* pixels_;
    std::unordered_map<const Texture*, Upload> uploads_;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    std::unordered_map<StripKey, Strip, StripHash> strips_;
    std::vector<int> rowsPicked_;
    int rowsPickedFrom_ = 0, rowsPickedTo_ = 0;
    std::shared_ptr<Texture> white_;
    std::shared_ptr<Texture> scratch_;
    bool rasterising_ = true;
    bool softwarePaths_ = false;
};

} // namespace host
