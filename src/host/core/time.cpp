/*
 * Advances one shared clock by a frame, keeping real, unscaled and scaled time apart.
 */
#include "host/core/time.hpp"

#include <algorithm>

namespace host {

Time::State& Time::clock()
{
    static State s;
    return s;
}

void Time::State::advance(double rawSeconds)
{
    rawSeconds = std::max(rawSeconds, 0.0);
    ++frame;
    realTime += rawSeconds;
    // A 2 s stall adds 2 to realTime but a third here.
    unscaledDelta = static_cast<float>(std::min(rawSeconds, static_cast<double>(maxFrameTime)));
    delta = unscaledDelta * scale;
    unscaledTime += unscaledDelta;
    time += delta;
    fixedAccumulator += delta;
}

} // namespace host
