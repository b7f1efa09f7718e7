/*
 * Turns a graphic's rectangle, colour and scroll into one painter call, or none for a raw image
 * without a texture.
 */
#include "host/ui/image.hpp"

#include <cmath>

namespace host {

void Image::draw(Painter& painter, float alpha) const
{
    if (sprite) painter.draw(sprite.texture, sprite.rect, quad(), drawColor(color, alpha), scroll());
    else painter.fill(quad(), drawColor(color, alpha));
}

bool Image::showsNothing() const
{
    if (Graphic::showsNothing()) return true;
    return sprite && sprite.texture->wrapMode != WrapMode::Repeat && std::abs(scroll()) >= 1;
}

void RawImage::draw(Painter& painter, float alpha) const
{
    if (!texture) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Fractions become texels: an x of 0.5 on a texture 256 wide gives 128.
    painter.draw(texture, {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h}, quad(), drawColor(color, alpha),
                 scroll());
}

} // namespace host
