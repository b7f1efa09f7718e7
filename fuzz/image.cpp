// Sprite and background images: any bytes given to the PNG decoder the renderer loads through.
#include <cstdlib>
#include <span>

#include "fuzz.hpp"
#include "host/render/texture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    const auto texture = host::decodePng(std::as_bytes(std::span(data, size)), "Sprites/fuzz.png");
    if (texture && (texture->width() > host::Texture::maxSize || texture->height() > host::Texture::maxSize)) std::abort();
    return 0;
}
