/*
 * Checks that recorded input replays as the same input. A recorder attaches to the global input
 * state as its observer and writes a script line per change; InputScript parses those lines and
 * feeds them back frame by frame. The tests try single lines first, then whole runs recorded and
 * replayed at the same frame time, and then what must be left out or kept in another form. Because
 * the input state is global, it is reset before each run that is compared, and a recorder is
 * destroyed before its file is read.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/recorder.hpp"
#include "host/input/script.hpp"

namespace {

// The same size is used for writing a line and for feeding it back, since positions return to
// pixels through it.
constexpr int W = 540, H = 960;
using Kind = host::InputChange::Kind;

std::string readAll(const std::filesystem::path& p)
{
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(InputRecorder, EveryChangeBecomesALineTheScriptReadsBack)
{
    struct Case {
        host::InputChange change;
        host::InputScript::Kind kind;
    };
    const Case cases[] = {
        {{Kind::Press, {135, 720}}, host::InputScript::Kind::Press},
        {{Kind::Move, {539.5f, 0.25f}}, host::InputScript::Kind::Move},
        {{Kind::Release}, host::InputScript::Kind::Release},
        {{Kind::Fingers, {}, 2}, host::InputScript::Kind::Fingers},
        {{Kind::Back}, host::InputScript::Kind::Back},
        {{Kind::Quit}, host::InputScript::Kind::Quit},
        {{.kind = Kind::Focus, .step = host::FocusStep::Previous}, host::InputScript::Kind::Focus},
        {{.kind = Kind::Focus, .step = host::FocusStep::Press}, host::InputScript::Kind::Focus},
        {{.kind = Kind::Tap, .name = "btSelectShip3"}, host::InputScript::Kind::Tap},
    };
    // A sum of frame times, a hair over a round figure, and one just under.
    for (double t : {61 * (1.0 / 60), 0.1 - 1e-12}) {
        for (const Case& c : cases) {
            const std::string line = host::scriptLine(c.change, t, W, H);
            host::LogCapture log;
            const auto script = host::InputScript::parse(line);
            ASSERT_EQ(script.events().size(), 1u) << line;
            const auto& e = script.events()[0];
            EXPECT_EQ(e.kind, c.kind) << line;
            // Never after the frame it came from, and never as early as the frame before.
            EXPECT_LE(e.time, t + 1e-9) << line;
            // The allowed window is a tenth of a 60 Hz frame. For t = 61/60, about 1.01667, the
            // written time must lie above 1.015 and at most 1e-9 past t. A time rounded up beyond
            // t would replay one frame late.
            EXPECT_GT(e.time, t - 1.0 / 600) << line;
            EXPECT_EQ(e.fingers, c.change.fingers) << line;
            // The step and the name mean something for one kind each, so they are compared only
            // there.
            if (c.kind == host::InputScript::Kind::Focus) {
                EXPECT_EQ(e.step, c.change.step) << line;
            }
            if (c.kind == host::InputScript::Kind::Tap) {
                EXPECT_EQ(e.name, c.change.name) << line;
            }
            host::Input::State s;
            // The size has to be set before feeding, or the position could not be turned back into
            // pixels.
            s.screenWidth = W;
            s.screenHeight = H;
            // Feeds a copy at the very time of the frame the change came from, so an event stamped
            // later than that would leave the position at its default and fail the checks below.
            host::InputScript(script).feed(s, t);
            if (c.kind == host::InputScript::Kind::Press || c.kind == host::InputScript::Kind::Move) {
                EXPECT_NEAR(s.position.x, c.change.position.x, 1e-3) << line;
                EXPECT_NEAR(s.position.y, c.change.position.y, 1e-3) << line;
            }
        }
    }
}

struct Recording : ::testing::Test {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("skyvale-rec-" + std::to_string(::getpid()));
    // The input state outlives a Runtime, so a press left held by one test would otherwise show up
    // in the next.
    void SetUp() override { host::Input::state() = {}; }
    void TearDown() override { std::filesystem::remove(file); }

    // The input state after each of `frames` frames of a runtime fed by `script`.
    static std::vector<host::Input::State> run(const std::string& script, int frames, double frameTime,
                                               const std::function<void()>& everyFrame = {})
    {
        host::Runtime rt;
        rt.setInputScript(host::InputScript::parse(script));
        // The hook stands in for the devices: it is called as the frame polls its input and may
        // press or release on the global state.
        if (everyFrame) rt.hooks().pollInput = everyFrame;
        std::vector<host::Input::State> states;
        for (int i = 0; i < frames; ++i) {
            rt.frame(frameTime);
            // Stores a copy, as the next frame changes the same global object.
            states.push_back(host::Input::state());
        }
        return states;
    }
    static void expectSame(const std::vector<host::Input::State>& a, const std::vector<host::Input::State>& b)
    {
        // Stops this helper when the lengths differ, which keeps the indexing below within both
        // vectors.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].held, b[i].held) << "frame " << i;
            EXPECT_EQ(a[i].down, b[i].down) << "frame " << i;
            EXPECT_EQ(a[i].up, b[i].up) << "frame " << i;
            EXPECT_EQ(a[i].back, b[i].back) << "frame " << i;
            EXPECT_EQ(a[i].fingers, b[i].fingers) << "frame " << i;
            EXPECT_EQ(a[i].quitRequested, b[i].quitRequested) << "frame " << i;
            // Positions went through text in one of the runs, so they may differ by rounding; the
            // other fields must match exactly.
            EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-3) << "frame " << i;
            EXPECT_NEAR(a[i].position.y, b[i].position.y, 1e-3) << "frame " << i;
        }
    }
};

TEST_F(Recording, ReplayingARecordingGivesTheSameInputEveryFrame)
{
    // Several events share a time or fall between frames on purpose. Release and press at 0.3 land
    // in one frame, where both `up` and `down` have to survive the recording.
    const std::string script = "0.1 press 0.25 0.5\n"
                               "0.1 fingers 2\n"
                               "0.2 move 0.8 0.1\n"
                               "0.3 release\n"
                               "0.3 press 0.5 0.5\n" // up and down in one frame
                               "0.35 fingers 1\n"
                               "0.4 back\n"
                               "0.45 release\n"
                               "0.5 quit\n";
    // At the shortest frame time 40 frames last about 0.67 s, so the quit at 0.5 is reached in
    // each run.
    for (double frameTime : {1.0 / 60, 0.02, 1.0 / 30}) {
        std::vector<host::Input::State> recorded;
        host::Input::state() = {};
        {
            // The inner block ends the recorder's life before the file is read, so that its
            // contents are complete and the replay is not recorded over them.
            auto recorder = host::InputRecorder::open(file, host::Input::state());
            ASSERT_TRUE(recorder);
            recorder->comment("a test");
            recorded = run(script, 40, frameTime);
            // Nine script events give nine lines; the comment is not counted, though it opens the
            // file.
            EXPECT_EQ(recorder->lines(), 9);
        }
        const std::string text = readAll(file);
        EXPECT_EQ(text.rfind("# a test\n", 0), 0u) << text;
        host::Input::state() = {};
        expectSame(recorded, run(text, 40, frameTime));
    }
}

TEST_F(Recording, TheDevicesAreRecordedButNotAQuitTheGameAsksForItself)
{
    int frame = 0;
    // Presses in frame 3, releases in frame 5, and in frame 6 quits the way the game itself would,
    // through Input::quit and not through a device change.
    auto device = [&] {
        ++frame;
        if (frame == 3) host::Input::state().press({270, 480});
        if (frame == 5) host::Input::state().release();
        if (frame == 6) host::Input::quit();
    };
    std::vector<host::Input::State> recorded;
    {
        auto recorder = host::InputRecorder::open(file, host::Input::state());
        ASSERT_TRUE(recorder);
        recorded = run("", 8, 1.0 / 60, device);
        // The press and the release; the quit adds no line, so the replay below must never see
        // one.
        EXPECT_EQ(recorder->lines(), 2);
    }
    EXPECT_FALSE(host::Input::state().observer); // let go when it went
    host::Input::state() = {};
    const auto replayed = run(readAll(file), 8, 1.0 / 60);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(recorded[i].held, replayed[i].held) << i;
        EXPECT_FALSE(replayed[i].quitRequested) << i;
    }
}

TEST_F(Recording, ATapIsKeptByNameAndNotAsTheTouchesItMakes)
{
    using host::Origin;
    auto& s = host::Input::state();
    {
        auto recorder = host::InputRecorder::open(file, s);
        ASSERT_TRUE(recorder);
        s.tookFocusStep(host::FocusStep::Down);
        s.beganTap("btPlay");
        // Touches marked as coming from a tap are left out when the tap's name was recorded, or a
        // replay would press twice.
        s.press({10, 10}, Origin::Tap);
        s.release(Origin::Tap);
        s.press({20, 20}); // the player's own touch between taps
        s.release();
        // A name a script line could not read back is kept as the touches instead.
        s.beganTap("bt two words");
        s.press({30, 30}, Origin::Tap);
        s.release(Origin::Tap);
        // One focus step, one named tap, two touches by the player and two from the tap whose name
        // has spaces: 1 + 1 + 2 + 2 = 6.
        EXPECT_EQ(recorder->lines(), 6);
    }
    using K = host::InputScript::Kind;
    const auto script = host::InputScript::parse(readAll(file));
    std::vector<std::pair<K, std::string>> kept;
    // Only a tap carries a name worth comparing; the rest are reduced to their kind and order.
    for (const auto& e : script.events()) kept.emplace_back(e.kind, e.kind == K::Tap ? e.name : "");
    const std::vector<std::pair<K, std::string>> expected{{K::Focus, ""},   {K::Tap, "btPlay"}, {K::Press, ""},
                                                          {K::Release, ""}, {K::Press, ""},     {K::Release, ""}};
    EXPECT_EQ(kept, expected);
}

TEST_F(Recording, AFileThatCannotBeWrittenIsAnError)
{
    host::LogCapture log;
    // `file` itself does not exist here, so the directories under it are missing too and opening
    // has to fail. A failed open must also leave no observer on the input state.
    EXPECT_FALSE(host::InputRecorder::open(file / "no" / "such" / "dir", host::Input::state()));
    EXPECT_TRUE(log.containsError("could not write " + (file / "no" / "such" / "dir").string() + ": no such file or directory"));
    EXPECT_FALSE(host::Input::state().observer);
}

} // namespace
