#pragma once
#include <vector>

#include "host/core/object.hpp"
#include "host/render/camera.hpp"
#include "host/render/renderer.hpp"

namespace host {

class Graphic;

// An interface root. Its rectangle covers the screen (or, given a camera, that camera's
// viewport) at a scale that fits the reference resolution to it; its world space is the
// screen's pixels from the lower-left. Without a camera it is drawn over everything after
// the cameras; with one, that camera draws it among its renderers by sorting order, so an
// interface can sit behind the level.
class Canvas : public Renderer {
public:
    Vec2 referenceResolution{1440, 2560};
    // 0 follows the screen's width, 1 its height, between them a blend of both.
    float matchWidthOrHeight = 0;
    Ref<Camera> worldCamera;

    // The pixels it covers.
    Rect screenArea() const;
    float scaleFactor() const;
    // Sizes the root to its area and re-places every rectangle below it.
    void layout();
    // Sizes the root only: done at once on creation, so that start calls see real sizes.
    void fit();
    // Draws every graphic below it.
    void paint(Painter& painter);
    bool overlay() const { return !worldCamera; }

    // The canvas an object is drawn by: its own or its nearest ancestor's.
    static Canvas* of(const GameObject& object);
    // Root canvases of the world: those drawn by cameras, then the overlays, each group in
    // sorting order.
    static std::vector<Canvas*> all(const World& world);

    // Each graphic the canvas draws, in drawing order, with the alpha of its groups and
    // whether the pointer can reach it.
    struct Drawn {
        Graphic* graphic;
        float alpha;
        bool reachable;
    };
    std::vector<Drawn> drawList() const;

    std::optional<Rect> bounds() const override;
    bool drawnBy(const Camera& camera) const override { return worldCamera.get() == &camera; }
    void draw(Painter& painter, const View& view) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace host
