/*
 * Runs a coin from drifting to being taken. While isAi is set, each frame reads the fluid's
 * density at the coin's cell and pushes it sideways and up. The first touch counts the coin by
 * kind, hides it and stops the drift, and a sequence destroys it once its sound has ended.
 */
#include "population/coin.hpp"

#include <algorithm>
#include <cstddef>

#include "fluid/fluid_grid.hpp"
#include "fluid/fluid_solver.hpp"
#include "host/audio/source.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"
#include "host/core/world.hpp"
#include "host/physics/collider.hpp"
#include "host/render/sprite_renderer.hpp"
#include "level/level_controller.hpp"
#include "population/points_popup.hpp"
#include "ship/ship.hpp"

namespace {

std::int32_t& counterOf(CoinKind type) { return type == CoinKind::GOLD ? Coin::goldCatchCount : Coin::silverCatchCount; }

// How far the fluid pushes along one axis this frame, capped by a fresh random reach.
float push(float density, float dt)
{
    // With a frame of 0.02 s, a density of 0.1 gives 3, below any cap, and a push of 0.75; a
    // density of 1 gives 30, cut to between 4 and 6, and a push of 1 to 1.5.
    const float cap = host::Random::range(Coin::PUSH_CAP_MIN, Coin::PUSH_CAP_MAX);
    return Coin::PUSH_SCALE * std::clamp(density * Coin::DENSITY_PUSH * dt, 0.0f, cap);
}

} // namespace

void Coin::start() { catchAlready = false; }

void Coin::update()
{
    if (isAi) drift(host::Time::deltaTime());
}

void Coin::onTriggerEnter2D(host::physics::Collider2D& other)
{
    // The coin outlives its catch by the length of the sound, and a second contact in that time
    // must not count.
    if (catchAlready) return;
    ++counterOf(type);
    catchAlready = true;
    audioBlip->play();
    isAi = false;
    gameObject().getComponent<host::SpriteRenderer>()->setEnabled(false);
    gameObject().getComponent<host::physics::CapsuleCollider2D>()->setEnabled(false);
    if (Ship* ship = Ship::of(&other.gameObject())) ship->startScoopBlink();
    PointsPopup::create(*valueFeedbackTemplate, transform().position(), LevelController::SCORE_GOLDCOIN);
    startSequence(waitBlipBeforeDestroy());
}

host::Sequence Coin::waitBlipBeforeDestroy()
{
    // Relies on the sound having been started before this sequence; otherwise the wait could end
    // at once.
    auto silent = [this] { return !audioBlip->isPlaying(); };
    co_await host::until(silent);
    gameObject().world().destroy(gameObject());
}

void Coin::drift(float dt)
{
    if (!fluid || !tLimitDownLeft || !tLimitUpRight) return;
    const host::Vec3 lo = tLimitDownLeft->position(), hi = tLimitUpRight->position();
    const int NX = fluid->NX, NY = fluid->NY;
    host::Vec3 p = transform().position();
    const int c = fluidCentreNudge(fluidCell(p.x, lo.x, hi.x, NX), NX);
    const int r = fluidCell(p.y, lo.y, hi.y, NY) - 1;
    if (c < GRID_MARGIN || r < GRID_MARGIN || c >= NX - GRID_MARGIN || r >= NY - GRID_MARGIN) return;
    // Rows are NX + 2 cells long: with NX = 64, column 10 of row 5 is cell 340.
    const std::size_t k = static_cast<std::size_t>(c + (NX + 2) * r);
    // A field that never started (no ship in the map) has no cells to read.
    if (k + 1 >= fluid->density.size()) return;
    const float g = fluid->density[k];
    if (g < MIN_DENSITY) return;
    const float h = fluid->density[k + 1];
    // Sideways it goes right when the right-hand cell is at least as dense, else left. Each axis
    // draws its own cap.
    p.x += (h >= g ? 1 : -1) * push(g, dt);
    p.y += push(g, dt);
    p.x = std::clamp(p.x, lo.x + LEVEL_MARGIN_X, hi.x - LEVEL_MARGIN_X);
    p.y = std::clamp(p.y, lo.y + LEVEL_MARGIN_Y, hi.y - LEVEL_MARGIN_Y);
    p.z = 0;
    transform().setPosition(p);
}
