#pragma once
#include <functional>
#include <vector>

#include "host/core/component.hpp"
#include "host/core/math.hpp"

namespace host {

class GameObject;
class Graphic;
class World;

// A screen-space interface root. Its rectangle covers the screen at a scale that fits the
// reference resolution to it; its world space is the screen's pixels from the lower-left.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1440, 2560};
    // 0 follows the screen's width, 1 its height, between them a blend of both.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0; // higher canvases are drawn later, over lower ones

    float scaleFactor() const;
    // Sizes the root to the screen and re-places every rectangle below it.
    void layout();
    // Sizes the root only: done at once on creation, so that start calls see real sizes.
    void fit();

    // The canvas an object is drawn by: its own or its nearest ancestor's.
    static Canvas* of(const GameObject& object);
    // Root canvases of the world, in drawing order.
    static std::vector<Canvas*> all(const World& world);

    // Each graphic the canvas draws, in drawing order, with the alpha of its groups and
    // whether the pointer can reach it.
    struct Drawn {
        Graphic* graphic;
        float alpha;
        bool reachable;
    };
    std::vector<Drawn> drawList() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace host
