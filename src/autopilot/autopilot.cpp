#include "autopilot/autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "autopilot/tour.hpp"
#include "host/core/time.hpp"

namespace autopilot {

using host::Vec2;
using View = level::PlayerView;
using Box = View::Box;
using Kind = View::Kind;
using Pose = View::Pose;

namespace {

constexpr float SAME_TARGET = 40;      // a walker found again within this distance is the same one
constexpr float SAME_COIN = 2;
constexpr float ON_SURFACE = 16;       // how far above a surface its walkers stand
constexpr float LANDED_SPEED = 1.5f;
constexpr float LANDED_HEIGHT = 3;
constexpr float OVER_SPOT = 6;         // sideways, to start the descent
constexpr float SLOW_DESCENT = 8;      // units/s for the last units of a descent
constexpr float SLOW_DESCENT_HEIGHT = 8;
constexpr float SIDEWAYS_GAIN = 1.2f;     // wanted sideways speed per unit off the spot
constexpr float CORNER_SPEED = 15;     // wanted speed at a corner of the way
constexpr float NO_WAY_CLIMB = 30;
constexpr float COVERED_HEIGHT = 40;   // open only this far above a spot: something covers it

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

bool within(const Box& b, Vec2 p, float above)
{
    return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.max.y - 2 && p.y <= b.max.y + above;
}

// The highest surface under p: a ledge or platform people walk on, or any solid.
std::optional<Box> surfaceUnder(const View& v, Vec2 p)
{
    std::optional<Box> best;
    auto consider = [&](const Box& b) {
        if (p.x < b.min.x || p.x > b.max.x || b.max.y > p.y + 3) return;
        if (!best || b.max.y > best->max.y) best = b;
    };
    for (const Box& b : v.ledges) consider(b);
    for (const Box& b : v.platforms) consider(b);
    for (const Box& b : v.solids) consider(b);
    return best;
}

// How hard the ship can slow down along `direction`: sideways only as hard as its tilt lets the
// thrust push, upwards by gravity alone, downwards by the thrust left over gravity.
float brakingAcceleration(const View::ShipView& ship, Vec2 direction)
{
    const float sideways = ship.thrust * std::sin(host::degToRad(ship.attackAngle));
    const float vertical = direction.y > 0 ? ship.gravity : ship.thrust - ship.gravity;
    const float x = std::abs(direction.x), y = std::abs(direction.y);
    const float a = std::min(x > 1e-3f ? sideways / x : 1e9f, y > 1e-3f ? vertical / y : 1e9f);
    return std::max(a, 1.0f);
}

// Never so fast up or down that a bump into a ledge or the ground is a crash.
float boundedClimb(const View::ShipView& ship, float vy)
{
    const float bump = Autopilot::BUMP_SHARE * ship.crashSpeed;
    return std::clamp(vy, -bump, std::min(Autopilot::CLIMB_SPEED, bump));
}

bool walking(const View::Person& p, Kind k) { return p.kind == k && p.pose == Pose::Walking; }

} // namespace

const char* Autopilot::name(Goal g)
{
    static const char* names[] = {"none", "board", "coin", "hook", "sweep", "catch", "hover"};
    return names[static_cast<int>(g)];
}

bool Autopilot::givenUp(Vec2 p) const
{
    return std::any_of(givenUp_.begin(), givenUp_.end(), [&](const GivenUp& g) { return g.until > clock_ && distance(g.at, p) < SAME_TARGET; });
}

Route::Clearance Autopilot::clearance(const View& v) const
{
    return {v.ship.halfSize, v.ship.hookCarried ? HOOK_HANG : 0.0f};
}

namespace {

// When each kind of stop may come: people before the hook (its head kills them), the ledges
// its head sweeps after it.
constexpr int BEFORE_HOOK = 0, HOOK = 1, AFTER_HOOK = 2;

struct Stop {
    Autopilot::Goal goal;
    Vec2 target;
    bool landing;
    std::optional<Box> surface;
};

bool sameBox(const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; }

bool walker(const View::Person& p) { return walking(p, Kind::Animal) || walking(p, Kind::Zombie); }

// One stop per ledge: a landing takes all its people, a sweep all its walkers.
void addPerLedge(std::vector<Stop>& stops, const View& v, Autopilot::Goal goal, Vec2 at, bool landing)
{
    const auto surface = surfaceUnder(v, at);
    const bool known = surface && std::any_of(stops.begin(), stops.end(), [&](const Stop& s) {
        return s.goal == goal && s.surface && sameBox(*s.surface, *surface);
    });
    if (!known) stops.push_back({goal, at, landing, surface});
}

} // namespace

void Autopilot::choose(const View& v)
{
    using G = Goal;
    std::vector<Stop> stops;
    const bool hookInLevel = v.ship.hookCarried || v.lyingHook.has_value();
    for (const auto& p : v.people)
        if (walking(p, Kind::Human) && !givenUp(p.position)) addPerLedge(stops, v, G::Board, p.position, true);
    for (Vec2 c : v.coins)
        if (!givenUp(c)) stops.push_back({G::Coin, c, false, std::nullopt});
    const bool hookWork = std::any_of(v.people.begin(), v.people.end(), walker);
    if (hookWork && v.lyingHook && !v.ship.hookCarried && !givenUp(*v.lyingHook))
        stops.push_back({G::Hook, *v.lyingHook, true, surfaceUnder(v, *v.lyingHook)});
    for (const auto& p : v.people) {
        if (givenUp(p.position)) continue;
        if (hookInLevel && walker(p)) addPerLedge(stops, v, G::Sweep, p.position, false);
        if (!hookInLevel && walking(p, Kind::Zombie)) addPerLedge(stops, v, G::Catch, p.position, true);
    }
    auto rank = [](G g) { return g == G::Board ? BEFORE_HOOK : g == G::Hook ? HOOK : g == G::Coin ? TourStop::ANY_TIME : AFTER_HOOK; };
    std::vector<TourStop> tour;
    for (const Stop& s : stops) tour.push_back({s.target, rank(s.goal)});
    // People with a zombie walking on their ledge are fetched first, before they are bitten.
    auto threatened = [&](const Stop& s) {
        return s.goal == G::Board && s.surface && std::any_of(v.people.begin(), v.people.end(), [&](const View::Person& p) {
                   return walking(p, Kind::Zombie) && within(*s.surface, p.position, ON_SURFACE);
               });
    };
    // The hook waits for everyone still falling to be fetched; the sweeps wait for the hook.
    auto doable = [&](const Stop& s) {
        return (s.goal != G::Hook || v.humansWaiting == 0) && (s.goal != G::Sweep || v.ship.hookCarried);
    };
    const Stop* best = nullptr;
    for (const Stop& s : stops)
        if (threatened(s) && (!best || distance(s.target, v.ship.position) < distance(best->target, v.ship.position))) best = &s;
    for (int i : Tour::plan(v.ship.position, tour))
        if (!best && doable(stops[static_cast<std::size_t>(i)])) best = &stops[static_cast<std::size_t>(i)];
    task_ = {};
    way_.clear();
    sincePlan_ = REPLAN_FRAMES;
    if (!best) {
        task_.goal = Goal::Hover;
        task_.target = v.ship.position;
        return;
    }
    task_.goal = best->goal;
    task_.target = best->target;
    task_.landing = best->landing && best->surface;
    if (best->surface) task_.surface = *best->surface;
    const float lo = task_.surface.min.x + v.ship.halfSize.x + 1, hi = task_.surface.max.x - v.ship.halfSize.x - 1;
    task_.spotX = lo <= hi ? std::clamp(best->target.x, lo, hi) : (task_.surface.min.x + task_.surface.max.x) / 2;
    if (task_.goal == Goal::Sweep) planSweep(v);
}

// The pass starts over the ledge's end nearer to the ship and ends past the other one.
void Autopilot::planSweep(const View& v)
{
    const float a = task_.surface.min.x, b = task_.surface.max.x;
    const bool leftFirst = std::abs(v.ship.position.x - a) <= std::abs(v.ship.position.x - b);
    task_.fromX = leftFirst ? a : b;
    const float side = v.ship.halfSize.x + 1;
    task_.toX = std::clamp(leftFirst ? b + SWEEP_OVERSHOOT : a - SWEEP_OVERSHOOT, v.flightArea.min.x + side,
                           v.flightArea.max.x - side);
}

// Along the sweep line once the pass has begun: level, at the sweep's speed.
std::optional<Vec2> Autopilot::sweepVelocity(const View& v)
{
    if (task_.goal != Goal::Sweep) return std::nullopt;
    const Vec2 ship = v.ship.position;
    const float line = task_.surface.max.y + SWEEP_HEIGHT;
    if (!task_.onLine && std::abs(ship.x - task_.fromX) < OVER_SPOT && std::abs(ship.y - line) < ON_LINE) task_.onLine = true;
    if (!task_.onLine) return std::nullopt;
    const float along = std::clamp((task_.toX - ship.x) * ARRIVAL_RATE, -SWEEP_SPEED, SWEEP_SPEED);
    return Vec2{along, (line - ship.y) * SIDEWAYS_GAIN};
}

// Walkers move: the target is the nearest one of its kind to where it was.
void Autopilot::follow(const View& v)
{
    if (task_.goal == Goal::Coin || task_.goal == Goal::Hover || task_.goal == Goal::Sweep) return;
    if (task_.goal == Goal::Hook) {
        if (v.lyingHook) task_.target = *v.lyingHook;
        return;
    }
    const Kind kind = task_.goal == Goal::Board ? Kind::Human : Kind::Zombie;
    std::optional<Vec2> found;
    for (const auto& p : v.people) {
        if (walking(p, kind) && distance(p.position, task_.target) < SAME_TARGET &&
            (!found || distance(p.position, task_.target) < distance(*found, task_.target)))
            found = p.position;
    }
    if (found) task_.target = *found;
    else task_.goal = Goal::None;
}

bool Autopilot::done(const View& v) const
{
    switch (task_.goal) {
    case Goal::None: return true;
    case Goal::Hover: return task_.age > 1;
    case Goal::Coin:
        return std::none_of(v.coins.begin(), v.coins.end(), [&](Vec2 c) { return distance(c, task_.target) < SAME_COIN; });
    case Goal::Hook: return v.ship.hookCarried || !v.lyingHook;
    case Goal::Board:
        return std::none_of(v.people.begin(), v.people.end(), [&](const View::Person& p) {
            return walking(p, Kind::Human) && within(task_.surface, p.position, ON_SURFACE);
        });
    case Goal::Sweep:
        return (task_.onLine && std::abs(v.ship.position.x - task_.toX) < WAYPOINT_REACHED) ||
               std::none_of(v.people.begin(), v.people.end(), [&](const View::Person& p) {
                   return (walking(p, Kind::Animal) || walking(p, Kind::Zombie)) && within(task_.surface, p.position, ON_SURFACE);
               });
    case Goal::Catch: return false; // ends when the target is no longer found
    }
    return true;
}

// Where the ship's centre must get to.
Vec2 Autopilot::spot(const View& v) const
{
    const Vec2 half = v.ship.halfSize;
    if (task_.landing) return {task_.spotX, task_.surface.max.y + half.y + 0.5f};
    if (task_.goal == Goal::Sweep) return {task_.onLine ? task_.toX : task_.fromX, task_.surface.max.y + SWEEP_HEIGHT};
    return task_.target;
}

Vec2 Autopilot::wantedVelocity(const View& v)
{
    const View::ShipView& ship = v.ship;
    const bool replan = ++sincePlan_ >= REPLAN_FRAMES || way_.empty() || !route_;
    if (replan) route_.emplace(v, clearance(v));
    const Route& route = *route_;
    const Vec2 dest = spot(v);
    if (auto sweep = sweepVelocity(v)) return *sweep;
    const bool descends = task_.landing || task_.goal == Goal::Sweep;
    // A descent starts from the open point over the spot, as high as the approach allows.
    // A spot tucked against a wall or under a ledge is come down to from the open point nearest
    // to it, never from above whatever covers it.
    Vec2 aim = dest, base = dest;
    if (descends) {
        const auto above = route.openAbove(dest);
        const auto open = route.nearestOpen(dest);
        if (above && (above->y - dest.y <= COVERED_HEIGHT || !open)) base = *above;
        else if (open) base = *open;
        aim = base;
        for (float h = Route::CELL; h <= APPROACH_HEIGHT && route.open(base + Vec2{0, h}); h += Route::CELL)
            aim = base + Vec2{0, h};
    }
    // Over the spot: straight down, slower near the end, the last units right onto it.
    if (descends && std::abs(ship.position.x - base.x) < OVER_SPOT && ship.position.y >= dest.y - 2 &&
        ship.position.y <= aim.y + OVER_SPOT) {
        const float left = ship.position.y - dest.y;
        const float down = left < SLOW_DESCENT_HEIGHT ? SLOW_DESCENT : DESCENT_SPEED;
        const float x = left < SLOW_DESCENT_HEIGHT ? dest.x : base.x;
        return {(x - ship.position.x) * SIDEWAYS_GAIN, left > 0 ? -down : 0.0f};
    }
    if (replan) {
        way_ = route.find(ship.position, aim);
        if (way_.empty()) {
            Route::Clearance tight = clearance(v);
            tight.margin = Route::TIGHT_MARGIN;
            way_ = Route(v, tight).find(ship.position, aim);
        }
        sincePlan_ = 0;
    }
    while (way_.size() > 1 && distance(way_.front(), ship.position) < WAYPOINT_REACHED) way_.erase(way_.begin());
    if (way_.empty()) {
        // No way from here: climb away from whatever holds the ship, then try again; a target
        // with no way to it for long is left for a while.
        task_.noWay += host::Time::fixedDeltaTime();
        if (task_.noWay > NO_WAY_PATIENCE) {
            givenUp_.push_back({task_.target, clock_ + GIVE_UP_FOR});
            task_.goal = Goal::None;
        }
        return {0, route.open(ship.position + Vec2{0, Route::CELL}) ? NO_WAY_CLIMB : 0.0f};
    }
    const Vec2 next = way_.front();
    const Vec2 to = next - ship.position;
    const float d = to.length();
    if (d < 1e-3f) return {};
    const float end = way_.size() == 1 ? 0.0f : CORNER_SPEED;
    const float brake = std::sqrt(2 * BRAKE_SHARE * brakingAcceleration(ship, to * (1 / d)) * d);
    const float speed = std::min({CRUISE_SPEED, ARRIVAL_RATE * d + end, brake + end});
    Vec2 wanted = to * (speed / d);
    wanted.y = boundedClimb(ship, wanted.y);
    return wanted;
}

namespace {

// A drifting rock's row as the way finding closes it for the ship: from under it to over it.
struct Row {
    float low, high;
};

Row rowOf(const View::MovingRock& rock, const Route::Clearance& k)
{
    return {rock.box.min.y - k.half.y - k.margin, rock.box.max.y + k.half.y + k.margin + k.below};
}

// Whether `rock` comes at the ship within `lead` seconds, on the half of the level it heads
// for, where its push ends against the bound.
bool comesAt(const View& v, const View::MovingRock& rock, const Route::Clearance& k, float lead)
{
    const float vx = rock.velocity.x;
    const Vec2 ship = v.ship.position;
    const Row row = rowOf(rock, k);
    if (vx == 0 || ship.y <= row.low || ship.y >= row.high) return false;
    const float middle = (v.flightArea.min.x + v.flightArea.max.x) / 2;
    if (vx * (ship.x - middle) <= 0) return false;
    // from the rock's leading edge to the ship's near side; below zero it pushes the ship
    const float gap = vx > 0 ? ship.x - k.half.x - rock.box.max.x : rock.box.min.x - ship.x - k.half.x;
    return gap > -k.half.x && gap < lead * std::abs(vx) + k.margin;
}

} // namespace

// Out of the row of a rock that comes at the ship: to the nearer open side of it, holding still
// sideways; nothing when no rock comes or there is nowhere to go. Only the hull can be pinned:
// the ship gets its hanging hook out of the row too where there is room, else the hull alone.
std::optional<Vec2> Autopilot::dodge(const View& v)
{
    Route::Clearance hull = clearance(v);
    hull.below = 0;
    const auto rock = std::find_if(v.movingRocks.begin(), v.movingRocks.end(), [&](const View::MovingRock& r) { return comesAt(v, r, hull, DODGE_LEAD); });
    if (rock == v.movingRocks.end()) return std::nullopt;
    sincePlan_ = REPLAN_FRAMES; // the way is found again from where the dodge ends
    const Vec2 ship = v.ship.position;
    for (const Route::Clearance& k : {clearance(v), hull}) {
        const Route room(v, k);
        const Row row = rowOf(*rock, k);
        const Vec2 up{ship.x, row.high + DODGE_CLEAR}, down{ship.x, row.low - DODGE_CLEAR};
        const bool upOpen = room.open(up), downOpen = room.open(down);
        if (!upOpen && !downOpen) continue;
        const Vec2 to = upOpen && (!downOpen || up.y - ship.y <= ship.y - down.y) ? up : down;
        return Vec2{0, boundedClimb(v.ship, (to.y - ship.y) * ARRIVAL_RATE)};
    }
    return std::nullopt;
}

Touch Autopilot::decide(const View& v, float dt)
{
    clock_ += dt;
    if (!v.playing) return Touch::None;
    std::erase_if(givenUp_, [&](const GivenUp& g) { return g.until <= clock_; });
    follow(v);
    if (done(v)) choose(v);
    task_.age += dt;
    if (task_.age > TASK_PATIENCE && task_.goal != Goal::Hover) {
        givenUp_.push_back({task_.target, clock_ + GIVE_UP_FOR});
        choose(v);
    }
    const Vec2 dest = spot(v);
    const bool landed = task_.landing && v.ship.velocity.length() < LANDED_SPEED &&
                        v.ship.position.y - dest.y < LANDED_HEIGHT && std::abs(v.ship.position.x - dest.x) < OVER_SPOT * 2;
    // Hanging still in the air over a target that is not reached: leave it for a while.
    task_.stalled = v.ship.velocity.length() < STALL_SPEED && !landed ? task_.stalled + dt : 0;
    if (task_.stalled > STALL_PATIENCE && task_.goal != Goal::Hover) {
        givenUp_.push_back({task_.target, clock_ + GIVE_UP_FOR});
        choose(v);
    }
    if (auto away = dodge(v)) return flight_.steer(v.ship, *away);
    if (landed) {
        task_.grounded += dt;
        if (task_.grounded > BOARDING_WAIT) {
            givenUp_.push_back({task_.target, clock_ + GIVE_UP_FOR});
            task_.goal = Goal::None;
        }
        return Touch::None;
    }
    return flight_.steer(v.ship, wantedVelocity(v));
}

} // namespace autopilot
