/*
 * Runs one countdown, laps, twice from lapsRef: first for the picture's fade-in, then, with pong
 * set, for its fade-out and the label's fade-in. When the second ends, the menu scene is asked
 * for.
 */
#include "ui/fade.hpp"

#include "common/scene_names.hpp"
#include "host/core/math.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/audio/source.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"

namespace {

void setWhite(host::Graphic* g, float alpha)
{
    if (g) g->color = {1, 1, 1, alpha};
}

} // namespace

void Fade::start()
{
    host::Input::setKeepAwake(true);
    img = gameObject().getComponent<host::Image>();
    setWhite(img, 0);
    setWhite(loadingText, 0);
    pong = false;
    laps = lapsRef;
    if (audioSplash) audioSplash->play();
}

void Fade::update()
{
    if (laps >= 0) {
        laps -= host::Time::deltaTime();
    } else if (!pong) {
        laps = lapsRef;
        pong = true;
    } else if (!loadAsked_) {
        // update keeps running after the request, so the flag is set first to keep it to one.
        loadAsked_ = true;
        host::scenes().load(common::MENU_SCENE);
    }
    // v falls from 1 to 0 in both halves. With lapsRef 2 and laps 0.5 it is 0.25, so the picture
    // stands at 0.75 while fading in and 0.25 while fading out.
    const float v = lapsRef > 0 ? laps / lapsRef : 0;
    if (!pong) {
        setWhite(img, host::clamp01(1 - v));
    } else {
        setWhite(img, host::clamp01(v));
        setWhite(loadingText, host::clamp01(1 - v));
    }
}
