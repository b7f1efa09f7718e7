#pragma once
#include <vector>

#include "host/core/math.hpp"

namespace autopilot {

// The order to visit the things to fetch in: a short path from the ship through every stop,
// so that a tall level is swept from one end to the other instead of zigzagging between the
// nearest things. Some stops must wait for others (people are fetched before the hook, whose
// head would kill them; the ledges it sweeps after it): a stop's rank says when.
struct TourStop {
    static constexpr int ANY_TIME = -1;
    host::Vec2 at;
    int rank = ANY_TIME; // stops of a lower rank come first; ANY_TIME ones go anywhere
};

class Tour {
public:
    static constexpr float VERTICAL_COST = 1.5f; // a unit up or down costs more than one across
    static constexpr int MAX_CHANGES_PER_STOP = 20; // bounds the work of shortening the path

    // Indices into `stops`, in the order to visit them.
    static std::vector<int> plan(host::Vec2 start, const std::vector<TourStop>& stops);
    static float length(host::Vec2 start, const std::vector<TourStop>& stops, const std::vector<int>& order);
};

} // namespace autopilot
