/*
 * Finds what lies under a screen point and routes a press and its release to one button. Both go
 * through the same ray cast, which lays each canvas out first so that hits are tested against
 * current rectangles.
 */
#include "host/ui/events.hpp"

#include <algorithm>

#include "host/input/input.hpp"
#include "host/render/registry.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/graphic.hpp"

namespace host {

std::vector<Graphic*> raycastAll(const World& world, Vec2 point)
{
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::all(world)) {
        canvas->layout();
        for (const Canvas::Drawn& d : canvas->drawList()) {
            if (d.reachable && d.graphic->contains(point)) hits.push_back(d.graphic);
        }
    }
    // Canvases and their graphics were gathered in drawing order, so reversing puts the topmost
    // first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Button* buttonUnder(const World& world, Vec2 point)
{
    const auto hits = raycastAll(world, point);
    if (hits.empty()) return nullptr;
    for (const GameObject* o = &hits.front()->gameObject(); o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
    }
    return nullptr;
}

void EventSystem::update()
{
    const World& world = gameObject().world();
    if (Registry<EventSystem>::of(world).front() != this) return;
    if (Input::pointerDown()) {
        pressed_ = buttonUnder(world, Input::pointerPosition());
        if (pressed_) pressed_->pointerDown();
    }
    if (Input::pointerUp() && pressed_) {
        Button* b = pressed_.get();
        // Forgotten before the call, so handlers run by the release find no press still held here.
        pressed_ = nullptr;
        b->pointerUp(buttonUnder(world, Input::pointerPosition()) == b);
    }
}

void EventSystem::onEnable() { Registry<EventSystem>::add(*this); }

void EventSystem::onDisable()
{
    Registry<EventSystem>::remove(*this);
    pressed_ = nullptr;
}

} // namespace host
