#pragma once
#include "host/core/component.hpp"
#include "host/core/object.hpp"
#include "host/core/sequence.hpp"

namespace host::audio {
class Source;
}

// Shakes its object on real time, so a shake runs the same whatever the time scale.
class CameraShake : public host::Component {
public:
    // The last shaker created; the one shake drives.
    static inline host::Ref<CameraShake> instance;

    host::audio::Source* audioShake = nullptr;

    // Shakes for `duration` seconds of real time by up to `amount` world units a frame;
    // replaces a running shake.
    static void shake(float duration, float amount);

    void awake() override;
    void lateUpdate() override;

private:
    host::Sequence cShake(float duration, float amount);

    float timeAtCurrentFrame = 0;
    float timeAtLastFrame = 0;
    float fakeDelta = 0;
};
