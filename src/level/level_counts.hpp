#pragma once
#include <array>

#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/ui/graphic.hpp"

namespace host {
class Text;
}

// What is left to do in a level, as the player counts it.
struct CountsLeft {
    int waiting = 0;         // humans still to fetch
    int onBoard = 0, seats = 0;
    int animals = 0;         // still to hook
    int screws = 0;          // gold and silver still wanted
    int zombies = 0;         // still to carry off or squash
};

// The level's row of counts: an icon and a number for each kind the level holds, a kind
// that is done turning its number green, so the end of a level shows at a glance.
class LevelCounts : public host::Component {
public:
    enum Kind { Waiting, OnBoard, Animals, Screws, Zombies, KIND_COUNT };
    struct Slot {
        host::GameObject* box = nullptr; // the icon and the number, placed as one
        host::Text* number = nullptr;
    };
    std::array<Slot, KIND_COUNT> slots{};
    float slotGap = 0;                 // canvas units between two slots
    host::Color countColor{1, 1, 1, 1}, doneColor{1, 1, 1, 1};

    // A new level: of the kinds, those it holds show, from the left.
    void begin(const CountsLeft& held);
    void show(const CountsLeft& now);
};
