#pragma once
#include <filesystem>
#include <memory>

#include "host/render/painter.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace host {

// What a frame is drawn on: a window's renderer, or the SDL software renderer on a surface
// in memory when there is no display. The drawing code is the same for both.
class Target {
public:
    // Empty (logged) when SDL cannot make the surface or its renderer.
    static std::unique_ptr<Target> offscreen(int width, int height);
    // Takes ownership of the renderer, and of the surface it draws on if any.
    Target(SDL_Renderer* renderer, SDL_Surface* surface);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    Painter& painter() { return *painter_; }
    int width() const { return painter_->width(); }
    int height() const { return painter_->height(); }

    // The whole frame as drawn so far.
    Texture capture() { return painter_->read(whole()); }
    // The same into `into`, reusing its pixels (a video reads every frame).
    void capture(Texture& into) { painter_->read(whole(), into); }
    bool save(const std::filesystem::path& file);
    void present();

private:
    Rect whole() const { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::unique_ptr<Painter> painter_;
};

} // namespace host
