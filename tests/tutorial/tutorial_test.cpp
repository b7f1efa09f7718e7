#include "tutorial_overlay.hpp"

#include <set>
#include <utility>

namespace {

constexpr double FRAME = 0.05;

// The step's arrow loses its red as the hold is earned: red = 2 x the hold still needed.
float red(const host::Image* arrow) { return arrow->color.r; }

TEST_F(TutorialOverlay, AuthoredWithEveryPictureAndTheBlip)
{
    for (const host::Image* image : {t->lineImage, t->leftThumbImage, t->leftArrowImage, t->rightThumbImage, t->rightArrowImage,
                                     t->straightArrowImage1, t->straightArrowImage2})
        ASSERT_NE(image, nullptr);
    for (const host::Sprite* s : {&t->leftThumbSprite0, &t->leftThumbSprite1, &t->rightThumbSprite0, &t->rightThumbSprite1, &t->leftArrowSprite0,
                                  &t->leftArrowSprite1, &t->rightArrowSprite0, &t->rightArrowSprite1, &t->straightArrowSprite0, &t->straightArrowSprite1})
        EXPECT_TRUE(static_cast<bool>(*s));
    EXPECT_NE(t->rightThumbSprite0.rect, t->rightThumbSprite1.rect); // two frames of one sheet
    ASSERT_NE(t->audioBlip, nullptr);
    EXPECT_NE(t->audioBlip->clip(), nullptr);
    EXPECT_FALSE(log.containsError(""));
}

TEST_F(TutorialOverlay, TheHalfSecondIsEarnedNetOfReleases)
{
    right();
    frames(6, FRAME); // held 0.3 s: 0.2 s still needed
    EXPECT_NEAR(red(t->rightArrowImage), 0.4f, 1e-5);
    letGo();
    frames(2, FRAME); // released 0.1 s: 0.3 s needed again
    EXPECT_NEAR(red(t->rightArrowImage), 0.6f, 1e-5);
    right();
    frames(5, FRAME); // 0.25 s of the 0.3 s
    EXPECT_NEAR(red(t->rightArrowImage), 0.1f, 1e-5);
    frames(1, FRAME);
    EXPECT_FLOAT_EQ(red(t->rightArrowImage), 0);
    EXPECT_EQ(blips, 0);
    frames(1, FRAME); // the step ends on the frame after the one that finished it
    EXPECT_EQ(blips, 1);
}

TEST_F(TutorialOverlay, TheMiddleColumnCountsForNeitherSide)
{
    touch(WIDTH / 2.0f);
    frames(40, FRAME);
    EXPECT_FLOAT_EQ(red(t->rightArrowImage), 1);
    EXPECT_FALSE(t->pressing);
    EXPECT_EQ(blips, 0);

    right();
    ASSERT_GT(untilBlip(FRAME), 0);
    frames(6, FRAME); // into the left step
    touch(WIDTH / 2.0f);
    frames(40, FRAME);
    EXPECT_FLOAT_EQ(red(t->leftArrowImage), 1);
    EXPECT_EQ(blips, 1);
    touch(WIDTH / 2.0f - 1);
    EXPECT_GT(untilBlip(FRAME), 0);
}

TEST_F(TutorialOverlay, OneFingerDoesNotCountForTwoFingers)
{
    right();
    ASSERT_GT(untilBlip(FRAME), 0);
    left();
    ASSERT_GT(untilBlip(FRAME), 0);
    frames(6, FRAME); // into the two-finger step
    for (float x : {WIDTH * 0.25f, WIDTH * 0.75f}) {
        touch(x, 1);
        frames(20, FRAME);
        EXPECT_FLOAT_EQ(red(t->straightArrowImage1), 1);
        EXPECT_FLOAT_EQ(red(t->straightArrowImage2), 1);
    }
    EXPECT_EQ(blips, 2);
    twoFingers();
    EXPECT_GT(untilBlip(FRAME), 0);
}

// Frames of 1/64 s, so that the quarter second is a whole number of them.
TEST_F(TutorialOverlay, ThreeBlipsEachFollowedByAQuarterSecondThenTheOverlayFades)
{
    constexpr double TICK = 1.0 / 64;
    struct Step {
        void (*gesture)();
        host::Image* Tutorial::*nextArrow; // the first picture the next step shows
    };
    const Step steps[] = {{right, &Tutorial::leftArrowImage}, {left, &Tutorial::straightArrowImage1}, {twoFingers, nullptr}};
    for (const Step& step : steps) {
        step.gesture();
        const double blip = untilBlip(TICK);
        ASSERT_GT(blip, 0);
        if (!step.nextArrow) continue;
        host::Image* next = t->*step.nextArrow;
        while (next->color.a == 0 && now < blip + 1) frames(1, TICK);
        EXPECT_DOUBLE_EQ(now - blip, 0.25) << "the next step starts a quarter second after the blip";
    }
    EXPECT_EQ(blips, 3);

    // The fade-out: half a second, then every picture clear, and no more blips.
    frames(48, TICK);
    for (const host::Image* image : {t->lineImage, t->leftThumbImage, t->leftArrowImage, t->rightThumbImage, t->rightArrowImage,
                                     t->straightArrowImage1, t->straightArrowImage2})
        EXPECT_EQ(image->color, (host::Color{1, 1, 1, 0}));
    letGo();
    frames(200, TICK);
    EXPECT_EQ(blips, 3);
    EXPECT_TRUE(t->isActiveAndEnabled()); // the frame swaps go on, unseen
}

TEST_F(TutorialOverlay, HeldThumbsStayOnTheirFirstFramesAndAlternateOtherwise)
{
    using Pair = std::pair<const host::Texture*, const host::Texture*>;
    auto pair = [&] { return Pair{t->rightThumbImage->sprite.texture.get(), t->leftThumbImage->sprite.texture.get()}; };

    std::set<std::pair<Pair, float>> idle; // the pair shown, with its right thumb's rectangle
    for (int i = 0; i < 30; ++i) {
        frames(1, FRAME);
        idle.insert({pair(), t->rightThumbImage->sprite.rect.x});
    }
    // Twice a second between (right 1, left 1) and (left 0 on the right, right 0 on the left).
    EXPECT_EQ(idle.size(), 2u);
    frames(1, FRAME);
    const bool onFirstPair = shows(t->rightThumbImage, t->rightThumbSprite1);
    EXPECT_TRUE(onFirstPair ? shows(t->leftThumbImage, t->leftThumbSprite1)
                            : shows(t->rightThumbImage, t->leftThumbSprite0) && shows(t->leftThumbImage, t->rightThumbSprite0));

    right();
    frames(1, FRAME); // the frame swaps run before the sequence sees the touch
    for (int i = 0; i < 7; ++i) { // to 0.4 s: the step is not done yet
        frames(1, FRAME);
        EXPECT_TRUE(t->pressing);
        EXPECT_TRUE(shows(t->rightThumbImage, t->rightThumbSprite0)) << i;
        EXPECT_TRUE(shows(t->leftThumbImage, t->leftThumbSprite0)) << i;
    }
}

TEST_F(TutorialOverlay, ArrowsAlternateTenTimesASecond)
{
    int swaps = 0;
    bool first = shows(t->straightArrowImage1, t->straightArrowSprite0);
    for (int i = 0; i < 100; ++i) { // one second
        frames(1, 0.01);
        const bool now0 = shows(t->straightArrowImage1, t->straightArrowSprite0);
        if (now0 != first) ++swaps;
        first = now0;
        EXPECT_EQ(shows(t->leftArrowImage, t->leftArrowSprite0), now0);
        EXPECT_EQ(shows(t->rightArrowImage, t->rightArrowSprite0), now0);
        EXPECT_EQ(shows(t->straightArrowImage2, t->straightArrowSprite0), now0);
    }
    EXPECT_NEAR(swaps, 10, 1);
}

} // namespace
