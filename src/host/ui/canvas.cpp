/*
 * Turns a tree of interface objects into placed rectangles and an ordered list of graphics.
 * Painting first fits the root to its screen area, then places the descendants from parent to
 * child, and finally draws the collected list. Enabled canvases sit in a registry, from which the
 * roots are picked and sorted.
 */
#include "host/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/render/registry.hpp"
#include "host/ui/graphic.hpp"
#include "host/ui/grid.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"

namespace host {

namespace {

void layoutBelow(GameObject& o)
{
    if (auto* grid = o.getComponent<GridLayout>(); grid && grid->isActiveAndEnabled()) grid->arrange();
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        if (auto* r = c.getComponent<RectTransform>()) r->layout();
        layoutBelow(c);
    }
}

// A parent's graphics precede its children's, so children are painted over it. Group alphas
// multiply down the tree: 0.5 inside 0.5 gives 0.25. One enabled group that does not block
// raycasts makes everything from its object down unreachable.
void collect(GameObject& o, float alpha, bool reachable, std::vector<Canvas::Drawn>& out)
{
    if (!o.activeInHierarchy()) return;
    for (const CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        alpha *= g->alpha;
        reachable = reachable && g->blocksRaycasts;
    }
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back({g, alpha, reachable && g->raycastTarget});
    }
    for (Transform* child : o.transform().children()) collect(child->gameObject(), alpha, reachable, out);
}

} // namespace

Rect Canvas::screenArea() const
{
    if (const Camera* camera = worldCamera.get()) return camera->pixelRect();
    return {0, 0, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

float Canvas::scaleFactor() const
{
    const Rect area = screenArea();
    const float w = area.width / referenceResolution.x, h = area.height / referenceResolution.y;
    // An empty area gives 1, which keeps zero out of the logarithms and out of the divisions in
    // `fit`.
    if (!(w > 0) || !(h > 0)) return 1;
    // Blending logarithms gives a geometric mean: ratios 1 and 4 at a match of 0.5 give 2, not
    // 2.5.
    return std::exp2(lerp(std::log2(w), std::log2(h), clamp01(matchWidthOrHeight)));
}

void Canvas::layout()
{
    fit();
    layoutBelow(gameObject());
}

void Canvas::fit()
{
    const float s = scaleFactor();
    const Rect area = screenArea();
    RectTransform& root = rectOf(gameObject());
    root.setSizeDelta({area.width / s, area.height / s});
    transform().setLocalScale({s, s, 1});
    // The pivot offset keeps the root's lower-left corner on the area's: pivot 0.5 and width 1000
    // put x at area.x + 500.
    transform().setLocalPosition({area.x + area.width * root.pivot().x, area.y + area.height * root.pivot().y, 0});
}

void Canvas::paint(Painter& painter)
{
    layout();
    for (const Drawn& d : drawList()) d.graphic->draw(painter, d.alpha);
}

std::optional<Rect> Canvas::bounds() const
{
    const Camera* camera = worldCamera.get();
    if (!camera) return std::nullopt;
    return camera->view();
}

void Canvas::draw(Painter& painter, const View&) { paint(painter); }

Canvas* Canvas::of(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::all(const World& world)
{
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry<Canvas>::of(world)) {
        const GameObject* parent = c->gameObject().parent();
        if (!parent || !of(*parent)) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        // True when only `b` is an overlay, so camera canvases come first; equal sorting orders
        // keep their registry order, as the sort is stable.
        if (a->overlay() != b->overlay()) return b->overlay();
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

std::vector<Canvas::Drawn> Canvas::drawList() const
{
    std::vector<Drawn> out;
    collect(gameObject(), 1, true, out);
    return out;
}

void Canvas::awake() { fit(); }

void Canvas::onEnable()
{
    Renderer::onEnable();
    Registry<Canvas>::add(*this);
}

void Canvas::onDisable()
{
    Renderer::onDisable();
    Registry<Canvas>::remove(*this);
}

} // namespace host
