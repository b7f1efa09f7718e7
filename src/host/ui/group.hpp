#pragma once
#include "host/core/component.hpp"

namespace host {

class GameObject;

// Fades and gates an interface subtree: its alpha multiplies down the tree; when not
// interactable no button below responds; when not blocking the pointer passes through.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// No live group on the object or above it refuses interaction.
bool groupsAllowInteraction(const GameObject& object);

} // namespace host
