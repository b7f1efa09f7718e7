#pragma once
#include "fluid/fluid_field.hpp"
#include "host/core/runtime.hpp"

// The level's fluid component on its own over the level's 228 x 960 units, with the touch
// held, the ship flying a loop and one emitter rising: one frame is its own update.
class UseFluidFrame {
public:
    UseFluidFrame(int NX, int NY);
    // Moves the ship along its loop, then runs the component's frame.
    void next();
    const FluidField& fluid() const { return fluid_; }

private:
    host::Runtime runtime_;
    host::GameObject& ship_;
    host::GameObject& emitter_;
    FluidField& fluid_;
    int frame_ = 0;
};
