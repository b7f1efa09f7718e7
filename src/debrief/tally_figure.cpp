/*
 * Plays a looping flip-book and bobs the image through its pivot. onEnable() checks the image and
 * sprites, resets the playback and starts bob(), which advances both animations each frame on
 * separate clocks, percentSpr and percent.
 */
#include "debrief/tally_figure.hpp"

#include "common/required.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"

namespace {

constexpr float BOB_RATE = 0.5f; // turns a second

} // namespace

void TallyFigure::onEnable()
{
    img = gameObject().getComponent<host::Image>();
    if (!common::haveAll(*this, "buoy", {{"its image", img != nullptr}, {"sprs", !frameSprites.empty()}})) {
        setEnabled(false);
        return;
    }
    oldEval = -1;
    percentSpr = 0;
    idSpr = 0;
    img->sprite = frameSprites[0];
    rectT = &host::rectOf(gameObject());
    stopAllSequences();
    startSequence(bob());
}

host::Sequence TallyFigure::bob()
{
    percent = 0;
    for (;;) {
        const float dt = host::Time::deltaTime();
        percentSpr += dt * speedSprites;
        if (percentSpr >= 1) {
            percentSpr -= 1;
            // The remainder wraps the last sprite to the first; onEnable() has already ruled out
            // an empty list, which would divide by zero.
            idSpr = (idSpr + 1) % static_cast<int>(frameSprites.size());
        }
        if (idSpr != oldSpr) {
            img->sprite = frameSprites[static_cast<std::size_t>(idSpr)];
            oldSpr = idSpr;
        }
        const float a = animBuoy.evaluate(percent);
        // Adding just the change since the last frame keeps the pivot's own offset: values 0.2
        // then 0.5 move it by 0.3.
        rectT->setPivot({rectT->pivot().x, rectT->pivot().y + a - oldEval});
        oldEval = a;
        percent += BOB_RATE * dt;
        if (percent > 1) percent -= 1;
        co_await host::nextFrame();
    }
}
