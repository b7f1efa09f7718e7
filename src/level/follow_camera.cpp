/*
 * Moves the camera up or down on each fixed step by a share of its height gap to the target, then
 * applies the offset and the height limits.
 */
#include "level/follow_camera.hpp"

#include "host/core/time.hpp"
#include "host/core/transform.hpp"

void FollowCamera::start() { targetPos = transform().position(); }

void FollowCamera::fixedUpdate()
{
    if (!target) return;
    host::Transform& t = transform();
    const host::Vec3 at = t.position();
    const host::Vec2 d = target->transform().position().xy() - at.xy();
    const float length = d.length();
    interpVelocity = followGain * length;
    // The length cancels out in the product below: a height gap of 2 over 0.02 s gives 5 * 2 *
    // 0.02 = 0.2, however far aside the target is. The threshold avoids a division by zero.
    const float unitY = length > minDirectionLength ? d.y / length : 0;

    targetPos = {0, at.y + unitY * interpVelocity * host::Time::fixedDeltaTime(), 0};
    host::Vec3 placed = targetPos + offset;
    if (placed.y < minCamY) placed.y = minCamY;
    else if (placed.y > maxCamY) placed.y = maxCamY;
    t.setPosition(placed);
}
