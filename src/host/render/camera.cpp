/*
 * Maps a camera's share of the screen to pixels and its orthographic size to a world rectangle,
 * and draws the renderers that fall inside. Enabled cameras sit in a registry, which the lookups
 * by tag and by depth read. Everything is worked out afresh from the current screen size, so a
 * resize needs no notice here.
 */
#include "host/render/camera.hpp"

#include <algorithm>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/render/light.hpp"
#include "host/render/painter.hpp"
#include "host/render/post.hpp"
#include "host/render/registry.hpp"
#include "host/render/renderer.hpp"
#include "host/render/view.hpp"

namespace host {

namespace {
Rect screenRect() { return {0, 0, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())}; }
} // namespace

Camera* Camera::main()
{
    // The first match in registry order wins; without a tagged camera the result is null.
    for (Camera* c : Registry<Camera>::of(world())) {
        if (c->gameObject().compareTag(mainTag)) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::all(const World& world)
{
    std::vector<Camera*> cameras = Registry<Camera>::of(world);
    // Stable, so cameras of equal depth keep their registry order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Rect Camera::pixelRect() const
{
    const Rect screen = screenRect();
    // Edges are clamped, not the size: x -0.25 with width 0.75 runs from 0 to 0.5, which is 400
    // pixels of an 800 pixel screen. A viewport wholly outside comes out empty, and render skips
    // it.
    const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), x1 = std::clamp(viewport.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(viewport.y, 0.0f, 1.0f), y1 = std::clamp(viewport.yMax(), 0.0f, 1.0f);
    return {x0 * screen.width, y0 * screen.height, (x1 - x0) * screen.width, (y1 - y0) * screen.height};
}

float Camera::aspect() const
{
    const Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1;
}

Rect Camera::view() const
{
    const Vec2 at = transform().position().xy();
    // Size 5 in an 800 x 400 viewport sees 10 units high and 20 wide.
    const float h = 2 * orthographicSize, w = h * aspect();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

Vec2 Camera::worldToScreenPoint(Vec3 p) const { return View{view(), pixelRect()}.toPixels(p.xy()); }

Vec3 Camera::screenToWorldPoint(Vec2 s) const
{
    const Rect v = view(), px = pixelRect();
    // One scale serves both axes because view() takes its width from the pixel aspect. With 10
    // units over 500 pixels k is 0.02, so 250 pixels from the edge is 5 units.
    const float k = px.height > 0 ? v.height / px.height : 0;
    return {v.x + (s.x - px.x) * k, v.y + (s.y - px.y) * k, transform().position().z};
}

void Camera::render(Painter& painter) const
{
    const Rect px = pixelRect();
    if (px.width <= 0 || px.height <= 0) return;
    // Set before the clear, so neighbouring viewports keep their picture; it is lifted again at
    // the end for whatever draws next.
    painter.clip(px);
    const auto* post = gameObject().getComponent<PostProcess>();
    if (post && !post->isActiveAndEnabled()) post = nullptr;
    // a layer starts from nothing: only a camera that clears its picture may draw in one
    if (post && clearFlags == CameraClear::SolidColor) post->prepare(painter);
    if (clearFlags == CameraClear::SolidColor) painter.clear(backgroundColor, px);

    const View v{view(), px, Light::sceneColor(gameObject().world()), Time::time()};
    struct Entry {
        Renderer* renderer;
        float z;
    };
    std::vector<Entry> seen;
    for (Renderer* r : Renderer::all(gameObject().world())) {
        if (!draws(r->gameObject().layer()) || !r->drawnBy(*this)) continue;
        // A renderer that gives no bounds is not drawn.
        if (auto b = r->bounds(); b && b->overlaps(v.world)) seen.push_back({r, r->transform().position().z});
    }
    // Lower sorting orders first; within one, the farther (larger z) first.
    std::stable_sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // At equal order z 5 is drawn before z 2, so the nearer one lands on top. Full ties keep
        // the order of the renderer list.
        return a.z > b.z;
    });
    for (const Entry& e : seen) e.renderer->draw(painter, v);

    if (post) post->apply(painter, px);
    painter.clip(std::nullopt);
}

void Camera::onEnable() { Registry<Camera>::add(*this); }

void Camera::onDisable() { Registry<Camera>::remove(*this); }

} // namespace host
