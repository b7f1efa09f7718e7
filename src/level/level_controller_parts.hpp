/*
 * Wraps engine calls so the controller's files can pass pointers that may be null: a null target
 * is skipped, and isActive answers false for it.
 */
#pragma once
// Small helpers the controller's implementation files share; not for other classes.
#include <cmath>
#include <string>
#include <string_view>

#include "common/language.hpp"
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/ui/text.hpp"

namespace level {

inline const host::Color TIMER_YELLOW{1, 0.9176f, 0, 1};

inline common::Language language() { return common::chooseLanguage(host::Input::deviceLanguage()); }

inline void setText(host::Text* t, std::string_view text)
{
    if (t) t->text = std::string(text);
}

inline void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

inline void setActive(host::Component* c, bool on)
{
    if (c) c->gameObject().setActive(on);
}

inline bool isActive(const host::Component* c) { return c && c->gameObject().activeSelf(); }

// Scales x and y alike and leaves z at 1.
inline void setScale(host::Component* c, float s)
{
    if (c) c->transform().setLocalScale({s, s, 1});
}

// Rounds towards positive infinity: 2.1 gives 3, -2.1 gives -2.
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

} // namespace level
