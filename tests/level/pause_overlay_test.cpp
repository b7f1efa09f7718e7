/*
 * Drives the pause overlay alone, on a bare runtime without the level scene, and checks its slide,
 * its fades and the companion's animation. A fixture wires the panel and then enables it; the
 * tests show it, run a counted number of 1/60 s frames and read positions, alphas and pictures.
 * The time scale and the level's shown flag are shared by the whole process, so the fixture resets
 * the flag and tests that stop time start it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/render/texture.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "level/pause_overlay.hpp"
#include "level/level_controller.hpp"

namespace {

// The overlay alone: its panel, its groups and the companion, as the level scene authors them.
struct Overlay {
    // Members are initialised in declaration order, so the runtime must stay above the groups and
    // objects created from it.
    host::Runtime runtime;
    host::CanvasGroup& all = group("all");
    host::CanvasGroup& quit = group("quit");
    host::CanvasGroup& inGame = group("inGame");
    host::GameObject& panel = runtime.world().create("panel");
    host::Image& ruzu = runtime.world().create("ruzu", &panel).addComponent<host::Image>();
    PauseOverlay* hud = nullptr;

    Overlay(int idleFrames = 3, int hitFrames = 4)
    {
        // This group is not handed to the overlay, which has to find it on the companion itself.
        ruzu.gameObject().addComponent<host::CanvasGroup>();
        // The panel stays inactive until the fields are set, so that enabling the overlay finds
        // its groups and pictures in place.
        panel.setActive(false);
        hud = &panel.addComponent<PauseOverlay>();
        hud->speed = 2;
        hud->canvasGrFadeAll = &all;
        hud->canvasGrFadeBKGquit = &quit;
        hud->canvasGrHUDinGame = &inGame;
        hud->ruzuImage = &ruzu;
        hud->ruzuIdleSprites = pictures(idleFrames);
        hud->ruzuHitSprites = pictures(hitFrames);
        panel.setActive(true);
        LevelController::isShown = false;
    }
    host::CanvasGroup& group(const char* name) { return runtime.world().create(name).addComponent<host::CanvasGroup>(); }
    static std::vector<host::Sprite> pictures(int n)
    {
        std::vector<host::Sprite> out;
        // Each picture gets a texture of its own, because shownFrame tells them apart by texture.
        for (int i = 0; i < n; ++i) out.push_back(host::Sprite::whole(std::make_shared<host::Texture>(1, 1)));
        return out;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }
    float y() const { return panel.transform().localPosition().y; }
    int shownFrame(const std::vector<host::Sprite>& set) const
    {
        auto it = std::ranges::find(set, ruzu.sprite.texture, &host::Sprite::texture);
        return it == set.end() ? -1 : static_cast<int>(it - set.begin());
    }
};

TEST(PauseOverlay, EnablingHidesTheOverlayAboveTheScreen)
{
    Overlay o;
    EXPECT_FLOAT_EQ(o.y(), 2560);
    EXPECT_FALSE(o.ruzu.enabled());
    EXPECT_EQ(o.hud->canvasGrFadeBKGquit2Ruzu, o.ruzu.gameObject().getComponent<host::CanvasGroup>());
}

TEST(PauseOverlay, TheSlideInOvershootsAndEndsExactlyOnZeroEvenWithTimeStopped)
{
    Overlay o;
    host::Time::setTimeScale(0);
    o.hud->show();
    float lowest = 1e9f;
    // At speed 2 each frame adds 1/30 of the slide, so the loop stops at 29/30, one frame short of
    // the end.
    for (int i = 0; i < 29; ++i) {
        o.frames(1);
        lowest = std::min(lowest, o.y());
    }
    EXPECT_FALSE(LevelController::isShown);
    o.frames(1); // 30 frames of 1/60 s at speed 2: half a second
    EXPECT_TRUE(LevelController::isShown);
    EXPECT_LT(lowest, -90); // passed the overshoot
    EXPECT_FLOAT_EQ(o.y(), 0);
    EXPECT_FLOAT_EQ(o.hud->percentY, 1);
    host::Time::setTimeScale(1);
}

TEST(PauseOverlay, HidingSlidesItBackUpAndTellsTheLevel)
{
    Overlay o;
    o.hud->show();
    // One frame more than the 30 the slide needs, so hiding starts from rest at 0.
    o.frames(31);
    o.hud->hide();
    o.frames(1);
    EXPECT_LT(o.y(), 0); // first a little down, then away
    o.frames(30);
    EXPECT_FALSE(LevelController::isShown);
    EXPECT_FLOAT_EQ(o.y(), 2560);
}

TEST(PauseOverlay, OnlyAFullShowOrHideHandsTheInGameInterfaceOver)
{
    Overlay o;
    o.hud->show();
    o.frames(40);
    EXPECT_FLOAT_EQ(o.all.alpha, 1);
    EXPECT_FLOAT_EQ(o.inGame.alpha, 0);
    // A target short of 1 fades the overlay but leaves the in-game interface alone; the curve
    // gives 0.49 * 1.6 = 0.784.
    o.hud->percentAlphaTargetAll = 0.7f;
    o.frames(40);
    EXPECT_NEAR(o.all.alpha, 0.7f * 0.7f * (3 - 2 * 0.7f), 1e-5f); // the fade curve at 0.7
    EXPECT_FLOAT_EQ(o.inGame.alpha, 0);                           // left where it was
    o.hud->resumePlay();
    o.frames(40);
    EXPECT_FLOAT_EQ(o.inGame.alpha, 1);
    EXPECT_TRUE(o.hud->isPlay);
}

TEST(PauseOverlay, TheCompanionShowsOnlyWhileAConfirmationHoldsTheQuitBackgroundFull)
{
    Overlay o;
    o.hud->show();
    o.frames(40);
    EXPECT_FLOAT_EQ(o.hud->canvasGrFadeBKGquit2Ruzu->alpha, 0);
    o.hud->percentAlphaTargetBKGquit = 1;
    // One frame is enough each way: the companion's alpha switches between 0 and 1, and a target
    // of 0.7 counts as off.
    o.frames(1);
    EXPECT_FLOAT_EQ(o.hud->canvasGrFadeBKGquit2Ruzu->alpha, 1);
    o.hud->percentAlphaTargetBKGquit = 0.7f;
    o.frames(1);
    EXPECT_FLOAT_EQ(o.hud->canvasGrFadeBKGquit2Ruzu->alpha, 0);
}

TEST(PauseOverlay, TheIdleLoopWrapsAndTheFlinchHoldsItsLastFrame)
{
    Overlay o(3, 4);
    host::Time::setTimeScale(0);
    o.hud->show();
    std::vector<int> idle;
    // Each pass advances one picture, even with time stopped; with three pictures the third step
    // wraps to 0.
    for (int i = 0; i < 4; ++i) {
        o.frames(12); // 0.2 s
        idle.push_back(o.shownFrame(o.hud->ruzuIdleSprites));
    }
    EXPECT_EQ(idle, (std::vector<int>{1, 2, 0, 1}));
    o.hud->ruzuHit();
    std::vector<int> hit{o.shownFrame(o.hud->ruzuHitSprites)};
    // Half a step of offset puts the samples at 0.3, 0.5, 0.7, 0.9 and 1.1 s, clear of the changes
    // at 0.2, 0.4 and 0.6 s. The last two find picture 3 still held.
    o.frames(6); // sampled between the 0.2 s steps
    for (int i = 0; i < 5; ++i) {
        o.frames(12);
        hit.push_back(o.shownFrame(o.hud->ruzuHitSprites));
    }
    EXPECT_EQ(hit, (std::vector<int>{0, 1, 2, 3, 3, 3}));
    host::Time::setTimeScale(1);
}

} // namespace
