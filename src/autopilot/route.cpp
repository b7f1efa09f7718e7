/*
 * Turns the level into a grid of open and closed cells for the ship's centre, and searches that
 * grid for ways. The constructor fills `closed_` once and the queries only read it, so a Route is
 * a snapshot: when solids or rocks have moved, a new one has to be built. `find` moves both ends
 * to open points, runs the search over cell indices, then uses `clear` to thin the chain of cells
 * to corners.
 */
#include "autopilot/route.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

namespace autopilot {

using host::Vec2;
using Box = level::PlayerView::Box;

Route::Route(const level::PlayerView& view, Clearance k) : origin_(view.flightArea.min)
{
    const Vec2 size = view.flightArea.max - view.flightArea.min;
    // Cells are centred on grid points, hence the extra one: a width of 100 gives 25 steps but 26
    // columns, the last centred on the far bound.
    columns_ = std::max(1, static_cast<int>(std::ceil(size.x / CELL)) + 1);
    rows_ = std::max(1, static_cast<int>(std::ceil(size.y / CELL)) + 1);
    closed_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
    for (const Box& b : view.solids) close(b, k);
    for (const auto& rock : view.movingRocks) {
        Box ahead = rock.box;
        // A rock moving at -10 units/s gets its left edge pushed 20 further left; the box still
        // covers where the rock is now.
        const float lead = ROCK_LEAD * rock.velocity.x;
        (lead < 0 ? ahead.min.x : ahead.max.x) += lead;
        close(ahead, k);
    }
}

void Route::close(const Box& b, Clearance k)
{
    // The solid is grown by the ship's half size so the ship can be tested as a point. `below` is
    // added on top only, since what hangs under the ship matters when it is above the solid.
    const float m = k.margin;
    const int c0 = std::max(0, column(b.min.x - k.half.x - m));
    const int c1 = std::min(columns_ - 1, column(b.max.x + k.half.x + m) + 1);
    const int r0 = std::max(0, row(b.min.y - k.half.y - m));
    const int r1 = std::min(rows_ - 1, row(b.max.y + k.half.y + m + k.below) + 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const Vec2 p = centre(c, r);
            if (p.x > b.min.x - k.half.x - m && p.x < b.max.x + k.half.x + m && p.y > b.min.y - k.half.y - m &&
                p.y < b.max.y + k.half.y + m + k.below)
                closed_[static_cast<std::size_t>(r * columns_ + c)] = 1;
        }
}

// Rounds to the nearest centre: 5 units from the origin is column 1, 6 is column 2. The floor
// keeps points before the origin negative, where a plain cast would pull some into column 0.
int Route::column(float x) const { return static_cast<int>(std::floor((x - origin_.x) / CELL + 0.5f)); }
int Route::row(float y) const { return static_cast<int>(std::floor((y - origin_.y) / CELL + 0.5f)); }
Vec2 Route::centre(int c, int r) const { return origin_ + Vec2{c * CELL, r * CELL}; }

bool Route::openCell(int c, int r) const
{
    // The bounds are tested before the lookup, so outside the grid counts as closed.
    return c >= 0 && r >= 0 && c < columns_ && r < rows_ && !closed_[static_cast<std::size_t>(r * columns_ + c)];
}

bool Route::open(Vec2 p) const { return openCell(column(p.x), row(p.y)); }

std::optional<Vec2> Route::openAbove(Vec2 p) const
{
    const int c = std::clamp(column(p.x), 0, columns_ - 1);
    for (int r = std::max(0, row(p.y)); r < rows_; ++r)
        if (openCell(c, r)) return Vec2{p.x, centre(c, r).y};
    return std::nullopt;
}

std::optional<Vec2> Route::nearestOpen(Vec2 p) const
{
    if (open(p)) return p;
    const int c0 = column(p.x), r0 = row(p.y);
    std::optional<Vec2> best;
    float bestDistance = 1e30f;
    // Square rings grow outwards, and the search stops after the first one holding an open cell;
    // distance decides within that ring.
    for (int ring = 1; ring <= NEAREST_OPEN_RINGS && !best; ++ring)
        for (int r = r0 - ring; r <= r0 + ring; ++r)
            for (int c = c0 - ring; c <= c0 + ring; ++c) {
                if (std::max(std::abs(r - r0), std::abs(c - c0)) != ring || !openCell(c, r)) continue;
                const float d = (centre(c, r) - p).length();
                if (d < bestDistance) {
                    bestDistance = d;
                    best = centre(c, r);
                }
            }
    return best;
}

bool Route::clear(Vec2 a, Vec2 b) const
{
    const float length = (b - a).length();
    // Samples end up less than one cell apart: a length of 11 gives 5 steps of 2.2. Both ends are
    // tested too.
    const int steps = std::max(1, static_cast<int>(length / (CELL * 0.5f)));
    for (int i = 0; i <= steps; ++i)
        if (!open(a + (b - a) * (static_cast<float>(i) / steps))) return false;
    return true;
}

std::vector<Vec2> Route::find(Vec2 from, Vec2 to) const
{
    const auto start = nearestOpen(from);
    if (!start) return {};
    const int sc = std::clamp(column(start->x), 0, columns_ - 1), sr = row(start->y);
    // A target tucked against a solid (a coin by a wall, the hook in a corner) is reached from
    // the open point nearest to it, and the last short hop goes straight at it.
    const auto goal = nearestOpen(to);
    if (!goal) return {};
    const int gc = column(goal->x), gr = row(goal->y);
    // A* over eight neighbours, ties broken by cell order: the same way every time.
    const int n = columns_ * rows_;
    std::vector<int> cameFrom(static_cast<std::size_t>(n), -1);
    std::vector<float> cost(static_cast<std::size_t>(n), 1e30f);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> frontier;
    const int startIndex = sr * columns_ + sc, goalIndex = gr * columns_ + gc;
    cost[static_cast<std::size_t>(startIndex)] = 0;
    frontier.push({0, startIndex});
    auto heuristic = [&](int i) { return std::hypot(float(i % columns_ - gc), float(i / columns_ - gr)); };
    while (!frontier.empty()) {
        // A cell may be queued again when a cheaper way to it turns up; the older entry then
        // improves nothing.
        const int i = frontier.top().second;
        frontier.pop();
        if (i == goalIndex) break;
        const int c = i % columns_, r = i / columns_;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !openCell(c + dc, r + dr)) continue;
                // A diagonal needs both cells beside it open, or the ship would cut a solid's
                // corner.
                if (dr != 0 && dc != 0 && (!openCell(c + dc, r) || !openCell(c, r + dr))) continue;
                const int j = (r + dr) * columns_ + c + dc;
                const float step = (dr != 0 && dc != 0) ? 1.41421f : 1.0f;
                const float g = cost[static_cast<std::size_t>(i)] + step;
                if (g >= cost[static_cast<std::size_t>(j)]) continue;
                cost[static_cast<std::size_t>(j)] = g;
                cameFrom[static_cast<std::size_t>(j)] = i;
                frontier.push({g + heuristic(j), j});
            }
    }
    // -1 means never reached, which is normal only for the start.
    if (goalIndex != startIndex && cameFrom[static_cast<std::size_t>(goalIndex)] < 0) return {};
    std::vector<Vec2> cells;
    for (int i = goalIndex; i != startIndex; i = cameFrom[static_cast<std::size_t>(i)]) cells.push_back(centre(i % columns_, i / columns_));
    cells.push_back(*start);
    std::reverse(cells.begin(), cells.end());
    cells.back() = *goal;
    // `clear` fails on a closed end, so the open goal stays as the corner before this last hop.
    if (!open(to)) cells.push_back(to);
    // Keep only the corners: each kept point is the farthest one seen from the one before.
    std::vector<Vec2> corners;
    std::size_t at = 0;
    while (at + 1 < cells.size()) {
        std::size_t next = at + 1;
        while (next + 1 < cells.size() && clear(cells[at], cells[next + 1])) ++next;
        corners.push_back(cells[next]);
        at = next;
    }
    // Happens when start and goal share a cell and `to` is open.
    if (corners.empty()) corners.push_back(to);
    return corners;
}

} // namespace autopilot
