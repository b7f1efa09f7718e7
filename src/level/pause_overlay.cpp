/*
 * Keeps current and target values for the slide and the two fades. show, hide and resumePlay only
 * set those values, and update moves them a little each frame, so a call made halfway through a
 * fade carries on from the alpha reached or set at that moment. LevelController::isShown is
 * written when a slide ends, not when it is requested. onEnable resets everything to the hidden
 * state first.
 */
#include "level/pause_overlay.hpp"

#include <algorithm>

#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "level/level_controller.hpp"

namespace {

constexpr float RUZU_FRAME_SECONDS = 0.2f;
// Not quite 0: the first frame step after enabling writes both alphas.
constexpr float ALPHA_UNSET = 1e-4f;
constexpr float QUIT_BACKGROUND_SHOWN = 0.5f;

// Moves towards the target by at most `step`, stopping on it.
float towards(float value, float target, float step)
{
    // Landing exactly on the target matters: the fades compare with == to know they are finished.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

void setAlpha(host::CanvasGroup* g, float alpha)
{
    if (g) g->alpha = alpha;
}

void activate(host::CanvasGroup* g)
{
    // Fading changes alpha only, so show has to wake groups whose objects were left inactive.
    if (g) g->gameObject().setActive(true);
}

} // namespace

void PauseOverlay::placeAt(float y)
{
    const host::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, y, 0});
}

void PauseOverlay::onEnable()
{
    // With the default curve this is y = 2560. percentY = 1 marks the slide as finished, so the
    // first update reports nothing to LevelController.
    placeAt(animSlideHide.evaluate(1));
    isShow = isPlay = ruzuVisible = isRuzuHit = false;
    percentY = 1;
    percentAlphaAll = percentAlphaBKGquit = ALPHA_UNSET;
    percentAlphaTargetAll = percentAlphaTargetBKGquit = 0;
    idRuzu = 0;
    // Cleared before the image check, so the early return leaves null here, which setAlpha and
    // activate skip.
    canvasGrFadeBKGquit2Ruzu = nullptr;
    if (!ruzuImage) {
        host::logError("HUD: no companion image (imgRuzu) on \"" + gameObject().name() + "\"");
        return;
    }
    ruzuImage->setEnabled(false);
    canvasGrFadeBKGquit2Ruzu = ruzuImage->gameObject().getComponent<host::CanvasGroup>();
}

void PauseOverlay::show()
{
    placeAt(animSlideShow.evaluate(0));
    percentY = 0;
    isShow = true;
    isPlay = false;
    activate(canvasGrFadeAll);
    activate(canvasGrFadeBKGquit);
    activate(canvasGrFadeBKGquit2Ruzu);
    percentAlphaAll = 0;
    percentAlphaTargetAll = 1;
    ruzuVisible = true;
    percentAlphaBKGquit = 0;
    percentAlphaTargetBKGquit = QUIT_BACKGROUND_SHOWN;
    if (ruzuImage) ruzuImage->setEnabled(true);
}

void PauseOverlay::hide()
{
    placeAt(animSlideHide.evaluate(1));
    percentY = 0;
    percentAlphaTargetAll = percentAlphaTargetBKGquit = 0;
    isShow = isPlay = false;
}

void PauseOverlay::resumePlay()
{
    // Leaves isShow and percentY as they are, so this starts a fade but no slide.
    percentAlphaTargetAll = percentAlphaTargetBKGquit = 0;
    isPlay = true;
}

void PauseOverlay::ruzuHit()
{
    isRuzuHit = true;
    idRuzu = 0;
    // A full period, so the first flinch frame gets its whole 0.2 s of update time.
    laps = RUZU_FRAME_SECONDS;
    if (!ruzuImage) return;
    ruzuImage->setEnabled(true);
    if (!ruzuHitSprites.empty()) ruzuImage->sprite = ruzuHitSprites[0];
}

void PauseOverlay::update()
{
    const float dt = host::Time::unscaledDeltaTime();
    animateRuzu(dt);
    slide(dt);
    fadeAll(dt);
    fadeQuitBackground(dt);
}

void PauseOverlay::animateRuzu(float dt)
{
    if (!ruzuVisible) return;
    laps -= dt;
    if (laps <= 0) {
        // Adding the period keeps the overshoot: 0.05 left and a step of 0.07 give -0.02, then
        // 0.18. An update advances one frame at most.
        laps += RUZU_FRAME_SECONDS;
        ++idRuzu;
    }
    const std::vector<host::Sprite>& frames = isRuzuHit ? ruzuHitSprites : ruzuIdleSprites;
    // With no frames the sprite stays as it is, and count - 1 below never becomes -1.
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    if (isRuzuHit) idRuzu = std::min(idRuzu, count - 1); // the flinch holds its last frame
    else if (idRuzu >= count) idRuzu = 0;
    if (ruzuImage) ruzuImage->sprite = frames[static_cast<std::size_t>(idRuzu)];
}

void PauseOverlay::slide(float dt)
{
    if (percentY < 1) {
        // At speed 2 a slide takes half a second. The level learns the new state once, on the
        // update that reaches 1.
        percentY += dt * speed;
        if (percentY >= 1) {
            percentY = 1;
            LevelController::isShown = isShow;
        }
    }
    placeAt(isShow ? animSlideShow.evaluate(percentY) : animSlideHide.evaluate(percentY));
}

void PauseOverlay::fadeAll(float dt)
{
    if (percentAlphaAll == percentAlphaTargetAll) return;
    // A step of 0.02 s at speed 2 moves the fade by 0.04, so going from 0 to 1 takes about 25
    // updates.
    percentAlphaAll = towards(percentAlphaAll, percentAlphaTargetAll, dt * speed);
    const float shown = animFadepercentIn.evaluate(percentAlphaAll);
    setAlpha(canvasGrFadeAll, shown);
    // Only a full show or a full hide hands the screen over; 0.7 leaves the game's interface be.
    if (percentAlphaTargetAll == 0 || percentAlphaTargetAll == 1) setAlpha(canvasGrHUDinGame, 1 - shown);
}

void PauseOverlay::fadeQuitBackground(float dt)
{
    if (percentAlphaBKGquit == percentAlphaTargetBKGquit) return;
    percentAlphaBKGquit = towards(percentAlphaBKGquit, percentAlphaTargetBKGquit, dt * speed);
    setAlpha(canvasGrFadeBKGquit, animFadepercentIn.evaluate(percentAlphaBKGquit));
    setAlpha(canvasGrFadeBKGquit2Ruzu, ruzuVisible && percentAlphaTargetBKGquit == 1 ? 1.0f : 0.0f);
}
