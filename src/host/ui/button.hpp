#pragma once
#include <functional>

#include "host/core/component.hpp"
#include "host/core/math.hpp"

namespace host {

// A pressable interface object. A press (down, then up over the same button) calls
// `onClick` only when the button is interactable, active, and no canvas group above it
// refuses interaction. `onDown` and `onUp` follow the pointer over it whatever its state
// (the highlight handlers of a scene). The graphic on its object is tinted by its state.
class Button : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick, onDown, onUp;
    Color normalColor{1, 1, 1, 1}, pressedColor{0.78f, 0.78f, 0.78f, 1}, disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isInteractable() const;

    // From the pointer: went down on the button, went up (over it or not).
    void pointerDown();
    void pointerUp(bool over);
    // Went down on it while it could be pressed, and not yet up.
    bool isPressed() const { return pressed_; }

    void lateUpdate() override;
    void onDisable() override;

private:
    void tint(Color c);
    bool pressed_ = false;
};

} // namespace host
