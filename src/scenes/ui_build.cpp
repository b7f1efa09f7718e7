#include "scenes/ui_build.hpp"

#include "host/core/world.hpp"

namespace scenes::ui_build {

host::RectTransform& placed(host::GameObject& o, host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 pivot,
                            host::Vec2 size, host::Vec2 at)
{
    auto& r = host::rectOf(o);
    r.setAnchorMin(anchorMin);
    r.setAnchorMax(anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return r;
}

host::GameObject& full(host::World& w, const std::string& name, host::GameObject& parent)
{
    host::GameObject& o = w.create(name, &parent);
    placed(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    return o;
}

host::GameObject& box(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size)
{
    host::GameObject& o = w.create(name, &parent);
    placed(o, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, size, at);
    return o;
}

host::Text& label(host::World& w, const std::string& name, host::GameObject& parent, int fontSize, host::TextAnchor align,
                  host::Color color)
{
    host::GameObject& o = full(w, name, parent);
    auto& t = o.addComponent<host::Text>();
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

host::CanvasGroup& group(host::GameObject& o) { return o.addComponent<host::CanvasGroup>(); }

host::Button& button(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     std::function<void()> onClick, const std::string& text, int fontSize, host::Color fill)
{
    host::GameObject& o = box(w, name, parent, at, size);
    o.addComponent<host::Image>().color = fill;
    if (!text.empty()) label(w, "Text", o, fontSize).text = text;
    auto& b = o.addComponent<host::Button>();
    b.onClick = std::move(onClick);
    return b;
}

} // namespace scenes::ui_build
