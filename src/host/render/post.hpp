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

    // Before the camera draws, when it clears its picture first: on a GPU the picture is then
    // drawn into a layer of its own, and apply() makes the cells of it there (no pixel is read
    // back). Elsewhere apply() changes the finished picture's pixels.
    void prepare(Painter& painter) const;
    void apply(Painter& painter, Rect pixels) const;
};

// Each cell takes the colour at its centre, in place.
void pixelate(PixelRows image, int columns, int rows);
void pixelate(Texture& image, int columns, int rows);

} // namespace host
