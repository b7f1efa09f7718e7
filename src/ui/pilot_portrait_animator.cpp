/*
 * Picks one of five sprite lists by the stored pilot id and steps through it in a sequence
 * restarted on enable.
 */
#include "ui/pilot_portrait_animator.hpp"

#include "data/keys.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/image.hpp"

const std::vector<host::Sprite>* PilotPortraitAnimator::frames() const
{
    const std::vector<host::Sprite>* lists[] = {&sprites1, &sprites2, &sprites3, &sprites4, &sprites5};
    // Ids count from 1 while the array counts from 0, so id 5 takes lists[4]; the test must follow
    // the array if a list is added.
    if (idPilot < 1 || idPilot > 5) return nullptr;
    return lists[idPilot - 1];
}

void PilotPortraitAnimator::onEnable()
{
    stopAllSequences();
    img = gameObject().getComponent<host::Image>();
    percentSpr = 0;
    idSpr = 0;
    oldSpr = 0;
    idPilot = host::prefs().getInt(data::keys::currentPERSO);
    // Shows frame 0 at once, matching oldSpr, since the loop assigns a sprite just when the index
    // changes.
    if (const auto* list = frames(); list && img && !list->empty()) img->sprite = list->front();
    startSequence(animate());
}

host::Sequence PilotPortraitAnimator::animate()
{
    while (true) {
        co_await host::nextFrame();
        const auto* list = frames();
        if (!list || list->empty() || !img) continue;
        percentSpr += host::Time::unscaledDeltaTime() * speedSprites;
        // A long frame may be worth several steps: at speed 10, 0.35 seconds from 0 makes 3.5, so
        // three steps are taken and 0.5 is kept.
        while (percentSpr >= 1) {
            percentSpr -= 1;
            idSpr = (idSpr + 1) % static_cast<int>(list->size());
        }
        if (idSpr != oldSpr) {
            img->sprite = (*list)[static_cast<std::size_t>(idSpr)];
            oldSpr = idSpr;
        }
    }
}
