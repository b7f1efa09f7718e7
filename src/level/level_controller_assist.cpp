#include <algorithm>

#include "host/core/time.hpp"
#include "level/level_controller.hpp"

// The settings as they are now, taken on at once: a slower or faster game, and the clock's
// extra half given or taken back (never the last second) when its switch changed.
void LevelController::applyAssist()
{
    const data::Assist now = data::Assist::current();
    if (now.moreTime != assist.moreTime) {
        const float extra = levelClock * (data::Assist::MORE_TIME - 1);
        scoreTimeInSec = now.moreTime ? scoreTimeInSec + extra : std::max(scoreTimeInSec - extra, std::min(scoreTimeInSec, 1.0f));
    }
    assist = now;
    assisted = assisted || now.any();
    host::Time::setTimeScale(now.timeScale());
}
