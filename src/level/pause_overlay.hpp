#pragma once
#include <vector>

#include "common/keyed_curve.hpp"
#include "host/core/component.hpp"
#include "host/render/sprite.hpp"

namespace host {
class CanvasGroup;
class Image;
} // namespace host

// The pause overlay: slides down over the level when it pauses and back up when play resumes,
// fades as a whole and behind its confirmation panels, and shows the companion idling or
// flinching. Runs on unscaled time: it moves while the game stands still.
class PauseOverlay : public host::Component {
public:
    float percentY = 1;
    float speed = 2;
    bool isShow = false;
    bool isPlay = false;
    float percentAlphaAll = 0, percentAlphaTargetAll = 0;
    float percentAlphaBKGquit = 0, percentAlphaTargetBKGquit = 0;
    common::KeyedCurve animFadepercentIn{{0, 0}, {1, 1}};
    common::KeyedCurve animSlideShow{{0, 2560}, {0.9f, -100}, {1, 0}};
    common::KeyedCurve animSlideHide{{0, 0}, {0.1f, -100}, {1, 2560}};
    host::CanvasGroup* canvasGrHUDinGame = nullptr;
    host::CanvasGroup* canvasGrFadeAll = nullptr;
    host::CanvasGroup* canvasGrFadeBKGquit = nullptr;
    host::CanvasGroup* canvasGrFadeBKGquit2Ruzu = nullptr;
    host::Image* ruzuImage = nullptr;
    int idRuzu = 0;
    std::vector<host::Sprite> ruzuIdleSprites, ruzuHitSprites;
    bool ruzuVisible = false;
    bool isRuzuHit = false;
    float laps = 0;

    void show();
    void hide();
    void resumePlay();
    void ruzuHit();

    void onEnable() override;
    void update() override;

private:
    void placeAt(float y);
    void animateRuzu(float dt);
    void slide(float dt);
    void fadeAll(float dt);
    void fadeQuitBackground(float dt);
};
