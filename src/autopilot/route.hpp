#pragma once
#include <optional>
#include <vector>

#include "host/core/math.hpp"
#include "level/player_view.hpp"

namespace autopilot {

// Where the ship's centre may go: the flight area cut into small cells, a cell closed when the
// ship standing there (with a margin, and its hook hanging under it) would touch a solid.
class Route {
public:
    static constexpr float CELL = 4;     // units
    static constexpr float MARGIN = 5;   // kept from every solid
    static constexpr float TIGHT_MARGIN = 0.5f; // where the wide margin leaves no way (between pillars, under caps)
    static constexpr int NEAREST_OPEN_RINGS = 12;
    static constexpr float ROCK_LEAD = 2; // s of a moving rock's travel kept clear ahead of it

    struct Clearance {
        host::Vec2 half;    // of the ship
        float below = 0;    // extra room under it (the hook)
        float margin = MARGIN;
    };
    Route(const level::PlayerView& view, Clearance clearance);

    bool open(host::Vec2 p) const;
    // The nearest open point straight above `p`, if any.
    std::optional<host::Vec2> openAbove(host::Vec2 p) const;
    // The open point nearest to `p` (itself when open), if one is near.
    std::optional<host::Vec2> nearestOpen(host::Vec2 p) const;
    // Corner points of a shortest open way from `from` to `to`, `to` last; empty when there is
    // none. `from` may be closed (the ship sitting on the ground, or tucked under a ledge): the way
    // starts at the open cell nearest to it.
    std::vector<host::Vec2> find(host::Vec2 from, host::Vec2 to) const;
    // Whether the straight line between two points stays in open cells.
    bool clear(host::Vec2 a, host::Vec2 b) const;

private:
    int column(float x) const;
    int row(float y) const;
    host::Vec2 centre(int c, int r) const;
    bool openCell(int c, int r) const;
    void close(const level::PlayerView::Box& b, Clearance k);

    host::Vec2 origin_;
    int columns_ = 0, rows_ = 0;
    std::vector<char> closed_;
};

} // namespace autopilot
