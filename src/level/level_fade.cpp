#include "level/level_fade.hpp"

#include <algorithm>

#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/image.hpp"

void LevelFade::awake()
{
    img = gameObject().getComponent<host::Image>();
    if (img) img->color = {0, 0, 0, 1};
    pong = true;
    if (lapsRef == 0) lapsRef = defaultLapsRef;
    laps = lapsRef;
}

void LevelFade::update()
{
    // laps rests at 0 once the fade has run, so the fader hides the frame after that.
    if (laps > 0) {
        laps = std::max(0.0f, laps - host::Time::deltaTime());
    } else if (host::GameObject* fader = gameObject().parent(); fader && pong) {
        fader->setActive(false);
    }

    const float v = laps / lapsRef;
    if (img) img->color = {0, 0, 0, host::clamp01(pong ? v : 1 - v)};
}
