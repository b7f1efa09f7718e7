/*
 * Chooses how many frames a fluid cycle takes and which passes run in a given frame, and eases the
 * engine curve down once emission stops.
 */
#include "fluid/fluid_driving.hpp"

#include <algorithm>

namespace {

struct IntervalStep {
    float belowFrameRate;
    int interval;
};
constexpr IntervalStep INTERVAL_STEPS[] = {{25.0f, 3}, {30.0f, 2}};

} // namespace

int fluidInterval(float avgFrameRate)
{
    // The first match wins, so limits must ascend: 20 has to meet the 25 entry before the 30 one.
    for (const IntervalStep& step : INTERVAL_STEPS)
        if (avgFrameRate < step.belowFrameRate)
            return step.interval;
    return 1;
}

FluidPasses fluidPasses(int interval, int myTimeFrameCount, int frameCount)
{
    const bool every = interval == 1;
    const int turn = myTimeFrameCount % interval;
    // With an interval of 2, turn is never 2, so drawing runs on the host's odd frames instead.
    return {
        every || turn == 0,
        every || turn == 1,
        every || turn == 2 || (interval == 2 && frameCount % 2 == 1),
    };
}

float fluidTargetEngineCurve(float current, bool emitting, float frameTime)
{
    return emitting ? 1.0f : std::max(current - frameTime, 0.0f);
}
