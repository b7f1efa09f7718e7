/*
 * Generates a repeatable stream of fluid sources, so that different solvers can be fed identical
 * input. Each step moves ship and emitter along sine paths, turns their positions into grid cells
 * and records at most one write for each. Velocities come from the distance to the stored previous
 * position. Touch, noise and emitter timing draw from one random engine, so changing the order of
 * draws changes the whole run.
 */
#include "fluid_scenario.hpp"

#include <cmath>

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_grid.hpp"

namespace {

constexpr float CELL_WIDTH = 12.0f;
constexpr float CELL_HEIGHT = 12.75f;
constexpr float SHIP_FORCE = 5.0f;
constexpr float EMITTER_FORCE = 1.0f;
constexpr float SOURCE = 100.0f;
constexpr int TOUCH_FRAMES = 30; // the touch changes at most this often

} // namespace

FluidScenario::FluidScenario(int NX, int NY, unsigned seed)
    : NX_(NX), NY_(NY), width_(NX * CELL_WIDTH), height_(NY * CELL_HEIGHT), random_(seed),
      shipPos0_(shipAt(0)), emitterPos0_(emitterAt(0))
{
    writes_.reserve(2);
}

FluidScenario::Point FluidScenario::shipAt(int frame) const
{
    // Stays between 5% and 95% of the width and between 2% and 98% of the height.
    return {width_ * (0.5f + 0.45f * std::sin(0.021f * frame)),
            height_ * (0.5f + 0.48f * std::sin(0.008f * frame + 1.0f))};
}

FluidScenario::Point FluidScenario::emitterAt(int frame) const
{
    return {width_ * (0.3f + 0.1f * std::sin(0.05f * frame)), height_ * 0.4f};
}

float FluidScenario::noise() { return std::uniform_real_distribution<float>(-2.5f, 2.5f)(random_); }

void FluidScenario::next()
{
    ++frame_;
    writes_.clear();
    // On frames 30, 60 and so on the touch is drawn anew: three of the four outcomes hold it.
    if (frame_ % TOUCH_FRAMES == 0)
        held_ = std::uniform_int_distribution<int>(0, 3)(random_) != 0;
    const Point ship = shipAt(frame_);
    addShip(ship);
    addEmitter(emitterAt(frame_));
    idLineRef_ = fluidBandFirstRow(fluidCell(ship.y, 0, height_, NY_));
}

void FluidScenario::addShip(Point pos)
{
    const int i = fluidCentreNudge(fluidCell(pos.x, 0, width_, NX_), NX_);
    const int j = fluidCell(pos.y, 0, height_, NY_) - 1;
    if (!inside(i, j))
        return;
    if (held_) {
        const float u = SHIP_FORCE * ((pos.x - shipPos0_.x) + noise());
        const float dy = pos.y - shipPos0_.y;
        // Without noise v is -5 * |dy|: dy = 2 and dy = -2 both give -10. Noise larger than dy can
        // flip the sign, as dy = 2 with -2.5 gives +10.
        const float v = dy + noise() < 0 ? SHIP_FORCE * dy : SHIP_FORCE * (shipPos0_.y - pos.y);
        writes_.push_back({kOf(i, j), u, v, SOURCE});
    }
    // Stored even when the touch is up, so the next held frame measures one frame of movement and
    // not the whole pause.
    shipPos0_ = pos;
}

void FluidScenario::addEmitter(Point pos)
{
    emitterLap_ -= FRAME_TIME;
    if (emitterLap_ <= 0) {
        emitterLap_ = std::uniform_real_distribution<float>(0.1f, 0.3f)(random_);
        emitterOff_ = !emitterOff_;
    }
    if (emitterOff_)
        return;
    const int i = fluidCell(pos.x, 0, width_, NX_);
    const int j = fluidCell(pos.y, 0, height_, NY_);
    if (!inside(i, j))
        return;
    writes_.push_back({kOf(i, j), EMITTER_FORCE * (emitterPos0_.x - pos.x),
                       EMITTER_FORCE * (emitterPos0_.y - pos.y), SOURCE});
    emitterPos0_ = pos;
}
