#pragma once
// What an editor's interface tools do: place a rectangle, add a text, a button, a sound.
#include <functional>
#include <string>
#include <string_view>

#include "host/audio/sound_source.hpp"
#include "host/core/object.hpp"
#include "host/core/world.hpp"
#include "host/render/sprite.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"

namespace scenes::ui {

// What a play with assist earned is marked in this blue wherever it is shown.
inline constexpr host::Color ASSISTED_INK{0.55f, 0.8f, 1, 1};

inline host::RectTransform& placed(host::GameObject& o, host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 pivot,
                                   host::Vec2 size, host::Vec2 at = {})
{
    auto& r = host::rectOf(o);
    r.setAnchorMin(anchorMin);
    r.setAnchorMax(anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return r;
}

// Fills its parent.
inline host::RectTransform& stretched(host::GameObject& o) { return placed(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}); }

// `size` at `at` from the parent's centre.
inline host::RectTransform& centred(host::GameObject& o, host::Vec2 size, host::Vec2 at = {})
{
    return placed(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
}

inline host::Text& text(host::World& w, const char* name, host::GameObject& parent, int size, host::TextAnchor align,
                        host::Color color = {1, 1, 1, 1})
{
    host::GameObject& o = w.create(name, &parent);
    auto& t = o.addComponent<host::Text>();
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

inline host::Image& image(host::World& w, const char* name, host::GameObject& parent, host::Sprite sprite,
                          host::Color color = {1, 1, 1, 1})
{
    host::GameObject& o = w.create(name, &parent);
    auto& i = o.addComponent<host::Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    return i;
}

// A button is named as the operation its press calls.
inline host::Button& button(host::World& w, const char* name, host::GameObject& parent, host::Sprite sprite,
                            std::function<void()> onClick)
{
    host::Image& i = image(w, name, parent, std::move(sprite));
    auto& b = i.gameObject().addComponent<host::Button>();
    b.onClick = std::move(onClick);
    return b;
}

// `clip` empty: the scene's controller gives the source its clip.
inline host::audio::Source& sound(host::World& w, host::GameObject& parent, const std::string& name, std::string_view clip,
                                  host::audio::Group g = host::audio::Group::Effects)
{
    host::GameObject& o = w.create(name, &parent);
    if (clip.empty()) return o.addComponent<host::audio::SoundSource>(g).source;
    return o.addComponent<host::audio::SoundSource>(clip, g).source;
}

// Building blocks of the menu and its panels, in the canvas's reference units.

// An object covering its parent.
host::GameObject& full(host::World& w, const std::string& name, host::GameObject& parent);
// An object whose centre sits at `at` from the parent's top-centre, of `size`.
host::GameObject& box(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size);
// A picture placed as `box` places it, passing the pointer through.
host::Image& picture(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     const host::Sprite& sprite);
// A label covering its parent, passing the pointer through.
host::Text& label(host::World& w, const std::string& name, host::GameObject& parent, int fontSize,
                  host::TextAnchor align = host::TextAnchor::MiddleCenter, host::Color color = {1, 1, 1, 1});
host::CanvasGroup& group(host::GameObject& o);
// A plain-coloured button at `at` from the parent's top-centre, with a label child "Text" when
// `caption` is not empty.
host::Button& button(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                     std::function<void()> onClick, const std::string& caption = {}, int fontSize = 64,
                     host::Color fill = {0.16f, 0.2f, 0.36f, 0.9f});

} // namespace scenes::ui
