#pragma once
#include <vector>

#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/math.hpp"

namespace host {

class Button;
class Graphic;
class World;

// The graphics under a screen point (pixels from the lower-left), topmost first: every
// live graphic that takes the pointer, in a live canvas, with no group above it letting
// the pointer through.
std::vector<Graphic*> raycastAll(const World& world, Vec2 screenPoint);
// The button a press at the point goes to: the topmost graphic's nearest button, itself or
// above; none when the topmost graphic has none.
Button* buttonUnder(const World& world, Vec2 screenPoint);

// Hands the primary pointer to the interface each frame: a press goes to the button
// under it, a release back to that button, saying whether it ended over it. Only the first
// live one of a world does so, so a second one (a scene's own next to a kept one) never
// makes a press count twice.
class EventSystem : public Component {
public:
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    Ref<Button> pressed_;
};

} // namespace host
