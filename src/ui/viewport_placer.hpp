#pragma once
#include "host/core/component.hpp"

// Scales its interface object into the fitted 9:16 viewport of the main camera and clamps its
// position inside it, once when the scene starts.
class ViewportPlacer : public host::Component {
public:
    bool smallest = false; // keep the proportions: the smaller of the two fractions both ways

    void start() override;
};
