#pragma once
#include "common/keyed_curve.hpp"
#include "host/core/component.hpp"
#include "host/core/sequence.hpp"

namespace host {
class GameObject;
class RectTransform;
} // namespace host

// A figure floating on the debrief gauge: it rides the surface a moment, then settles half-way
// to the figure before it, bobbing, and leans toward a touch on the left of the screen.
class GaugeFloat : public host::Component {
public:
    // Written by the tally's wait: the height a touch draws figures toward (screen pixels) and
    // the strength of that pull, 0 to 1.
    static inline float moderationMoveY = 0;
    static inline float moderationMovePercentY = 0;

    host::RectTransform* rectT = nullptr;
    host::RectTransform* rectTTop = nullptr;
    float percent = 0;
    common::KeyedCurve animBuoy;
    float percentTopFluidInfluence = 0;
    host::GameObject* tTop = nullptr;
    float speedDetach = 1;
    float moderation = 0;
    host::GameObject* tPreviousBuoy = nullptr;
    float some2PI = 0;

    void onEnable() override;

private:
    host::Sequence buoy();
};
