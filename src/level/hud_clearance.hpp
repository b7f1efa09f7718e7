#pragma once
#include <vector>

#include "host/core/component.hpp"

namespace host {
class CanvasGroup;
class WorldText;
} // namespace host

// The timer and the counts stand over the playfield's edge; where a person, a coin or a
// walking strip comes under one of them, it turns see-through until the way is clear again,
// so nothing the player must see stays hidden.
class HudClearance : public host::Component {
public:
    std::vector<host::CanvasGroup*> panels; // interface pieces over the playfield
    host::WorldText* timer = nullptr;
    float timerPlateAlpha = 1;              // the timer's plate, unfaded
    float seeThrough = 1;                   // alpha while something is under a piece
    float fadeSpeed = 1;                    // alpha per second, towards either end

    void lateUpdate() override;

private:
    float timerAlpha_ = 1;
};
