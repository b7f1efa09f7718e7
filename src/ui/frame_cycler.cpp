/*
 * Restarts at the first frame on enable, then steps through the list in a sequence that changes
 * the sprite when the index moves.
 */
#include "ui/frame_cycler.hpp"

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/image.hpp"

void FrameCycler::onEnable()
{
    stopAllSequences();
    img = gameObject().getComponent<host::Image>();
    percentSpr = 0;
    idSpr = 0;
    oldSpr = 0;
    if (img && !frameSprites.empty()) img->sprite = frameSprites.front();
    startSequence(animate());
}

host::Sequence FrameCycler::animate()
{
    while (true) {
        co_await host::nextFrame();
        percentSpr += host::Time::deltaTime() * speedSprites;
        if (percentSpr >= 1 && !frameSprites.empty()) {
            percentSpr -= 1;
            idSpr = (idSpr + 1) % static_cast<int>(frameSprites.size());
        }
        // With an empty list idSpr stays 0, equal to the oldSpr set in onEnable, so the list is
        // not indexed.
        if (idSpr != oldSpr && img) {
            img->sprite = frameSprites[static_cast<std::size_t>(idSpr)];
            oldSpr = idSpr;
        }
    }
}
