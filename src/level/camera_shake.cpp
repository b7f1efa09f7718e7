/*
 * Moves the object by a random offset each frame until the duration is used up. lateUpdate
 * measures the real length of a frame, and the shake sequence subtracts it.
 */
#include "level/camera_shake.hpp"

#include "host/audio/source.hpp"
#include "host/core/random.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"

namespace {
float realTime() { return static_cast<float>(host::Time::realtimeSinceStartup()); }
} // namespace

void CameraShake::awake()
{
    instance = this;
    // The first frame's real time counts from here, not from the start of the run.
    timeAtLastFrame = realTime();
}

void CameraShake::lateUpdate()
{
    timeAtCurrentFrame = realTime();
    fakeDelta = timeAtCurrentFrame - timeAtLastFrame;
    timeAtLastFrame = timeAtCurrentFrame;
}

void CameraShake::shake(float duration, float amount)
{
    if (!instance) return;
    // Stops the running shake, so two never add up.
    instance->stopAllSequences();
    instance->startSequence(instance->cShake(duration, amount));
}

host::Sequence CameraShake::cShake(float duration, float amount)
{
    if (audioShake) audioShake->play();
    host::Transform& t = transform();
    while (duration > 0) {
        const host::Vec3 r = host::Random::insideUnitSphere();
        const host::Vec3 p = t.localPosition();
        t.setLocalPosition({p.x + r.x * amount, p.y + r.y * amount, 0});
        // Real seconds from the last lateUpdate; game time would stall the shake at a time scale
        // of 0.
        duration -= fakeDelta;
        co_await host::nextFrame();
    }
}
