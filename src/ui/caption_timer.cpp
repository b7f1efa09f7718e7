/*
 * Restarts a caption's age when its words change and derives the group's opacity from that age.
 */
#include "ui/caption_timer.hpp"

#include <algorithm>

#include "host/core/time.hpp"
#include "host/ui/group.hpp"
#include "host/ui/text.hpp"

void CaptionTimer::update()
{
    if (!caption || !group) return;
    if (caption->text != shown_) {
        shown_ = caption->text;
        age_ = 0;
    }
    age_ += host::Time::deltaTime();
    // Holding 3 seconds and fading over 2, an age of 4 gives 0.5. Without a fade time the
    // comparison yields 0 or 1, a plain cut with no division by zero.
    const float fading = fadeSeconds > 0 ? (age_ - holdSeconds) / fadeSeconds : age_ > holdSeconds;
    group->alpha = shown_.empty() ? 0 : 1 - std::clamp(fading, 0.0f, 1.0f);
}
