/*
 * Moves, ages, spawns and draws the particles of one emitter, all kept in a single vector. play()
 * opens a cycle with a burst, then each update() steps the living, drops the expired and emits
 * what the rate owes. Colour and size are not stored: draw() works them out from a particle's age.
 */
#include "host/render/particles.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/render/painter.hpp"
#include "host/render/view.hpp"

namespace host {

void ParticleSystem::awake()
{
    if (main.playOnAwake) play();
}

void ParticleSystem::play()
{
    // Calling this while already playing changes nothing: no second burst, and the cycle keeps its
    // time.
    if (!playing_) {
        cycleTime_ = 0;
        owed_ = 0;
        emit(emission.burstCount);
    }
    playing_ = true;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count)
{
    const Vec2 at = transform().position().xy();
    // The cosine and sine below measure from the x axis, so 90 degrees turn that into up.
    const float up = transform().rotation() + 90;
    // What the cap refuses is dropped, not owed for later.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) {
        const float a = degToRad(up + Random::range(-spreadAngle, spreadAngle));
        particles_.push_back({at, Vec2{std::cos(a), std::sin(a)} * main.startSpeed, 0, main.startLifetime});
    }
}

void ParticleSystem::update()
{
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Tested after the step above, so particles of a stopped emitter still move and expire.
    if (!playing_) return;
    owed_ += emission.rateOverTime * dt;
    const int due = static_cast<int>(owed_);
    // The fraction carries over: at 10 a second and steps of 0.25 s, 2.5 are owed, 2 leave, and
    // the next step has 3 due.
    owed_ -= static_cast<float>(due);
    emit(due);
    cycleTime_ += dt;
    if (cycleTime_ < main.duration) return;
    cycleTime_ -= main.duration;
    if (main.loop) emit(emission.burstCount);
    else playing_ = false;
}

Color ParticleSystem::colorAt(const Particle& p) const
{
    // A lifetime of zero counts as fully aged, which avoids the division.
    const float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
    const Color& s = main.startColor;
    return {s.r * lerp(1, endColor.r, t), s.g * lerp(1, endColor.g, t), s.b * lerp(1, endColor.b, t),
            s.a * lerp(1, endColor.a, t)};
}

float ParticleSystem::sizeAt(const Particle& p) const
{
    const float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
    return main.startSize * lerp(1, endSize, t);
}

std::optional<Rect> ParticleSystem::bounds() const
{
    if (particles_.empty()) return std::nullopt;
    // Half the largest size a particle can have: at an endSize below 1 that is the start size.
    const float reach = main.startSize * std::max(1.0f, endSize) / 2;
    Rect r = Rect::around(particles_.front().position);
    for (const Particle& p : particles_) r = Rect::around(Vec2{r.x, r.y}, Vec2{r.xMax(), r.yMax()}, p.position);
    return Rect{r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
}

void ParticleSystem::draw(Painter& painter, const View& view)
{
    const float k = view.pixelsPerUnit();
    for (const Particle& p : particles_) {
        const float size = sizeAt(p) * k;
        const Quad q{view.toPixels(p.position), {size, size}};
        if (sprite) painter.draw(sprite.texture, sprite.rect, q, colorAt(p));
        else painter.fill(q, colorAt(p));
    }
}

} // namespace host
