#pragma once
#include <optional>
#include <string>
#include <vector>

#include "autopilot/flight.hpp"
#include "autopilot/route.hpp"
#include "autopilot/touch.hpp"
#include "level/player_view.hpp"

namespace autopilot {

// A player that flies the level from what it sees: it picks the next thing to fetch (people on
// a platform, a coin, the hook, an animal or a zombie for the hook's head), finds a way there
// around the ground and the rocks, flies it and lands softly where it must, and changes its
// mind whenever the level changes (a crash throws people out, someone else takes a coin).
// It plays only through touches, and the same view always gives the same touches.
class Autopilot {
public:
    // Tuning of the way it flies.
    static constexpr float CRUISE_SPEED = 120;     // units/s along a way
    static constexpr float CLIMB_SPEED = 100;
    static constexpr float BUMP_SHARE = 0.7f;      // of the crash speed: the fastest up or down, so a bump is no crash
    static constexpr float BRAKE_SHARE = 0.5f;     // of the ship's braking along the way, to slow down before a point
    static constexpr float ARRIVAL_RATE = 1.2f;    // wanted speed per unit of distance left
    static constexpr float DESCENT_SPEED = 20;     // units/s down onto a landing
    static constexpr float APPROACH_HEIGHT = 22;   // above a landing, where the descent starts
    static constexpr float HOOK_HANG = 30;         // how far the hook's head hangs under the ship
    static constexpr float WAYPOINT_REACHED = 5;
    static constexpr int REPLAN_FRAMES = 15;
    static constexpr float BOARDING_WAIT = 8;      // s on the ground for walkers to come aboard
    static constexpr float TASK_PATIENCE = 40;     // s before a task is given up for a while
    static constexpr float GIVE_UP_FOR = 12;       // s a given-up target is left alone
    static constexpr float STALL_SPEED = 4;        // units/s: the ship hangs still
    static constexpr float STALL_PATIENCE = 4;     // s hanging still before a target is given up
    static constexpr float NO_WAY_PATIENCE = 3;    // s without a way before a target is given up
    // Sweeping a ledge with the hook's head: the ship flies low along it, the head dragging on
    // it, from one end to past the other, and whatever walks there is struck.
    static constexpr float SWEEP_HEIGHT = 30;      // ship over the ledge: lower than the head hangs
    static constexpr float SWEEP_SPEED = 40;       // units/s along the ledge
    static constexpr float SWEEP_OVERSHOOT = 14;   // past the far end: the head trails behind
    static constexpr float ON_LINE = 4;            // units off the sweep line that count as on it
    // A drifting rock that comes at the ship on the side of the level it heads for would pin it
    // against the bound there: the ship gets out of the rock's row, up or down, before it comes.
    static constexpr float DODGE_LEAD = 3;         // s before the rock would reach the ship
    static constexpr float DODGE_CLEAR = 8;        // units past the row's edge the ship aims for

    enum class Goal { None, Board, Coin, Hook, Sweep, Catch, Hover };

    Touch decide(const level::PlayerView& view, float dt);
    void drive(const level::PlayerView& view, float dt, host::Input::State& device) { apply(decide(view, dt), device); }
    Goal goal() const { return task_.goal; }
    host::Vec2 target() const { return task_.target; } // what the task fetches
    static const char* name(Goal g);

private:
    struct Task {
        Goal goal = Goal::None;
        host::Vec2 target{};    // what is fetched (it may walk: followed each frame)
        level::PlayerView::Box surface{}; // what the ship lands on, for a landing
        bool landing = false;
        float spotX = 0;        // where it lands: walkers come to the ship, it does not chase them
        float fromX = 0, toX = 0; // a sweep's pass
        bool onLine = false;    // the sweep's pass has begun
        float age = 0, grounded = 0, noWay = 0, stalled = 0;
    };
    struct GivenUp {
        host::Vec2 at;
        float until;
    };

    void choose(const level::PlayerView& v);
    void follow(const level::PlayerView& v);
    bool done(const level::PlayerView& v) const;
    host::Vec2 spot(const level::PlayerView& v) const;
    host::Vec2 wantedVelocity(const level::PlayerView& v);
    void planSweep(const level::PlayerView& v);
    std::optional<host::Vec2> sweepVelocity(const level::PlayerView& v);
    bool givenUp(host::Vec2 p) const;
    Route::Clearance clearance(const level::PlayerView& v) const;
    std::optional<host::Vec2> dodge(const level::PlayerView& v);

    Flight flight_;
    Task task_;
    std::optional<Route> route_;
    std::vector<host::Vec2> way_;
    std::vector<GivenUp> givenUp_;
    float clock_ = 0;
    int sincePlan_ = 0;
};

} // namespace autopilot
