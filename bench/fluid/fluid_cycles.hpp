#pragma once
#include <vector>

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_solver.hpp"
#include "fluid_scenario.hpp"
#include "reference_fluid.hpp"

// One full fluid cycle as the game's component runs it, for the game's solver and for the
// reference: this frame's sources, the velocity step, the density step and the drawing
// (damped while the level is in play).

struct GameCycle {
    FluidSolver fluid;
    std::vector<host::Color> colors;

    GameCycle(int NX, int NY);
    void run(const FluidScenario& scenario, bool damp);
};

struct ReferenceCycle {
    ReferenceFluid fluid;

    ReferenceCycle(int NX, int NY);
    void run(const FluidScenario& scenario, bool damp);
};
