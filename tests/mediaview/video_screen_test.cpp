/*
 * Plays short clips over a running game on a headless screen and checks the pixels, the frame in
 * which a video ends, and which touches get through to the game. The fixture installs the video as
 * a layer over the game and points the resource roots at the media fixtures and a scratch folder.
 * Some tests call play directly; others add a VideoWatcher, whose sequence plays the video, waits
 * for its end and notes the frame. Time passes only as a test runs frames, so an end can be
 * checked to the frame.
 */
#include "game_screen.hpp"

#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "host/core/sequence.hpp"
#include "host/store/resources.hpp"
#include "host/ui/layers.hpp"
#include "host/video/screen.hpp"

using host::Color;
using host::Texture;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
// The 64 x 48 test clip fitted to the 180 x 320 screen: 135 rows in the middle.
constexpr int kPictureBottom = 92, kPictureTop = 227;
// The clip is a second of red, then a second of blue.
constexpr int kFramesIntoBlue = 66;
// The clip takes 120 frames at 60 a second, so this leaves ten to spare.
constexpr int kFramesPastTheEnd = 130;

// Plays a video from a timed sequence, as the menu does, and notes when and how it ended.
class VideoWatcher : public host::Component {
public:
    host::video::Screen* screen = nullptr;
    std::string name;
    std::optional<std::uint64_t> endedAtFrame;
    bool sawCancel = false;

    void start() override { startSequence(watch()); }

private:
    host::Sequence watch()
    {
        screen->play(name);
        co_await screen->untilEnded();
        // Read as soon as the wait is over, so this is the frame in which the sequence resumed,
        // not the one in which a test looks.
        endedAtFrame = host::scheduler().frame();
        sawCancel = screen->cancelled();
    }
};

class VideoScreen : public GameScreen {
protected:
    VideoScreen()
    {
        host::installLayers(*display, rt,
                            {{[this](double seconds) { video.update(seconds); }, [this](host::Painter& p) { video.draw(p); }}});
        host::resources().setRoots({MEDIA_FIXTURES, scratch});
    }
    ~VideoScreen() override
    {
        // The roots belong to the whole process, so later tests would otherwise search a folder
        // that the next line removes.
        host::resources().setRoots(previousRoots);
        std::filesystem::remove_all(scratch);
    }

    VideoWatcher& watch(std::string name)
    {
        auto& watcher = rt.world().create("Watcher").addComponent<VideoWatcher>();
        // start() leads to a use of screen and name, so both must be set before a frame runs; this
        // function runs none.
        watcher.screen = &video;
        watcher.name = std::move(name);
        return watcher;
    }

    host::video::Screen video;
    // Filled while the members are initialised, before the constructor's body sets the test's own
    // roots. Read any later, it would save those instead.
    const std::vector<std::filesystem::path> previousRoots = host::resources().roots();
    // Bad files of this test process only (tests run in parallel).
    const std::filesystem::path scratch = [] {
        auto dir = std::filesystem::temp_directory_path() / ("skyvale-mediaview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
};

// The picture's middle, the bars above and below it.
struct Sample {
    host::Rgba8 middle, below, above;
};
Sample sample(const Texture& f)
{
    constexpr int x = GameScreen::width / 2;
    // Rows count from the bottom: 160 is the picture's middle, 46 the middle of the lower bar and
    // 273 that of the upper one.
    return {f.at(x, GameScreen::height / 2), f.at(x, kPictureBottom / 2), f.at(x, (kPictureTop + GameScreen::height) / 2)};
}

TEST_F(VideoScreen, ShowsTheClipRedThenBlueOverTheWholeGameOnBlack)
{
    video.play("colours.mp4");
    const Texture red = frame();
    EXPECT_TRUE(video.playing());
    EXPECT_TRUE(near(sample(red).middle, kRed));
    // No slack for the bars: they are not part of the coded picture, so they must be exactly
    // black.
    EXPECT_TRUE(near(sample(red).below, kBlack, 0));
    EXPECT_TRUE(near(sample(red).above, kBlack, 0));
    EXPECT_EQ(countNear(red, {0, 0, float(width), float(height)}, gameColour), 0);
    // The picture is 48 * 180 / 64 = 135 rows high and spans 92.5 to 227.5, so its edge rows may
    // be blended. The area starts at row 93 and is 133 rows high, which keeps it inside: 180 * 133
    // = 23940 red pixels.
    EXPECT_EQ(countNear(red, {0, float(kPictureBottom + 1), float(width), float(kPictureTop - kPictureBottom - 2)}, kRed),
              width * (kPictureTop - kPictureBottom - 2));
    save(red, "video-red.png");

    // With the frame before and the one after, this makes 66 frames, six past the change to blue
    // at 60.
    frames(kFramesIntoBlue - 2);
    const Texture blue = frame();
    EXPECT_TRUE(near(sample(blue).middle, kBlue));
    EXPECT_TRUE(near(sample(blue).below, kBlack, 0));
    save(blue, "video-blue.png");
    for (const auto& line : log.lines()) EXPECT_FALSE(line.error()) << line.text;
}

TEST_F(VideoScreen, EndsWithTheClipAndShowsTheGameAgain)
{
    VideoWatcher& watcher = watch("colours.mp4");
    frames(kFramesPastTheEnd);
    EXPECT_FALSE(video.playing());
    EXPECT_FALSE(video.cancelled());
    ASSERT_TRUE(watcher.endedAtFrame.has_value());
    EXPECT_NEAR(double(*watcher.endedAtFrame), 121, 2); // two seconds of frames, and the first
    EXPECT_FALSE(watcher.sawCancel);
    EXPECT_TRUE(near(frame().at(width / 2, height / 2), gameColour));
}

class VideoSkip : public VideoScreen, public ::testing::WithParamInterface<const char*> {
protected:
    void skip()
    {
        if (std::string(GetParam()) == "touch") tap(middle());
        else back();
    }
};

TEST_P(VideoSkip, EndsItAtOnceReportsItAndReachesNothingUnder)
{
    VideoWatcher& watcher = watch("colours.mp4");
    // Far from the clip's own end at about frame 120, so an end at 21 can only come from the skip.
    frames(20);
    ASSERT_TRUE(video.playing());
    skip();
    EXPECT_FALSE(video.playing());
    EXPECT_TRUE(video.cancelled());
    ASSERT_TRUE(watcher.endedAtFrame.has_value());
    EXPECT_EQ(*watcher.endedAtFrame, 21u); // the frame of the touch
    EXPECT_TRUE(watcher.sawCancel);
    // The game's button and its component must both miss the touch or back key that ended the
    // video.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game->downs, 0);
    EXPECT_EQ(game->backs, 0);
    const Texture after = frame();
    EXPECT_TRUE(near(after.at(width / 2, height / 2), gameColour));

    skip(); // with the video over, the game sees it
    // The sum serves both cases: a touch raises downs and the back key raises backs.
    EXPECT_EQ(game->downs + game->backs, 1);
}

INSTANTIATE_TEST_SUITE_P(By, VideoSkip, ::testing::Values("touch", "back"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(VideoScreen, ATouchHeldFromBeforeTheVideoIsNotASkip)
{
    // The finger goes down before the video begins, so the video sees no new touch, only a held
    // one and then its release.
    press(middle());
    video.play("colours.mp4");
    frames(5);
    release();
    EXPECT_TRUE(video.playing());
}

struct BadVideo {
    const char* name;
    std::optional<std::string> content; // none: no such file
};

// gtest finds this by its name and prints the file's name for a failing case, in place of the raw
// bytes of the struct.
void PrintTo(const BadVideo& bad, std::ostream* os) { *os << bad.name; }

class UnplayableVideo : public VideoScreen, public ::testing::WithParamInterface<BadVideo> {};

TEST_P(UnplayableVideo, IsLoggedAndEndsAtOnce)
{
    // Written before the first frame, in which the watcher asks for it. An empty content still
    // creates a file, of no bytes, while nullopt creates none.
    if (GetParam().content) std::ofstream(scratch / GetParam().name, std::ios::binary) << *GetParam().content;
    VideoWatcher& watcher = watch(GetParam().name);
    const Texture f = frame();
    EXPECT_FALSE(video.playing());
    EXPECT_FALSE(video.cancelled());
    // The video is already over, but the watcher's sequence resumes one frame later, so its notes
    // are not there before this.
    frames(1);
    EXPECT_EQ(watcher.endedAtFrame, 2u); // the first frame after the one it began in
    EXPECT_TRUE(log.containsError(GetParam().name));
    // f was taken in the very frame the video was asked for: the game shows at once, with no black
    // frame between.
    EXPECT_TRUE(near(f.at(width / 2, height / 2), gameColour));
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableVideo,
                         ::testing::Values(BadVideo{"missing.mp4", std::nullopt}, BadVideo{"noise.mp4", std::string(20000, '\x33')},
                                           BadVideo{"empty.mp4", ""}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

} // namespace
