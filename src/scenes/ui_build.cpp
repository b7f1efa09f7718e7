/*
 * Builds the menu's objects from the header's inline helpers: each function creates a child under
 * the given parent, sets its rectangle and hands back the new object or component for further
 * setup. picture and button get their place from box, and label gets its covering rectangle from
 * stretched.
 */
#include "scenes/ui_build.hpp"

namespace scenes::ui {

host::GameObject& full(host::World& w, const std::string& name, host::GameObject& parent)
{
    host::GameObject& o = w.create(name, &parent);
    stretched(o);
    return o;
}

host::GameObject& box(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size)
{
    host::GameObject& o = w.create(name, &parent);
    // Both anchors are the same point at the parent's top edge, so the size delta is the real
    // size. With at = {0, -100} the centre lies 100 units below that edge.
    placed(o, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, size, at);
    return o;
}

host::Image& picture(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     const host::Sprite& sprite)
{
    host::GameObject& o = box(w, name, parent, at, size);
    auto& image = o.addComponent<host::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

host::Text& label(host::World& w, const std::string& name, host::GameObject& parent, int fontSize, host::TextAnchor align,
                  host::Color color)
{
    host::Text& t = text(w, name.c_str(), parent, fontSize, align, color);
    stretched(t.gameObject());
    return t;
}

host::CanvasGroup& group(host::GameObject& o) { return o.addComponent<host::CanvasGroup>(); }

host::Button& button(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     std::function<void()> onClick, const std::string& caption, int fontSize, host::Color fill)
{
    host::GameObject& o = box(w, name, parent, at, size);
    o.addComponent<host::Image>().color = fill;
    // An empty caption creates no child at all, so code looking for "Text" must allow for its
    // absence.
    if (!caption.empty()) label(w, "Text", o, fontSize).text = caption;
    auto& b = o.addComponent<host::Button>();
    b.onClick = std::move(onClick);
    return b;
}

} // namespace scenes::ui
