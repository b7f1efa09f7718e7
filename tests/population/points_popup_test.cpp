/*
 * Checks the life of score pop-ups: the wait before showing, text, colour and size, then the rise,
 * the fade and the removal. Pop-ups made together queue through the static PointsPopup::waitNext,
 * each adding its pacing and giving it back at the end. Tests therefore step until the text is no
 * longer empty before they measure anything. Time advances by the fixed FRAME, so waits and
 * distances come out as whole numbers of frames.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "host/ui/world_text.hpp"
#include "population_scene.hpp"

namespace {

using host::Color;
using host::Vec3;

// Frames of 0.025 s: the pacing of 0.075 s is three of them.
constexpr double FRAME = 0.025;
constexpr Color BLACK{0, 0, 0, 1}, RED{0.7f, 0, 0, 1};
constexpr Vec3 AT{10, 20};

struct PopUps : PopulationScene {
    PointsPopup& popUp(float score, bool isTime = false)
    {
        auto& p = PointsPopup::create(templates().ValueFeedback, AT, score);
        // Set before any frame runs, since the text, with its "sec" ending, is only written once
        // the wait is over.
        p.isTime = isTime;
        return p;
    }
    void step(int n = 1) { frames(n, FRAME); }
    static float scale(const PointsPopup& p) { return p.transform().localScale().x; }
    static bool shown(const PointsPopup& p) { return !p.tmpValue->text.empty(); }
    // Frames until its value shows, at most `limit`.
    int untilShown(const PointsPopup& p, int limit = 100)
    {
        // Returns `limit` if the value never shows; it does not fail the test itself, so the
        // checks after it must.
        int n = 0;
        while (!shown(p) && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

struct Look {
    float score;
    bool isTime;
    const char* text;
    Color color;
    float zoom;
};

struct PopUpLooks : PopUps, ::testing::WithParamInterface<Look> {};

TEST_P(PopUpLooks, ShowTheirValueInTheirColourAndGrowToTheirZoom)
{
    const Look& look = GetParam();
    PointsPopup& p = popUp(look.score, look.isTime);
    EXPECT_EQ(scale(p), 0);
    untilShown(p);
    EXPECT_EQ(p.tmpValue->text, look.text);
    EXPECT_EQ(p.tmpValue->color, look.color);
    EXPECT_FLOAT_EQ(p.bonusZoom, look.zoom);

    // Ten frames are 0.25 s. For a zoom of 2 the scale must then lie between 0.6 and 1.4, and 11
    // frames later, at 0.525 s, growth must be complete.
    step(10); // half-way through growing
    EXPECT_GT(scale(p), 0.3f * look.zoom);
    EXPECT_LT(scale(p), 0.7f * look.zoom);
    step(11);
    EXPECT_FLOAT_EQ(scale(p), look.zoom);
    EXPECT_EQ(p.transform().localScale(), (Vec3{look.zoom, look.zoom, look.zoom}));
}

// The scores sit on both sides of each zoom limit: 21 and 20, 11 and 10, 5 and 4. The colour
// follows the truncated value, so 0.9 shows as a red "0" and not as a gain.
INSTANTIATE_TEST_SUITE_P(
    Values, PopUpLooks,
    ::testing::Values(Look{21, false, "+21", BLACK, 2}, Look{20, false, "+20", BLACK, 1.5f}, Look{11, false, "+11", BLACK, 1.5f},
                      Look{10, false, "+10", BLACK, 1.25f}, Look{5, false, "+5", BLACK, 1.25f}, Look{4, false, "+4", BLACK, 1},
                      Look{1.9f, false, "+1", BLACK, 1}, Look{0.9f, false, "0", RED, 1}, Look{0, false, "0", RED, 1},
                      Look{-5, true, "-5 sec", RED, 1}, Look{-5, false, "-5", RED, 1}, Look{-20, false, "-20", RED, 1}));

// Contrast of two colours as the eye reads it (relative luminance, sRGB).
double contrast(Color a, Color b)
{
    const auto luminance = [](Color c) {
        const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger over the smaller makes the order of the colours irrelevant. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends a see-through colour onto an opaque one: black with alpha 0.5 over white gives a grey of
// 0.5.
Color over(Color top, Color below)
{
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a), top.b * top.a + below.b * (1 - top.a), 1};
}

// Gains and losses stay readable on their plate whatever sky is behind it, and a loss is
// still a red: its red channel alone lit.
TEST_F(PopUps, GainsAndLossesReadOnTheirPlateOverAnySky)
{
    PointsPopup& gain = popUp(20);
    PointsPopup& loss = popUp(-5, true);
    untilShown(gain);
    untilShown(loss);
    // The plate matters most on the black sky: without it black text would have a contrast of 1
    // and the red about 2.9, both under the limits below.
    for (const Color sky : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0.35f, 0.6f, 0.95f, 1}}) {
        const Color plate = over(loss.tmpValue->plate.color, sky);
        EXPECT_GE(contrast(gain.tmpValue->color, plate), 4.5);
        EXPECT_GE(contrast(loss.tmpValue->color, plate), 3.0);
    }
    const Color red = loss.tmpValue->color;
    EXPECT_GT(red.r, 0.5f);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST_F(PopUps, MadeTogetherTheyAppearSeventyFiveHundredthsApart)
{
    // A braced list is evaluated from left to right, so the pop-ups are made, and expected to
    // queue, in this order.
    std::vector<PointsPopup*> made{&popUp(20), &popUp(50), &popUp(-5, true)};
    step(); // each takes its delay now
    EXPECT_FLOAT_EQ(PointsPopup::waitNext, 3 * PointsPopup::PACING);
    const double waitsFrom = host::Time::time();
    // -1 marks a pop-up not seen yet; one that never appears keeps it and fails the delay check
    // below.
    std::vector<double> appeared(made.size(), -1);
    for (int n = 0; n < 20; ++n) {
        step();
        for (std::size_t i = 0; i < made.size(); ++i)
            if (appeared[i] < 0 && shown(*made[i])) appeared[i] = host::Time::time();
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_FLOAT_EQ(made[i]->myWaitNext, static_cast<float>(i) * PointsPopup::PACING);
        // a wait resumes in the first frame at or after its end
        const double delay = appeared[i] - waitsFrom;
        // The waits of 0, 0.075 and 0.15 s end after 0, 3 and 6 frames; the small tolerance
        // absorbs rounding.
        EXPECT_GE(delay, i * PointsPopup::PACING - 1e-6) << i;
        EXPECT_LT(delay, i * PointsPopup::PACING + FRAME + 1e-6) << i;
    }
    EXPECT_NEAR(appeared[2] - appeared[1], PointsPopup::PACING, 1e-6);
}

TEST_F(PopUps, RisesHoldsFadesAndRemovesItselfGivingBackItsDelay)
{
    PointsPopup& p = popUp(20);
    host::Ref<host::GameObject> kept(&p.gameObject());
    untilShown(p);
    const double shownAt = host::Time::time();
    float lastAlpha = 1;
    bool faded = false;
    // `kept` is tested first, because `p` refers to an object that the step at the end of the loop
    // may have destroyed.
    while (kept && host::Time::time() - shownAt < 3) {
        const float alpha = p.tmpValue->color.a;
        EXPECT_LE(alpha, lastAlpha);
        // Needs at least one frame of partial alpha, so vanishing at once would not count as a
        // fade.
        faded = faded || (alpha > 0 && alpha < 1);
        lastAlpha = alpha;
        EXPECT_LT(p.transform().localPosition().y, AT.y + 55);
        step();
    }
    EXPECT_FALSE(kept);
    EXPECT_TRUE(faded);
    EXPECT_NEAR(host::Time::time() - shownAt, 1.5, 3 * FRAME);
    // Without this return, each pop-up would leave later ones waiting 0.075 s longer.
    EXPECT_NEAR(PointsPopup::waitNext, 0, 1e-6);
}

TEST_F(PopUps, RisesFortyUnitsASecondThenTwentyWhileFading)
{
    PointsPopup& p = popUp(5);
    untilShown(p);
    const auto y = [&p] { return p.transform().localPosition().y; };
    float from = y();
    step(5);
    // Five frames are 0.125 s, which makes 5 units at 40 a second and 2.5 at the slower speed.
    EXPECT_NEAR(y() - from, 40 * 5 * FRAME, 1e-3);
    while (p.tmpValue->color.a == 1) step();
    // Measured afresh once alpha has dropped below 1, so no part of the faster rise is counted.
    from = y();
    step(5);
    EXPECT_NEAR(y() - from, 20 * 5 * FRAME, 1e-3);
}

} // namespace
