#pragma once
#include "data/ghost_path.hpp"

namespace host {
class GameObject;
}

// The ship's path as the play goes, a few times a second of play: the ghost a clear leaves.
class GhostRecorder {
public:
    data::GhostPath path;

    void begin(int level, int pilot);
    // Every sample due by `playSeconds`, from where the ship is now.
    void sample(float playSeconds, const host::GameObject& ship);
};
