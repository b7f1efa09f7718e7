#pragma once
#include <cstdint>
#include <string>

#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/sequence.hpp"

namespace host {
struct Template;
class WorldText;
} // namespace host

// A point pop-up: a number in the world that grows, holds and fades while it rises, then
// removes itself. Pop-ups made together appear one after another, `waitNext` apart.
class PointsPopup : public host::Component {
public:
    static inline float waitNext = 0;

    static constexpr float PACING = 0.075f;     // s between pop-ups made together
    static constexpr float PHASE_RATE = 2;      // grow, hold and fade last half a second each
    static constexpr float RISE_SPEED = 40;     // units per second while growing and holding
    static constexpr float FADE_RISE_SPEED = 20;
    static constexpr host::Color GAIN_COLOR{0, 0, 0, 1};
    static constexpr host::Color LOSS_COLOR{0.7f, 0, 0, 1}; // dark enough for its pale plate

    bool isTime = false; // the value is seconds
    host::WorldText* tmpValue = nullptr;
    std::int32_t value = 0;
    float bonusZoom = 1;
    float myWaitNext = 0;

    // A pop-up from `objectTemplate` at `at` with no rotation, showing `score` truncated.
    static PointsPopup& create(const host::Template& objectTemplate, host::Vec3 at, float score);
    // Final scale: larger for larger values.
    static float zoomFor(std::int32_t value);
    // "+4" for a gain; "0", "-20" or, in seconds, "-5 sec" otherwise.
    static std::string textFor(std::int32_t value, bool isTime);

    void onEnable() override;
    host::Sequence lifeAndDeathValue();

private:
    void showValue();
    void setScale(float s);
    void setOpacity(float a);
    // One frame of a phase: the phase's progress and the rise.
    void advance(float& p, float riseSpeed);
};
