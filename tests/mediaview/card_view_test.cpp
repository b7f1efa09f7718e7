/*
 * Lays an advert card over the game of GameScreen and checks what it draws and which touches it
 * lets through. The fixture installs two layers: one advances the advert service, the other
 * updates and draws the card's view. A test loads the advert, whose loaded event shows it at once,
 * then runs frames until the service has a card. From there the countdown must pass before the
 * corner accepts a touch. The closed events, the button's clicks and the listener's presses tell
 * who received each touch.
 */
#include "game_screen.hpp"

#include <string>
#include <vector>

#include "host/ads/card_view.hpp"
#include "host/core/time.hpp"
#include "host/ui/layers.hpp"

using host::Color;
using host::Rect;
using host::Texture;
using host::Vec2;
using namespace host::ads;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCloseBox{0.93f, 0.93f, 0.95f, 1};
constexpr double kLoadDelay = 0.1;
constexpr int kFramesPerSecond = 60;

class AdvertCard : public GameScreen {
protected:
    AdvertCard()
    {
        host::installLayers(*display, rt,
                            {{[this](double seconds) { service.update(seconds); }, nullptr},
                             {[this](double) { view.update(); }, [this](host::Painter& p) { view.draw(p); }}});
        ad->onAdLoaded.subscribe([](Interstitial& sender, const AdEventArgs&) { sender.show(); });
        ad->onAdClosed.subscribe([this](Interstitial&, const AdEventArgs&) { closed.push_back(host::Time::frameCount()); });
    }

    static Settings settings()
    {
        Settings s;
        s.accounts = {Account{"local-unit/alpha", "Alpha"}, Account{"local-unit/beta", "Beta"}};
        s.loadDelay = kLoadDelay;
        return s;
    }

    // Loads the advert and runs frames until its card shows.
    void showCard()
    {
        // The load takes 0.1 s, about six frames, and the loaded handler then shows the card
        // without further help. Sixty frames are the limit before the helper reports a failure.
        ad->loadAd(*AdRequest::Builder().build());
        for (int i = 0; i < kFramesPerSecond && !service.card(); ++i) frames(1);
        ASSERT_NE(service.card(), nullptr);
    }
    // One frame more than the countdown lasts, so that rounding in the summed frame times can't
    // leave it just short.
    void waitOutTheCountdown() { frames(static_cast<int>(Card::kCountdownSeconds * kFramesPerSecond) + 1); }

    const CardLayout layout = CardLayout::of(width, height);
    // The order of these members matters: the view and the advert are both made from the service,
    // so it has to come first.
    AdService service{settings()};
    CardView view{service};
    std::shared_ptr<Interstitial> ad = service.createInterstitial("local-unit/alpha");
    std::vector<std::uint64_t> closed; // frames in which a closed event arrived
};

// A copy of one area of a picture.
Texture cut(const Texture& f, Rect area)
{
    Texture part(int(area.width), int(area.height));
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) part.at(x, y) = f.at(int(area.x) + x, int(area.y) + y);
    return part;
}

// Reads as many pixels of `b` as `a` has, so both must be the same size, as two cuts of one area
// are.
bool samePixels(const Texture& a, const Texture& b)
{
    return std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
}

TEST_F(AdvertCard, ShowsTheTitleAndCountdownOverTheWholeGame)
{
    showCard();
    const Texture f = frame();
    EXPECT_EQ(service.card()->secondsLeft(), 5);
    EXPECT_EQ(countNear(f, {0, 0, float(width), float(height)}, gameColour), 0);
    // The title is a line of white letters across the panel.
    EXPECT_GT(countNear(f, layout.panel, kWhite, 60), 100);
    // Letters in both halves show that the title spans the panel. A clump on one side would pass
    // the count above.
    const Rect leftHalf{layout.panel.x, layout.panel.y, layout.panel.width / 2, layout.panel.height};
    EXPECT_GT(countNear(f, leftHalf, kWhite, 60), 40);
    EXPECT_GT(countNear(f, {leftHalf.xMax(), leftHalf.y, leftHalf.width, leftHalf.height}, kWhite, 60), 40);
    // The countdown's figure in the corner, and no close button yet.
    EXPECT_GT(countNear(f, layout.corner, {0.75f, 0.77f, 0.82f, 1}, 40), 10);
    EXPECT_LT(countNear(f, layout.corner, kCloseBox, 10), 20);
    save(f, "advert-countdown.png");

    const Texture five = cut(f, layout.corner);
    // These 59 frames and the one drawn for `later` make a full second, which takes the figure
    // from 5 to 4.
    frames(kFramesPerSecond - 1);
    const Texture later = frame();
    EXPECT_EQ(service.card()->secondsLeft(), 4);
    EXPECT_FALSE(samePixels(five, cut(later, layout.corner)));
}

TEST_F(AdvertCard, ShowsTheCloseButtonOnceTheCountdownIsOver)
{
    showCard();
    waitOutTheCountdown();
    const Texture f = frame();
    ASSERT_TRUE(service.card()->closeEnabled());
    const int cornerPixels = int(layout.corner.width) * int(layout.corner.height);
    const int box = countNear(f, layout.corner, kCloseBox, 10);
    // The box fills over two thirds of the corner, yet more than 20 pixels must differ from its
    // colour.
    EXPECT_GT(box, cornerPixels * 2 / 3);
    EXPECT_LT(box, cornerPixels - 20); // with its mark
    EXPECT_GT(countNear(f, layout.panel, kWhite, 60), 100);
    save(f, "advert-close.png");
}

TEST_F(AdvertCard, ATouchOnTheCloseButtonClosesIt)
{
    showCard();
    waitOutTheCountdown();
    tap(layout.corner.center());
    EXPECT_EQ(service.card(), nullptr);
    EXPECT_EQ(closed.size(), 1u);
    // A tap is a press in one frame and a release in the next. Neither may leak to the game,
    // although the card is gone by the end.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->downs, 0);
    EXPECT_TRUE(near(frame().at(width / 2, height / 2), gameColour));
}

// The place is a function of the layout, so a case can be listed without a fixture. Lambdas
// without captures convert to this pointer.
struct Touch {
    const char* where;
    Vec2 (*at)(const CardLayout&);
};

class AdvertCardTouch : public AdvertCard, public ::testing::WithParamInterface<Touch> {};

TEST_P(AdvertCardTouch, BesideTheCloseButtonDoesNothingAndReachesNothingUnder)
{
    showCard();
    waitOutTheCountdown();
    tap(GetParam().at(layout));
    frames(2);
    EXPECT_NE(service.card(), nullptr);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->downs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AdvertCardTouch,
    ::testing::Values(Touch{"JustLeftOfIt", [](const CardLayout& l) { return Vec2{l.corner.x - 2, l.corner.center().y}; }},
                      Touch{"JustBelowIt", [](const CardLayout& l) { return Vec2{l.corner.center().x, l.corner.y - 2}; }},
                      Touch{"OnTheTitle", [](const CardLayout& l) { return l.panel.center(); }}),
    [](const auto& info) { return std::string(info.param.where); });

TEST_F(AdvertCard, ATouchOnTheCornerDuringTheCountdownDoesNotCloseIt)
{
    showCard();
    tap(layout.corner.center());
    // Waiting until closing is allowed shows that the early touch was not kept and acted on later.
    waitOutTheCountdown();
    EXPECT_NE(service.card(), nullptr);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(clicks, 0);
}

// The counterpart of the tests that expect no clicks: with the same layers but no card, the button
// does react.
TEST_F(AdvertCard, WithNoCardTheGameGetsItsTouches)
{
    tap(middle());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game->downs, 1);
    EXPECT_TRUE(near(frame().at(width / 2, height / 2), gameColour));
}

} // namespace
