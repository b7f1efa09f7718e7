#pragma once
#include <string>

#include "host/core/component.hpp"

// The frame rate in the top-left corner, when switched on for the run.
class FrameRateDisplay : public host::Component {
public:
    static inline bool isEnabled = false;
    static constexpr float SMOOTHING = 0.1f;

    // The text shown: frames per second with one decimal; empty before any frame has passed.
    std::string label() const;
    int fontSize() const { return calc; }

    void start() override;
    void update() override;
    void onGUI() override;

private:
    float deltaTime = 0; // smoothed frame time
    int w = 0, h = 0, calc = 0;
};
