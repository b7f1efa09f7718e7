/*
 * Climbs from the object to its root, and one enabled group that is not interactable settles the
 * answer.
 */
#include "host/ui/group.hpp"

#include "host/core/object.hpp"

namespace host {

bool groupsAllowInteraction(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (g->isActiveAndEnabled() && !g->interactable) return false;
        }
    }
    return true;
}

} // namespace host
