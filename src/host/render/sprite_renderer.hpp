#pragma once
#include <memory>

#include "host/render/material.hpp"
#include "host/render/renderer.hpp"
#include "host/render/sprite.hpp"

namespace host {

// Draws a sprite at its object's placement, tinted by its colour and its material.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false; // mirrored about the sprite's pivot
    std::shared_ptr<Material> sharedMaterial;

    std::optional<Rect> bounds() const override;
    void draw(Painter& painter, const View& view) override;
};

// The colour a picture is drawn with: its own, its material's and, when lit, the light's.
Color tinted(Color own, const MaterialLook& look, Color light);

} // namespace host
