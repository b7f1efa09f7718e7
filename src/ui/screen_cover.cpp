/*
 * Records the objects that hide() found active, so restore() reactivates just those, and a
 * repeated restore does nothing.
 */
#include "ui/screen_cover.hpp"

#include "host/core/object.hpp"

void ScreenCover::hide()
{
    for (host::GameObject* o : covered) {
        if (!o || !o->activeSelf()) continue;
        o->setActive(false);
        hidden_.push_back(o);
    }
}

void ScreenCover::restore()
{
    for (host::GameObject* o : hidden_) o->setActive(true);
    hidden_.clear();
}
