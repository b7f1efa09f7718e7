#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.hpp"
#include "app/options.hpp"
#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "scenes/scenes.hpp"

namespace {

TEST(Options, ReadsEveryOptionOfTheCommandLine)
{
    auto r = app::parseOptions({"--headless", "--scene", "Skyvale2.0", "--level", "12", "--pilot", "3", "--lang", "fr",
                                "--data-dir", "/tmp/x", "--frames", "600", "--seed", "9", "--frame-time", "0.02",
                                "--input", "in.txt", "--screenshot-every", "30", "--out", "shots", "--mute", "--fps"});
    ASSERT_TRUE(r.options) << r.error;
    const app::Options& o = *r.options;
    EXPECT_TRUE(o.headless && o.mute && o.fps);
    EXPECT_EQ(o.scene, "Skyvale2.0");
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.pilot, 3);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.outDir, "shots");
}

TEST(Options, TakesTheEndsOfEveryRange)
{
    for (const auto& [level, pilot] : {std::pair{"0", "1"}, std::pair{"29", "5"}}) {
        auto r = app::parseOptions({"--level", level, "--pilot", pilot, "--seed", "4294967295", "--frames", "0"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->level, std::stoi(level));
        EXPECT_EQ(r.options->pilot, std::stoi(pilot));
    }
}

TEST(Options, RefusesWhatItCannotUse)
{
    const std::vector<std::vector<std::string>> bad{
        {"--fly"},           {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"},
        {"--pilot", "0"},    {"--frame-time", "0"}, {"--level", "3x"},   {"--screenshot-every", "10"},
        {"--level", "-1"},   {"--level", "30"},     {"--pilot", "6"},    {"--pilot", "9"},
        {"--seed", "x"},     {"--seed", "-1"},      {"--seed", "4294967296"}, {"--frames", "-5"},
        {"--lang", "xx"},    {"--lang", ""},        {"--frame-time", "nan"},  {"--level", " 3"},
        {"--screenshot-every", "0", "--out", "shots"},
    };
    for (const auto& args : bad) {
        auto r = app::parseOptions(args);
        EXPECT_FALSE(r.options) << args.front();
        EXPECT_FALSE(r.error.empty());
    }
}

struct Counter : host::Component {
    static inline int updates = 0;
    void update() override { ++updates; }
};

struct RunGame : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skyvale-app-" + std::to_string(::getpid()));
    void SetUp() override
    {
        std::filesystem::remove_all(dir);
        Counter::updates = 0;
        host::Input::state() = {};
    }
    void TearDown() override
    {
        host::usePrefs(host::Preferences::inMemory());
        std::filesystem::remove_all(dir);
    }
    app::Options options(std::vector<std::string> extra)
    {
        std::vector<std::string> args{"--headless", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return *app::parseOptions(args).options;
    }
    static void testScenes(host::Scenes& s)
    {
        for (const char* name : {"Skyvale_Menu_2.0", "Skyvale2.0"})
            s.add(name, [](host::World& w) { w.create("counter").addComponent<Counter>(); });
    }
};

TEST_F(RunGame, RunsTheNamedSceneForTheGivenFrames)
{
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale_Menu_2.0", "--frames", "25"}), testScenes), 0);
    EXPECT_EQ(Counter::updates, 25);
}

TEST_F(RunGame, LevelAndPilotAreStoredAsTheMenuWouldThenTheLevelLoads)
{
    EXPECT_EQ(app::runGame(options({"--level", "7", "--pilot", "4", "--frames", "1"}), testScenes), 0);
    auto store = host::Preferences::open(dir / host::PREFERENCES_FILE);
    EXPECT_EQ(store.getInt(data::keys::currentLevel), 7);
    EXPECT_EQ(store.getInt(data::keys::currentPERSO), 4);
}

TEST_F(RunGame, AQuitInTheInputEndsTheRun)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "0.1 quit\n";
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--input", (dir / "input.txt").string()}), testScenes), 0);
    EXPECT_EQ(Counter::updates, 6); // frames at 1/60 .. 0.1 s
}

TEST_F(RunGame, UnknownSceneOrNoSceneSaySoAndFail)
{
    EXPECT_EQ(app::runGame(options({"--scene", "Nowhere"}), testScenes), 2);
    EXPECT_EQ(app::runGame(options({"--frames", "5"}), [](host::Scenes&) {}), 2);
    EXPECT_EQ(Counter::updates, 0);
}

TEST_F(RunGame, AMissingInputScriptIsAnError)
{
    host::LogCapture log;
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--input", (dir / "none.txt").string()}), testScenes), 2);
    EXPECT_TRUE(log.containsError("input script not found"));
}

} // namespace

namespace {

std::string readAll(const std::filesystem::path& p)
{
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(RunGame, TheReportRecordsTheRunEvenWhenItEndsEarly)
{
    const auto report = dir / "report.json";
    EXPECT_EQ(app::runGame(options({"--scene", "Nowhere", "--report", report.string()}), testScenes), 2);
    const std::string early = readAll(report);
    EXPECT_NE(early.find("\"frames\": 0"), std::string::npos);
    EXPECT_NE(early.find("\"log\": ["), std::string::npos);
}

TEST_F(RunGame, TheReportOfALevelListsItsSetUpStatesTimerAndWrites)
{
    const auto report = dir / "level.json";
    EXPECT_EQ(app::runGame(options({"--level", "1", "--pilot", "2", "--seed", "7", "--frames", "200", "--report",
                                    report.string()}),
                           scenes::registerScenes),
              0);
    const std::string r = readAll(report);
    for (const char* expected : {"\"level\": 1", "\"pilot\": 2", "\"seed\": 7", "\"frames\": 200", "\"language\": ",
                                 "\"prefabGroundLeft\": ", "\"platforms\": [{\"xmin\": ", "\"lvlNbHomme\": ",
                                 "{\"frame\": 1, \"time\": ", "\"state\": \"waitStart\"", "\"state\": \"Playing\"",
                                 "{\"frame\": 1, \"text\": \"ready !\"}", "\"hits\": 0", "\"landings\": ",
                                 "\"MAX1\": 3000", "\"currentLevel\": 1"})
        EXPECT_NE(r.find(expected), std::string::npos) << expected;
}

// The frame of the first state change to `state`, from a report.
std::optional<long> stateFrame(const std::string& report, const std::string& state)
{
    std::smatch m;
    const std::regex entry("\\{\"frame\": (\\d+), \"time\": [^,]+, \"state\": \"" + state + "\"\\}");
    if (!std::regex_search(report, m, entry)) return std::nullopt;
    return std::stol(m[1]);
}

std::optional<long> pausedFrames(const std::string& report)
{
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\"paused\": (\\d+)"))) return std::nullopt;
    return std::stol(m[1]);
}

TEST_F(RunGame, AScriptTapOnThePauseButtonPausesTheLevelAndTheReportSaysSo)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "# after the two-second start\n"
                                        "2.5 tap btPause\n"
                                        "3 tap btNowhere\n";
    const auto report = dir / "level.json";
    constexpr long frames = 240;
    EXPECT_EQ(app::runGame(options({"--level", "0", "--pilot", "1", "--frames", std::to_string(frames), "--input",
                                    (dir / "input.txt").string(), "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const std::string r = readAll(report);
    for (const char* expected : {"\"scenes\": [{\"frame\": 0, \"scene\": \"Skyvale2.0\"}]",
                                 "\"taps\": [{\"frame\": 150, \"name\": \"btPause\", \"pressed\": true}, "
                                 "{\"frame\": 180, \"name\": \"btNowhere\", \"pressed\": false}]",
                                 "tap \\\"btNowhere\\\" not pressed: no button has that name"})
        EXPECT_NE(r.find(expected), std::string::npos) << expected;
    const auto playing = stateFrame(r, "Playing"), pause = stateFrame(r, "Pause");
    ASSERT_TRUE(playing && pause) << r;
    EXPECT_GT(*pause, *playing);
    EXPECT_TRUE(stateFrame(r, "Pausing"));
    // Time stands still from the frame after the press on.
    EXPECT_EQ(pausedFrames(r), frames - *pause);
}

TEST_F(RunGame, WithoutATapTheLevelIsNeverPaused)
{
    const auto report = dir / "level.json";
    EXPECT_EQ(app::runGame(options({"--level", "0", "--pilot", "1", "--frames", "200", "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const std::string r = readAll(report);
    EXPECT_EQ(pausedFrames(r), 0);
    EXPECT_NE(r.find("\"taps\": []"), std::string::npos);
}

// Leaves for `next` after a few frames, as a scene's fade would.
struct Leaver : host::Component {
    static inline std::string next;
    static inline std::shared_ptr<host::LoadOperation> op;
    int frames = 0;
    void update() override
    {
        if (++frames == 5) op = host::scenes().loadAsync(next);
    }
};

TEST_F(RunGame, TheReportListsEveryStartedSceneAndAnUnknownOneChangesNothing)
{
    const auto report = dir / "scenes.json";
    const auto twoScenes = [](host::Scenes& s) {
        s.add("Skyvale2.0", [](host::World& w) { w.create("leaver").addComponent<Leaver>(); });
        s.add("Skyvale_Debriefing_2.0", [](host::World& w) { w.create("counter").addComponent<Counter>(); });
    };
    Leaver::next = "Skyvale_Debriefing_2.0";
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--frames", "10", "--report", report.string()}), twoScenes), 0);
    EXPECT_NE(readAll(report).find("\"scenes\": [{\"frame\": 0, \"scene\": \"Skyvale2.0\"}, "
                                   "{\"frame\": 5, \"scene\": \"Skyvale_Debriefing_2.0\"}]"),
              std::string::npos);
    EXPECT_EQ(Counter::updates, 5);

    Leaver::next = "Skyvale_Menu_2.0"; // not registered here
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--frames", "10", "--report", report.string()}), twoScenes), 0);
    const std::string r = readAll(report);
    EXPECT_NE(r.find("\"scenes\": [{\"frame\": 0, \"scene\": \"Skyvale2.0\"}]"), std::string::npos);
    EXPECT_NE(r.find("ERROR: Scene not found: \\\"Skyvale_Menu_2.0\\\""), std::string::npos);
    EXPECT_NE(r.find("\"frames\": 10"), std::string::npos);
    ASSERT_TRUE(Leaver::op);
    EXPECT_TRUE(Leaver::op->isDone && Leaver::op->failed);
    Leaver::op.reset();
}

} // namespace

namespace {

// Every frame at which the report shows the timer with this text.
long timerFrame(const std::string& report, const std::string& text, long after)
{
    const std::string key = "\"text\": \"" + text + "\"";
    for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + 1)) {
        const std::size_t frame = report.rfind("\"frame\": ", at);
        const long f = std::stol(report.substr(frame + 9));
        if (f > after) return f;
    }
    return -1;
}

TEST_F(RunGame, BackMidPlayThenReplayAndConfirmStartsTheLevelAgainOnAFullTimer)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "# level 0 runs 2:00; pause a few seconds in, then replay\n"
                                        "6 back\n"
                                        "7 tap btReplay\n"
                                        "8 tap btReplayConfirmed\n";
    const auto report = dir / "replay.json";
    EXPECT_EQ(app::runGame(options({"--level", "0", "--pilot", "1", "--frames", "960", "--input",
                                    (dir / "input.txt").string(), "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const std::string r = readAll(report);
    for (const char* expected : {"{\"name\": \"btReplay\", \"pressed\": true}", "{\"name\": \"btReplayConfirmed\", \"pressed\": true}"})
        EXPECT_NE(r.find(std::string(expected).substr(1)), std::string::npos) << expected;
    // Paused at 6 s, confirmed at 8 s: 2 real seconds, then two one-second fades, then the load.
    const std::size_t second = r.find("\"scene\": \"Skyvale2.0\"", r.find("\"scene\": \"Skyvale2.0\"") + 1);
    ASSERT_NE(second, std::string::npos) << "the level scene did not start again";
    const long reloadFrame = std::stol(r.substr(r.rfind("\"frame\": ", second) + 9));
    EXPECT_NEAR(reloadFrame, (8 + 2 + 1 + 1) * 60, 3);
    EXPECT_GT(pausedFrames(r), (reloadFrame - 6 * 60) - 30); // frozen from the pause to the reload
    // The new level counts down from its full two minutes again.
    EXPECT_GT(timerFrame(r, "01:59", reloadFrame), reloadFrame);
}

} // namespace

namespace {

// The report without its "screenshot: " log lines, which only say how many pictures were saved.
std::string reportWithoutScreenshots(const std::filesystem::path& p)
{
    std::ifstream f(p);
    std::string out, line;
    while (std::getline(f, line))
        if (line.find("\"screenshot: ") == std::string::npos) out += line + '\n';
    return out;
}

// A headless run draws only the frames it saves: drawing every frame or only the last one
// gives the same last picture (the fluid and the parallax moving under thrust) and the same run.
TEST_F(RunGame, AFrameDrawnAloneIsTheFrameDrawnAfterEveryOther)
{
    constexpr int frame = 150; // two seconds of wait, then thrust from 2.1 s
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "2.1 press 0.8 0.5\n2.3 release\n2.4 press 0.2 0.5\n";
    // Each run in a process of its own, as from the command line: process-wide state
    // (statics, the log-once notes) starts fresh for both.
    auto run = [&](const std::string& name, int every) {
        const auto out = dir / name;
        const app::Options o = options({"--level", "2", "--pilot", "1", "--seed", "3", "--frames",
                                        std::to_string(frame), "--input", (dir / "input.txt").string(),
                                        "--screenshot-every", std::to_string(every), "--out", out.string(),
                                        "--report", (out / "report.json").string(), "--data-dir",
                                        (out / "data").string()});
        const pid_t child = ::fork();
        if (child == 0) ::_exit(app::runGame(o, scenes::registerScenes));
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " run failed";
        return out;
    };
    const auto everyFrame = run("every", 1), once = run("once", frame);
    const std::string shot = "frame-000" + std::to_string(frame) + ".png";
    EXPECT_TRUE(std::filesystem::exists(everyFrame / "frame-000149.png"));
    EXPECT_FALSE(std::filesystem::exists(once / "frame-000149.png"));
    const std::string picture = readAll(once / shot);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(picture == readAll(everyFrame / shot)) << "the pictures of frame " << frame << " differ";
    const std::string report = reportWithoutScreenshots(once / "report.json");
    EXPECT_NE(report.find("\"state\": \"Playing\""), std::string::npos);
    EXPECT_EQ(report, reportWithoutScreenshots(everyFrame / "report.json"));
}

} // namespace
