/*
 * Stacks an advert card and a video over the game in the order given by app::frameLayers, and
 * checks which of them is seen and which takes a touch. Real touches come from tap(), scripted
 * ones from an input script whose tap requests go through the runtime's hook to host::Taps. Each
 * scripted tap leaves a record that says whether its button was pressed, and the tests compare it
 * with the click count.
 */
#include "game_screen.hpp"

#include <string>
#include <vector>

#include "app/game.hpp"
#include "host/input/script.hpp"
#include "host/store/resources.hpp"

using host::Color;
using host::Texture;
using namespace host::ads;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr int kFramesToLoad = 30;

// The game's own order of what runs over it: scripted taps, advert events, the advert card,
// the video, the interface.
class FrameLayers : public GameScreen {
protected:
    FrameLayers()
    {
        host::resources().setRoots({MEDIA_FIXTURES});
        host::installLayers(*display, rt,
                            app::frameLayers({.taps = taps, .adverts = service, .card = card, .video = video, .world = rt.world()}));
        // Joins the two ends of a scripted tap: the hook passes the button's name to `taps`, and
        // onTap below collects the outcome for the test to read.
        rt.hooks().tap = [this](const std::string& name) { taps.request(name); };
        taps.onTap = [this](const host::Taps::Record& r) { records.push_back(r); };
        ad->onAdLoaded.subscribe([](Interstitial& sender, const AdEventArgs&) { sender.show(); });
    }
    ~FrameLayers() override { host::resources().setRoots(previousRoots); }

    static Settings settings()
    {
        Settings s;
        s.accounts = {Account{"local-unit/alpha", "Alpha"}, Account{"local-unit/beta", "Beta"}};
        s.loadDelay = 0.1;
        return s;
    }
    void showCard()
    {
        ad->loadAd(*AdRequest::Builder().build());
        for (int i = 0; i < kFramesToLoad && !service.card(); ++i) frames(1);
        ASSERT_NE(service.card(), nullptr);
    }
    void script(const std::string& text)
    {
        rt.setInputScript(host::InputScript::parse(text));
        // The records are read right after this, so three frames must be enough for a tap to run
        // and report.
        frames(3);
    }

    // Filled before the constructor's body replaces the roots. The destructor puts them back, as
    // later tests use the same resources().
    const std::vector<std::filesystem::path> previousRoots = host::resources().roots();
    AdService service{settings()};
    std::shared_ptr<Interstitial> ad = service.createInterstitial("local-unit/alpha");
    CardView card{service};
    host::video::Screen video;
    host::Taps taps{rt.world()};
    std::vector<host::Taps::Record> records;
};

TEST_F(FrameLayers, ACardOverAVideoIsDrawnOnTopAndSwallowsTheTouch)
{
    showCard();
    // The video starts after the card, so the card is on top because of its layer and not because
    // it is newer.
    video.play("colours.mp4");
    const Texture both = frame();
    ASSERT_TRUE(video.playing());
    EXPECT_EQ(countNear(both, {0, 0, float(width), float(height)}, kRed), 0); // the card hides the video
    EXPECT_EQ(countNear(both, {0, 0, float(width), float(height)}, gameColour), 0);
    save(both, "card-over-video.png");

    tap(middle());
    frames(2);
    EXPECT_TRUE(video.playing());
    EXPECT_FALSE(video.cancelled());
    EXPECT_NE(service.card(), nullptr);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->downs, 0);

    script("0 tap Game\n"); // the full-screen button under both
    ASSERT_EQ(records.size(), 1u);
    // The card took the press, so the tap is reported as failed even though the named button
    // exists.
    EXPECT_FALSE(records[0].pressed);
    EXPECT_TRUE(video.playing());
    EXPECT_EQ(clicks, 0);
}

TEST_F(FrameLayers, AScriptedTapIsATouchAVideoOverTheInterfaceTakes)
{
    video.play("colours.mp4");
    frames(2);
    script("0 tap Game\n");
    EXPECT_TRUE(video.cancelled()); // the tap's press skipped it, as a finger would
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].pressed);
    EXPECT_TRUE(log.containsError("tap \"Game\" not pressed: the press did not reach it"));
    EXPECT_EQ(clicks, 0);

    script("0 tap Game\n"); // with the video over, the button gets it
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1].pressed);
    EXPECT_EQ(clicks, 1);
}

} // namespace
