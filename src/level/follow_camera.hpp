#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"

namespace host {
class RawImage;
}

// Keeps the level camera on its target's height, smoothed and clamped between two heights;
// the camera's x and z come from `offset` alone.
class FollowCamera : public host::Component {
public:
    static constexpr float followGain = 5;         // follow speed per unit of distance
    static constexpr float minDirectionLength = 0.00001f; // closer than this the camera holds

    float interpVelocity = 0;
    float minDistance = 0, followDistance = 0; // authored, not read by the follow
    host::Ref<host::GameObject> target;
    host::Vec3 offset{};
    host::RawImage* FluidRawImg = nullptr; // authored, not read by the follow
    static inline float ratioPosCam = 0, ratioPosTarget = 0;
    float minCamY = 0, maxCamY = 0;
    float minTargetY = 0, maxTargetY = 0; // authored, not read by the follow

    void start() override;
    void fixedUpdate() override;

private:
    host::Vec3 targetPos{};
};
