#pragma once
#include <optional>
#include <vector>

#include "host/core/component.hpp"
#include "host/render/rect.hpp"

namespace host {

class Camera;
class Painter;
struct View;
class World;

// Anything the cameras draw in the world: sprites, particles, world-space text.
class Renderer : public Component {
public:
    int sortingOrder = 0; // higher is drawn later, over lower

    // Its bounds meet the view of a live camera that draws its layer.
    bool isVisible() const;
    // The world rectangle it covers; none when there is nothing to draw.
    virtual std::optional<Rect> bounds() const = 0;
    // Whether this camera draws it at all (a camera's own interface is drawn by it alone).
    virtual bool drawnBy(const Camera&) const { return true; }
    virtual void draw(Painter& painter, const View& view) = 0;

    static const std::vector<Renderer*>& all(const World& world);

    void onEnable() override;
    void onDisable() override;
};

} // namespace host
