#pragma once
#include "host/core/component.hpp"

// Fits its camera's viewport to a fixed aspect ratio with bars, once, when it starts.
class CameraFitter : public host::Component {
public:
    static constexpr float targetAspect = 0.4864865f; // width / height

    void start() override;
};
