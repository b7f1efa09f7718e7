#include "autopilot/touch.hpp"

namespace autopilot {

namespace {
// Where the finger goes, as a fraction of the screen: well inside each half.
constexpr float LEFT_X = 0.25f, RIGHT_X = 0.75f, FINGER_Y = 0.5f;
} // namespace

void apply(Touch t, host::Input::State& device)
{
    if (t == Touch::None) {
        device.release();
        return;
    }
    const float w = static_cast<float>(device.screenWidth), h = static_cast<float>(device.screenHeight);
    device.press({(t == Touch::Right ? RIGHT_X : LEFT_X) * w, FINGER_Y * h});
    device.fingers = t == Touch::Level ? 2 : 1;
}

} // namespace autopilot
