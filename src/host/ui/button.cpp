/*
 * Tracks one press from pointer down to pointer up and recolours the graphic each late update from
 * the resulting state.
 */
#include "host/ui/button.hpp"

#include "host/core/object.hpp"
#include "host/ui/graphic.hpp"
#include "host/ui/group.hpp"

namespace host {

bool Button::isInteractable() const
{
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Button::pointerDown()
{
    pressed_ = isInteractable();
    if (onDown) onDown();
}

void Button::pointerUp(bool over)
{
    // Settled before `onUp` runs, so that handler cannot change it; a button that stopped being
    // interactable while held does not click.
    const bool click = pressed_ && over && isInteractable();
    pressed_ = false;
    if (onUp) onUp();
    if (click && onClick) onClick();
}

void Button::tint(Color c)
{
    if (auto* g = gameObject().getComponent<Graphic>()) g->tint = c;
}

void Button::lateUpdate()
{
    tint(!isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::onDisable()
{
    pressed_ = false;
    tint({1, 1, 1, 1});
}

} // namespace host
