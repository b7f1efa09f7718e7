/*
 * Runs a fluid simulation driven by the ship, touch input and emitters, and paints part of it into
 * a texture. Each unfrozen frame, update() picks which passes to run: sources are written and the
 * velocity stepped, then the density stepped, then the band painted. The passes may fall in
 * different frames, so they hand work on through the solver's member fields. The source rules also
 * share pos, i, j and k, which hold only the source being processed, and pos0, which carries each
 * source's position from one pass to the next.
 */
#include "fluid/fluid_field.hpp"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <span>

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_driving.hpp"
#include "fluid/fluid_grid.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"
#include "host/input/input.hpp"
#include "host/render/texture.hpp"
#include "host/ui/image.hpp"

namespace {

// The solver is given ten times the frame time, whatever the interval.
constexpr float STEP_TIME_PER_FRAME_TIME = 10;
constexpr float EMITTER_LAP_MIN = 0.1f, EMITTER_LAP_MAX = 0.3f; // seconds on, or off
constexpr float SHIP_PUSH_NOISE = 2.5f;

constexpr GameState FROZEN_STATES[] = {GameState::Pause, GameState::Pausing, GameState::UnPause};

// The ship emits a little above or below its centre, by pilot.
struct ShipSourceOffset {
    PilotId pilot;
    float y;
};
constexpr ShipSourceOffset SHIP_SOURCE_OFFSETS[] = {
    {PilotId::Orvel, 8}, {PilotId::Halden, -4}, {PilotId::Ysolde, -12}};
constexpr float SHIP_SOURCE_OFFSET_OTHERS = 4;

float shipSourceOffset(PilotId pilot)
{
    for (const ShipSourceOffset& o : SHIP_SOURCE_OFFSETS)
        if (o.pilot == pilot)
            return o.y;
    return SHIP_SOURCE_OFFSET_OTHERS;
}

bool frozen(GameState state)
{
    return std::find(std::begin(FROZEN_STATES), std::end(FROZEN_STATES), state) != std::end(FROZEN_STATES);
}

float emitterLap() { return host::Random::range(EMITTER_LAP_MIN, EMITTER_LAP_MAX); }

// One colour channel of the drawing, as the band painter calls it.
struct Channel {
    // Held by reference, so a Channel must not outlive its curve; here each one lives only for a
    // paint call.
    const common::KeyedCurve& curve;
    float operator()(float t) const { return curve.evaluate(t); }
};

// Same keys bit for bit: the curves give the same values.
bool sameKeys(const common::KeyedCurve& a, const common::KeyedCurve& b)
{
    const auto& ka = a.keys();
    const auto& kb = b.keys();
    // The sizes must be compared first: this form of std::equal reads as many keys from kb as ka
    // has.
    return ka.size() == kb.size() &&
           std::equal(ka.begin(), ka.end(), kb.begin(), [](const common::KeyedCurve::Key& x, const common::KeyedCurve::Key& y) {
               return std::memcmp(&x.time, &y.time, sizeof x.time) == 0 &&
                      std::memcmp(&x.value, &y.value, sizeof x.value) == 0;
           });
}

} // namespace

void FluidField::start()
{
    clearData();
    tex = std::make_shared<host::Texture>(NX, NY / 3);
    raw->color = {1, 1, 1, 1};
    raw->texture = tex;
    lapsEnergySources.resize(tEnergySources.size());
    // A random first lap for each source keeps the emitters from switching in step.
    std::generate(lapsEnergySources.begin(), lapsEnergySources.end(), emitterLap);
    energySources.assign(tEnergySources.size(), false);
    char texel[48];
    std::snprintf(texel, sizeof texel, "(%g, %g)", 1.0 / raw->texture->width(), 1.0 / raw->texture->height());
    showme = texel;
    raw->texture->filterMode = host::FilterMode::Point;
}

void FluidField::clearData()
{
    createFields();
    // At least one slot, because the ship's rule reads and writes pos0[0].
    energySourceMaxCount = std::max(energySourceMaxCount, 1);
    pos0.assign(static_cast<std::size_t>(energySourceMaxCount), {});
    // Starting from the present positions keeps the first push from being measured from the
    // origin.
    for (int n = 0; n < sourceCount(); ++n)
        if (host::Transform* t = RisingSource(n))
            pos0[n] = t->position();
    colors.assign(static_cast<std::size_t>(NX * NY / 3), FLUID_CLEAR);
    myTimeFrameCount = 0;
}

void FluidField::update()
{
    // Returning before the counter advances lets the cycle resume at the pass where it stopped.
    if (frozen(LevelController::gameState))
        return;
    // The mean over the whole run, so a single slow frame hardly changes the interval.
    avgFrameRate = static_cast<float>(host::Time::frameCount()) / static_cast<float>(host::Time::realtimeSinceStartup());
    interval = fluidInterval(avgFrameRate);
    const float dt = host::Time::deltaTime() * STEP_TIME_PER_FRAME_TIME;
    const FluidPasses passes = fluidPasses(interval, myTimeFrameCount, static_cast<int>(host::Time::frameCount()));
    if (passes.velocity) {
        // Clears and refills dens0 too, which velStep leaves alone and the density pass consumes
        // later.
        getFromInput(dens0, forceX, forceY);
        velStep(velocityX, velocityY, forceX, forceY, visc, dt);
    }
    if (passes.density)
        densStep(density, dens0, velocityX, velocityY, diff, dt);
    if (passes.drawing) {
        if (levelEnded(LevelController::gameState))
            drawDensityNoDamp();
        else
            drawDensity();
    }
    ++myTimeFrameCount;
}

void FluidField::getFromInput(Field& d, Field& u, Field& v)
{
    // After a step these arrays hold the solver's scratch values, which would otherwise be taken
    // for forces and density.
    for (Field* field : {&d, &v, &u})
        std::fill(field->begin(), field->end(), 0.0f);
    shipRule(d, u, v);
    for (int n = 1; n < sourceCount(); ++n)
        emitterRule(n, d, u, v);
}

void FluidField::emitterRule(int n, Field& d, Field& u, Field& v)
{
    // Only frames with a velocity pass count the lap down, each by its own frame time.
    lapsEnergySources[n] -= host::Time::deltaTime();
    if (lapsEnergySources[n] <= 0) {
        lapsEnergySources[n] = emitterLap();
        energySources[n] = !energySources[n];
    }
    host::Transform* emitter = RisingSource(n);
    // pos0 is left alone while the emitter is off, so its first push afterwards spans all the
    // movement since its last active pass.
    if (energySources[n] || !emitter)
        return;
    pos = emitter->position();
    i = columnOf(pos.x);
    j = rowOf(pos.y);
    if (!inGrid(i, j))
        return;
    // With NX = 64 the stride is 66, so column 10 of row 3 is index 10 + 66 * 3 = 208.
    k = i + Nadd2 * j;
    // An emitter pushes against its own motion.
    u[k] = forceEnemy * (pos0[n].x - pos.x);
    v[k] = forceEnemy * (pos0[n].y - pos.y);
    d[k] = source;
    pos0[n] = pos;
}

void FluidField::shipRule(Field& d, Field& u, Field& v)
{
    host::Transform* ship = RisingSource(0);
    if (!ship)
        return;
    pos = ship->position() + host::Vec3{0, shipSourceOffset(LevelController::currentPilot), 0};
    // With NX = 64, column 10 becomes 12, column 20 becomes 21 and column 40 becomes 38.
    i = fluidCentreNudge(columnOf(pos.x), NX);
    j = rowOf(pos.y) - 1;
    if (!inGrid(i, j))
        return;
    k = i + Nadd2 * j;
    const bool ended = levelEnded(LevelController::gameState);
    const bool emitting = ended || host::Input::pointerHeld();
    // Runs for every pass with the ship's cell in the grid, even one that adds no push or density.
    LevelController::targetEngineCurve = fluidTargetEngineCurve(LevelController::targetEngineCurve, emitting, host::Time::deltaTime());
    // The pass in which a touch begins, or the first one after the play ends, only takes
    // the ship's place.
    const bool beginning = (!levelEnded(oldState) && ended) || host::Input::pointerDown();
    if (!(emitting && beginning)) {
        if (emitting)
            pushFromShip(u, v);
        oldState = GameState::waitDebriefStart;
        if (emitting)
            d[k] = source;
    }
    // Must follow the push, which needs the previous place. It is stored without a touch as well,
    // so a new touch does not inherit the distance flown before it.
    pos0[0] = pos;
}

void FluidField::pushFromShip(Field& u, Field& v)
{
    const host::Vec3 last = pos0[0];
    // The noise is scaled by the gain too: at force 5 a motionless ship still pushes sideways by
    // up to 12.5 either way.
    u[k] = force * ((pos.x - last.x) + host::Random::range(-SHIP_PUSH_NOISE, SHIP_PUSH_NOISE));
    // The noise only picks the sign: the push is mostly downward, against the ship's climb.
    const float r2 = host::Random::range(-SHIP_PUSH_NOISE, SHIP_PUSH_NOISE);
    // The size is force times the vertical move, so a ship holding its height gives none. At force
    // 5, a climb of 0.2 gives -1 when r2 is 1 and +1 when r2 is -1; moves larger than 2.5 either
    // way outweigh the noise and push down.
    v[k] = (pos.y - last.y) + r2 < 0 ? force * (pos.y - last.y) : force * (last.y - pos.y);
}

void FluidField::drawDensity() { paintBand(true); }

void FluidField::drawDensityNoDamp() { paintBand(false); }

void FluidField::paintBand(bool damp)
{
    idLineScroll = rowOf(tcamera->position().y);
    if (host::Transform* ship = RisingSource(0))
        idLinePlayer = rowOf(ship->position().y);
    idLineRef = fluidBandFirstRow(idLineScroll);
    // Fades the simulated density itself, not just its picture, so the next density step starts
    // from the faded values.
    if (damp)
        fluidDampDensity(density, NX, NY);
    if (sameKeys(animR, animG) && sameKeys(animR, animB))
        fluidPaintBandGrey(density, NX, NY, idLineRef, Channel{animR}, colors);
    else
        fluidPaintBand(density, NX, NY, idLineRef, Channel{animR}, Channel{animG}, Channel{animB}, colors);
    // With NY not a multiple of 3 the buffer holds a few more colours than the texture.
    tex->setPixels(std::span<const host::Color>(colors).first(static_cast<std::size_t>(NX * (NY / 3))));
    tex->apply();
}

int FluidField::sourceCount() const
{
    return std::min(energySourceMaxCount, static_cast<int>(tEnergySources.size()));
}

host::Transform* FluidField::RisingSource(int n) const
{
    // Null past the end of the list, and a listed entry may be null as well, so callers test the
    // result.
    return n < static_cast<int>(tEnergySources.size()) ? tEnergySources[n] : nullptr;
}

// The bounds are read at each call, so moving either corner transform takes effect at once. Over
// 0..64 with 64 columns, x = 10.2 rounds up to column 11.
int FluidField::columnOf(float x) const { return fluidCell(x, tPosMin->position().x, tPosMax->position().x, NX); }

int FluidField::rowOf(float y) const { return fluidCell(y, tPosMin->position().y, tPosMax->position().y, NY); }
