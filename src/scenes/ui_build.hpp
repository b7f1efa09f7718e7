#pragma once
#include <functional>
#include <string>

#include "host/core/object.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"

// What the menu, splash and dialog builders share to lay out their interface, in the canvas's
// reference units (1440 x 2560, from the parent's lower-left unless anchored otherwise).
namespace scenes::ui_build {

host::RectTransform& placed(host::GameObject& o, host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 pivot,
                            host::Vec2 size, host::Vec2 at = {});
// An object covering its parent.
host::GameObject& full(host::World& w, const std::string& name, host::GameObject& parent);
// An object whose centre sits at `at` from the parent's top-centre, of `size`.
host::GameObject& box(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size);
// A label covering its parent, passing the pointer through.
host::Text& label(host::World& w, const std::string& name, host::GameObject& parent, int fontSize,
                  host::TextAnchor align = host::TextAnchor::MiddleCenter, host::Color color = {1, 1, 1, 1});
host::CanvasGroup& group(host::GameObject& o);
// A pressable image named as the operation it calls, with a label child "Text" when `text` is
// not empty.
host::Button& button(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     std::function<void()> onClick, const std::string& text = {}, int fontSize = 64,
                     host::Color fill = {0.16f, 0.2f, 0.36f, 0.9f});

} // namespace scenes::ui_build
