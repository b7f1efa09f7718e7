#pragma once
#include "host/core/component.hpp"

// Widens its interface rectangle on screens wider than 9:16, each time it is enabled.
class WidthExpander : public host::Component {
public:
    static constexpr float IDEAL_RATIO = 0.5625f;
    static constexpr float INGAME_WIDTH = 1440; // canvas reference units

    float Screenwidth = 0;
    float Screenheight = 0;
    float realRatio = 0;
    float idealRatio = 0;
    float ratioRatio = 0;
    bool ingame = false;

    void onEnable() override;
};
