/*
 * Owns the SDL renderer, the optional memory surface under it and the painter that draws through
 * both. A frame is drawn with the painter, read back by capture or save if wanted, then ended by
 * present.
 */
#include "host/render/target.hpp"

#include <SDL.h>

#include <string>

#include "host/core/log.hpp"
#include "host/render/sdl_format.hpp"

namespace host {

std::unique_ptr<Target> Target::offscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        logError(std::string("offscreen target not made: ") + SDL_GetError());
        // The surface may exist although its renderer failed, so it is freed here; SDL accepts
        // null.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<Target>(renderer, surface);
}

Target::Target(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), painter_(std::make_unique<Painter>(renderer, surface))
{
}

Target::~Target()
{
    painter_.reset(); // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    // The surface goes last, since a software renderer draws on it.
    SDL_FreeSurface(surface_);
}

bool Target::save(const std::filesystem::path& file) { return savePng(capture(), file); }

void Target::present()
{
    SDL_RenderPresent(renderer_);
    painter_->sweep();
}

} // namespace host
