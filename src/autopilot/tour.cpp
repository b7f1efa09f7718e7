/*
 * Plans a visiting order in two stages: a greedy pass builds a first path that respects the ranks,
 * then reversals of stretches of it (the 2-opt move) shorten it until none helps or the budget
 * runs out. Both stages and the length measure share one cost, in which vertical distance weighs
 * more. Paths are open: they begin at the start point, which has no entry in the order, and end at
 * the last stop. Orders hold indices into the caller's stops, so they fit only that same vector.
 */
#include "autopilot/tour.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

using host::Vec2;

namespace {

float cost(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, (a.y - b.y) * Tour::VERTICAL_COST); }

bool keepsRanks(const std::vector<TourStop>& stops, const std::vector<int>& order)
{
    // ANY_TIME is -1, so starting from it lets a first rank of 0 or more pass.
    int highest = TourStop::ANY_TIME;
    for (int i : order) {
        const int r = stops[static_cast<std::size_t>(i)].rank;
        if (r == TourStop::ANY_TIME) continue;
        if (r < highest) return false;
        highest = r;
    }
    return true;
}

// Nearest stop first, among those whose rank allows them now.
std::vector<int> greedy(Vec2 start, const std::vector<TourStop>& stops)
{
    std::vector<int> order;
    std::vector<bool> taken(stops.size(), false);
    Vec2 at = start;
    for (std::size_t n = 0; n < stops.size(); ++n) {
        // Worked out again each round from the stops still untaken, so a rank opens only once the
        // lower ones are used up.
        int lowest = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (!taken[i] && stops[i].rank != TourStop::ANY_TIME) lowest = std::min(lowest, stops[i].rank);
        int best = -1;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            const bool allowed = stops[i].rank == TourStop::ANY_TIME || stops[i].rank == lowest;
            if (taken[i] || !allowed) continue;
            // The strict comparison keeps the earlier index on a tie. Some untaken stop is always
            // allowed, so best is set by the end of the loop.
            if (best < 0 || cost(at, stops[i].at) < cost(at, stops[static_cast<std::size_t>(best)].at)) best = static_cast<int>(i);
        }
        taken[static_cast<std::size_t>(best)] = true;
        order.push_back(best);
        at = stops[static_cast<std::size_t>(best)].at;
    }
    return order;
}

// Reverses a stretch of the path wherever that shortens it and keeps the ranks in order
// (only the two ends of the stretch change their neighbours).
bool improve(Vec2 start, const std::vector<TourStop>& stops, std::vector<int>& order)
{
    const std::size_t n = order.size();
    // Position 0 is the start and positions 1 to n are the stops, hence the k - 1.
    auto point = [&](std::size_t k) { return k == 0 ? start : stops[static_cast<std::size_t>(order[k - 1])].at; };
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j) {
            float delta = cost(point(i - 1), point(j)) - cost(point(i - 1), point(i));
            // When j is n the stretch ends the path, so there is no edge after it to exchange.
            if (j < n) delta += cost(point(i), point(j + 1)) - cost(point(j), point(j + 1));
            // The margin rejects gains that may be mere rounding error, which could otherwise swap
            // equal paths back and forth.
            if (delta > -1e-3f) continue;
            std::vector<int> reversed = order;
            std::reverse(reversed.begin() + static_cast<long>(i) - 1, reversed.begin() + static_cast<long>(j));
            if (!keepsRanks(stops, reversed)) continue;
            order = std::move(reversed);
            return true;
        }
    return false;
}

} // namespace

float Tour::length(Vec2 start, const std::vector<TourStop>& stops, const std::vector<int>& order)
{
    float total = 0;
    Vec2 at = start;
    for (int i : order) {
        total += cost(at, stops[static_cast<std::size_t>(i)].at);
        at = stops[static_cast<std::size_t>(i)].at;
    }
    return total;
}

std::vector<int> Tour::plan(Vec2 start, const std::vector<TourStop>& stops)
{
    std::vector<int> order = greedy(start, stops);
    // Three stops allow up to 60 changes; no stops allow none, and the order stays empty.
    int left = MAX_CHANGES_PER_STOP * static_cast<int>(stops.size());
    while (left-- > 0 && improve(start, stops, order)) {
        // each change shortens the path; the count only bounds the work
    }
    return order;
}

} // namespace autopilot
