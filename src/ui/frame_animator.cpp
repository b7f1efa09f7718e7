/*
 * Counts percent down from 1 and moves to the next sprite when it drops below 0.
 */
#include "ui/frame_animator.hpp"

#include <algorithm>

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/image.hpp"

void FrameAnimator::show()
{
    // The size test also covers an empty list, where index 0 is already out of range.
    if (img && idSpr < static_cast<int>(frameSprites.size())) img->sprite = frameSprites[static_cast<std::size_t>(idSpr)];
}

void FrameAnimator::start()
{
    if (!img) img = gameObject().getComponent<host::Image>();
    speed = std::max(speed, MIN_SPEED);
    percent = 1;
    idSpr = 0;
    show();
}

void FrameAnimator::update()
{
    if (frameSprites.empty()) return;
    percent -= host::Time::deltaTime() * speed;
    if (percent < 0) {
        // Adding 1 keeps the overshoot: -0.2 becomes 0.8, so the next frame is shorter.
        percent += 1;
        idSpr = (idSpr + 1) % static_cast<int>(frameSprites.size());
        show();
    }
}
