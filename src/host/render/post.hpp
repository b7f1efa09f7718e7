#pragma once
#include <memory>

#include "host/core/component.hpp"
#include "host/render/material.hpp"
#include "host/render/rect.hpp"
#include "host/render/texture.hpp"

namespace host {

class Painter;
class Texture;

// A pass over its camera's finished picture, through a material whose shader names the
// effect. "Pixelate" redraws the picture as "_Colonne" x "_Ligne" cells, each the colour
// of the picture at the cell's centre.
class PostProcess : public Component {
public:
    static constexpr const char* pixelateShader = "Pixelate";

    std::shared_ptr<Material> material;

    void apply(Painter& painter, Rect pixels) const;
};

// Each cell takes the colour at its centre, in place.
void pixelate(PixelRows image, int columns, int rows);
void pixelate(Texture& image, int columns, int rows);

} // namespace host
