#pragma once
#include <cstdint>

namespace host {

// The frame clock. Scaled time stands still at time scale 0; unscaled and real time don't.
class Time {
public:
    static constexpr float fixedStep = 0.02f;
    // A long stall never turns into one huge step.
    static constexpr float maxFrameTime = 1.0f / 3.0f;

    static float deltaTime() { return clock().inFixedStep ? fixedStep : clock().delta; }
    static float unscaledDeltaTime() { return clock().unscaledDelta; }
    static float fixedDeltaTime() { return fixedStep; }
    static float time() { return static_cast<float>(clock().inFixedStep ? clock().fixedTime : clock().time); }
    static float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
    static double realtimeSinceStartup() { return clock().realTime; }
    static float timeScale() { return clock().scale; }
    static void setTimeScale(float s) { clock().scale = s < 0 ? 0 : s; }
    static std::uint64_t frameCount() { return clock().frame; }
    static bool inFixedStep() { return clock().inFixedStep; }

    struct State {
        float scale = 1;
        float delta = 0, unscaledDelta = 0;
        double time = 0, unscaledTime = 0, realTime = 0, fixedTime = 0;
        double fixedAccumulator = 0;
        std::uint64_t frame = 0;
        bool inFixedStep = false;

        // Starts a frame of `rawSeconds` of real time.
        void advance(double rawSeconds);
    };
    static State& clock();
};

} // namespace host
