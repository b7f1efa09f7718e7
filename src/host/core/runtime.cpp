/*
 * Drives a run frame by frame: clock and input first, then game updates and output, then
 * destruction and scene changes. The newest Runtime is the current one, and its destructor brings
 * back the one before.
 */
#include "host/core/runtime.hpp"

#include <cassert>

#include "host/core/time.hpp"
#include "host/input/input.hpp"

namespace host {

namespace {
Runtime* active = nullptr;
// Float sums of frame times land a hair short of a whole step.
constexpr double stepTolerance = 1e-9;
} // namespace

Runtime::Runtime() : previous_(active)
{
    active = this;
    Time::clock() = {};
    scheduler_.setClock(0, 0, 0);
}

Runtime::~Runtime()
{
    // Objects go while the scheduler still works and current() still finds this Runtime, as they
    // may use both on the way out.
    world_.destroyAll();
    scheduler_.clear();
    active = previous_;
}

Runtime& Runtime::current()
{
    assert(active && "no Runtime exists");
    return *active;
}

void Runtime::fixedSteps()
{
    Time::State& clock = Time::clock();
    // What is left over carries to the next frame: with a step of 0.02, an accumulator of 0.05
    // runs two steps and keeps 0.01.
    while (clock.fixedAccumulator + stepTolerance >= Time::fixedStep) {
        clock.fixedAccumulator -= Time::fixedStep;
        clock.fixedTime += Time::fixedStep;
        clock.inFixedStep = true;
        world_.fixedUpdateAll();
        if (hooks_.physicsStep) hooks_.physicsStep(Time::fixedStep);
        clock.inFixedStep = false;
    }
}

void Runtime::frame(double rawSeconds)
{
    inFrame_ = true;
    // Loads asked for from here on wait for applyPending below, so a scene isn't torn down while
    // its objects are being updated.
    scenes_.setDeferred(true);
    Time::State& clock = Time::clock();
    clock.advance(rawSeconds);
    scheduler_.setClock(clock.time, clock.realTime, clock.frame);

    Input::state().beginFrame();
    if (hooks_.pollInput) hooks_.pollInput();
    if (script_) script_->feed(Input::state(), clock.realTime, hooks_.tap);
    if (hooks_.services) hooks_.services(rawSeconds);

    world_.startPending();
    fixedSteps();
    world_.updateAll();
    scheduler_.resumeDue();
    world_.lateUpdateAll();
    if (hooks_.render) hooks_.render();
    if (hooks_.audio) hooks_.audio(rawSeconds);

    scheduler_.resumeEndOfFrame();
    world_.advanceDelayedDestroys(clock.delta);
    world_.flushDestroyed();
    scenes_.applyPending(world_);
    scenes_.setDeferred(false);
    inFrame_ = false;
}

} // namespace host
