#pragma once
#include <optional>
#include <vector>

#include "host/core/math.hpp"

namespace host {
class World;
}

namespace level {

// What a player sees of the running level, as plain data: where things are, the clock and
// the counters. Whoever plays from it (the autopilot) never touches the level's objects.
struct PlayerView {
    struct Box {
        host::Vec2 min, max;
    };
    enum class Kind { Human, Zombie, Animal };
    // How a character shows itself: standing or walking on a surface, in the air, or not to
    // be taken now (dying, rising from the ground, thrown out and still touching the ship).
    enum class Pose { Walking, Falling, Busy };
    struct Person {
        Kind kind;
        Pose pose;
        host::Vec2 position;
    };
    struct MovingRock {
        Box box;
        host::Vec2 velocity; // units/s: it drifts along its row
    };
    struct ShipView {
        host::Vec2 position, velocity;
        float roll = 0;           // degrees, positive to the left
        host::Vec2 halfSize{};    // of its hull
        // Its handling, as the pilot dialog's skills show it.
        float thrust = 0;         // units/s² along its up direction while a touch is held
        float gravity = 0;        // units/s² downwards
        float drag = 0;           // per second
        float attackAngle = 0;    // degrees of tilt a touch on a half gives
        float crashSpeed = 0;     // vertical speed above which a contact is a crash
        bool hookCarried = false;
        host::Vec2 hookHead{};    // where the hook's head hangs, when carried
    };

    bool playing = false;         // the level is running and takes touches
    bool ended = false;
    ShipView ship;
    Box flightArea;               // the ship is held inside it
    std::vector<Box> solids;      // what the ship bumps into: ground, rocks
    std::vector<MovingRock> movingRocks;
    std::vector<Box> platforms;   // surfaces people walk on (their top edge is max.y)
    // Each ledge of ground as a whole: people landed on it walk between min.x and max.x (the
    // middles of its end cells), standing at max.y; min.y is max.y.
    std::vector<Box> ledges;
    std::vector<Person> people;   // in the level, not on board
    std::vector<host::Vec2> coins;
    std::optional<host::Vec2> lyingHook;
    float timeLeft = 0;
    int humansWaiting = 0, animalsWaiting = 0;
    int humansOnBoard = 0, zombiesOnBoard = 0, seats = 0;
    int zombiesLeft = 0;          // zombies still to catch or squash for the clear
};

// The view of the level running in `world` (empty, not playing, when there is none).
PlayerView see(const host::World& world);

} // namespace level
