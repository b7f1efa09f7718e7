#include "host/ui/events.hpp"

#include <algorithm>

#include "host/input/input.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/graphic.hpp"

namespace host {

namespace {

Button* buttonOver(const World& world, Vec2 point)
{
    const auto hits = raycastAll(world, point);
    if (hits.empty()) return nullptr;
    for (const GameObject* o = &hits.front()->gameObject(); o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
    }
    return nullptr;
}

} // namespace

std::vector<Graphic*> raycastAll(const World& world, Vec2 point)
{
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::all(world)) {
        canvas->layout();
        for (const Canvas::Drawn& d : canvas->drawList()) {
            if (d.reachable && d.graphic->contains(point)) hits.push_back(d.graphic);
        }
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void EventSystem::update()
{
    const World& world = gameObject().world();
    if (Input::pointerDown()) {
        pressed_ = buttonOver(world, Input::pointerPosition());
        if (pressed_) pressed_->pointerDown();
    }
    if (Input::pointerUp() && pressed_) {
        Button* b = pressed_.get();
        pressed_ = nullptr;
        b->pointerUp(buttonOver(world, Input::pointerPosition()) == b);
    }
}

} // namespace host
