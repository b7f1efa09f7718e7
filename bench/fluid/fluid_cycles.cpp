#include "fluid_cycles.hpp"

#include <algorithm>

namespace {

// The level's colour curve, used for all three channels.
const ReferenceCurve CURVE{{{0, 1}, {0.25f, 0.96f}, {0.75f, 1}, {1, 0.95f}}};

} // namespace

GameCycle::GameCycle(int NX, int NY) : fluid(NX, NY), colors(NX * NY / 3, FLUID_CLEAR) {}

void GameCycle::run(const FluidScenario& scenario, bool damp)
{
    FluidSolver& f = fluid;
    for (FluidSolver::Field* source : {&f.dens0, &f.forceX, &f.forceY})
        std::fill(source->begin(), source->end(), 0.0f);
    scenario.apply(f.dens0, f.forceX, f.forceY);
    f.velStep(f.velocityX, f.velocityY, f.forceX, f.forceY, FluidScenario::VISC, FluidScenario::DT);
    f.densStep(f.density, f.dens0, f.velocityX, f.velocityY, FluidScenario::DIFF, FluidScenario::DT);
    if (damp)
        fluidDampDensity(f.density, f.NX, f.NY);
    // One curve for the three channels, as the level has it: the game paints it once a texel.
    fluidPaintBandGrey(f.density, f.NX, f.NY, scenario.idLineRef(), CURVE, colors);
}

ReferenceCycle::ReferenceCycle(int NX, int NY) : fluid(NX, NY) {}

void ReferenceCycle::run(const FluidScenario& scenario, bool damp)
{
    ReferenceFluid& f = fluid;
    f.clearSources(f.dens0, f.forceX, f.forceY);
    scenario.apply(f.dens0, f.forceX, f.forceY);
    f.velStep(f.velocityX, f.velocityY, f.forceX, f.forceY, FluidScenario::VISC, FluidScenario::DT);
    f.densStep(f.density, f.dens0, f.velocityX, f.velocityY, FluidScenario::DIFF, FluidScenario::DT);
    f.drawDensity(scenario.idLineRef(), damp, CURVE, CURVE, CURVE);
}
