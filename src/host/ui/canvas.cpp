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

float Canvas::scaleFactor() const
{
    const float w = static_cast<float>(Input::screenWidth()) / referenceResolution.x;
    const float h = static_cast<float>(Input::screenHeight()) / referenceResolution.y;
    if (!(w > 0) || !(h > 0)) return 1;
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
    const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    RectTransform& root = rectOf(gameObject());
    root.setSizeDelta({w / s, h / s});
    transform().setLocalScale({s, s, 1});
    transform().setLocalPosition({w * root.pivot().x, h * root.pivot().y, 0});
}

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
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Canvas::Drawn> Canvas::drawList() const
{
    std::vector<Drawn> out;
    collect(gameObject(), 1, true, out);
    return out;
}

void Canvas::awake() { fit(); }

void Canvas::onEnable() { Registry<Canvas>::add(*this); }

void Canvas::onDisable() { Registry<Canvas>::remove(*this); }

} // namespace host
