/*
 * Drives the program as its command line does: arguments become options, a headless run is played
 * from them, and its exit status, stored preferences, log, JSON report, pictures or video are
 * checked afterwards. The option tests need no run. The others share a fixture that clears a store
 * folder, the input state and an update counter around each test. Tiny scenes with a counting
 * component serve where only the frame loop matters, the registered game scenes where a level's
 * behaviour does. Runs that are compared with one another are forked, so that statics changed by
 * one cannot reach the next.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.hpp"
#include "app/options.hpp"
#include "app/report.hpp"
#include "app/run_assist.hpp"
#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/audio/feed.hpp"
#include "host/audio/output.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/video/decoder.hpp"
#include "scenes/scenes.hpp"
#include "population/character.hpp"

namespace {

TEST(Options, ReadsEveryOptionOfTheCommandLine)
{
    auto r = app::parseOptions({"--headless", "--scene", "Skyvale2.0", "--level", "12", "--pilot", "3", "--lang", "fr",
                                "--data-dir", "/tmp/x", "--frames", "600", "--seed", "9", "--frame-time", "0.02",
                                "--input", "in.txt", "--screenshot-every", "30", "--out", "shots", "--mute", "--fps", "--dev-tools"});
    // An assertion rather than an expectation, because the lines below dereference the optional
    // and a refused command line leaves it empty. The parser's own message is printed in that
    // case.
    ASSERT_TRUE(r.options) << r.error;
    const app::Options& o = *r.options;
    EXPECT_TRUE(o.headless && o.mute && o.fps && o.devTools);
    EXPECT_EQ(o.scene, "Skyvale2.0");
    EXPECT_EQ(o.level, 11) << "the menu's twelfth level, stored from 0";
    EXPECT_EQ(o.pilot, 3);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.outDir, "shots");
}

TEST(Options, TakesTheEndsOfEveryRange)
{
    // Level 1 is stored as 0 and level 30 as 29, while the pilot keeps its number. The seed
    // 4294967295 is 2^32 - 1, the largest 32-bit value; the next number up is among the refused
    // ones further down. Zero is an accepted frame count.
    for (const auto& [level, pilot] : {std::pair{"1", "1"}, std::pair{"30", "5"}}) {
        auto r = app::parseOptions({"--level", level, "--pilot", pilot, "--seed", "4294967295", "--frames", "0"});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->level, std::stoi(level) - 1);
        EXPECT_EQ(r.options->pilot, std::stoi(pilot));
    }
}

// What a newcomer types: the GNU "=" form, a language in capitals, an option twice, one of a
// pair alone, the levels at each end of the menu and just outside.
TEST(Options, TakesOrRefusesWhatANewcomerTypesInOneClearWay)
{
    // Each accepted command line carries its own check, so a row looks at just the options it
    // sets.
    struct Taken {
        std::vector<std::string> args;
        std::function<bool(const app::Options&)> holds;
    };
    // Both spellings, "--level 3" and "--level=3", must give the same result. In "--data-dir=a=b"
    // only the first equals sign parts the name from the value, so the folder is "a=b". Languages
    // are folded to lower case, whichever spelling brings them.
    const std::vector<Taken> taken{
        {{"--level", "1"}, [](const app::Options& o) { return o.level == 0; }},
        {{"--level", "30"}, [](const app::Options& o) { return o.level == 29; }},
        {{"--level=3"}, [](const app::Options& o) { return o.level == 2; }},
        {{"--lang", "FR"}, [](const app::Options& o) { return o.lang == "fr"; }},
        {{"--lang=Pt"}, [](const app::Options& o) { return o.lang == "pt"; }},
        {{"--data-dir=a=b"}, [](const app::Options& o) { return o.dataDir == "a=b"; }},
        {{"--out=shots", "--screenshot-every=60"}, [](const app::Options& o) { return o.outDir == "shots" && o.screenshotEvery == 60; }},
        {{"--frame-time=0.5", "--seed=4", "--frames=9", "--pilot=2", "--scene=Skyvale2.0"},
         [](const app::Options& o) { return o.frameTime == 0.5 && o.seed == 4u && o.frames == 9 && o.pilot == 2 && o.scene == "Skyvale2.0"; }},
        // A switch given twice is still on: nothing is lost.
        {{"--mute", "--mute"}, [](const app::Options& o) { return o.mute; }},
    };
    for (const Taken& t : taken) {
        const auto r = app::parseOptions(t.args);
        ASSERT_TRUE(r.options) << t.args.front() << ": " << r.error;
        EXPECT_TRUE(t.holds(*r.options)) << t.args.front();
    }
    // The error is searched for as a part of the message, so a row can give just the words that
    // matter and leave the rest of the wording free.
    struct Refused {
        std::vector<std::string> args;
        std::string error;
    };
    // "--level=" is an empty value and is quoted as such, while a bare "--level" at the end has no
    // value at all and gets another message. A repeated option with a value is refused even when
    // both values agree, unlike a repeated switch. --out and --screenshot-every each ask for the
    // other.
    const std::vector<Refused> refused{
        {{"--level", "0"}, "bad value for --level: \"0\" (expected a whole number from 1 to 30)"},
        {{"--level", "31"}, "bad value for --level: \"31\" (expected a whole number from 1 to 30)"},
        {{"--level=0"}, "bad value for --level: \"0\""},
        {{"--level="}, "bad value for --level: \"\""},
        {{"--level", "3", "--level", "4"}, "--level is given twice"},
        {{"--level=3", "--level=3"}, "--level is given twice"},
        {{"--out", "shots"}, "--out needs --screenshot-every N"},
        {{"--screenshot-every=60"}, "--screenshot-every needs --out DIR"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--lang", "xx"}, "expected one of fr, de, es, pt, en"},
        {{"--level"}, "--level needs a value"},
        {{"--levels=3"}, "unknown option: --levels"},
    };
    for (const Refused& c : refused) {
        const auto r = app::parseOptions(c.args);
        EXPECT_FALSE(r.options) << c.args.front();
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args.front() << ": " << r.error;
    }
}

TEST(Options, TheHelpNamesTheScenesAndTheLevelsAsTheMenuNumbersThem)
{
    // The caller hands in the scene names, and the help must list them in that order, joined by a
    // comma and a space.
    const std::string help = app::usage({"Skyvale_Splash", "Skyvale2.0"});
    EXPECT_NE(help.find("Skyvale_Splash, Skyvale2.0"), std::string::npos) << help;
    EXPECT_NE(help.find("1-30"), std::string::npos) << help;
    EXPECT_NE(help.find("--level=3"), std::string::npos) << help;
}

TEST(Options, TheAutopilotAndTheDemoAreAskedForByName)
{
    const app::Options none = *app::parseOptions({"--headless"}).options;
    EXPECT_FALSE(none.autopilot || none.demo) << "a headless run plays only the input it is given";
    EXPECT_TRUE(app::parseOptions({"--autopilot"}).options->autopilot);
    EXPECT_TRUE(app::parseOptions({"--demo"}).options->demo);
}

TEST(Options, AssistIsTheRunsOwnWhenAskedForAndOffForTheAutopilotTheDemoAndAReplay)
{
    // An empty optional and a default data::Assist are different answers: the first leaves the
    // stored settings in force, the second gives the run settings of its own with no help in them.
    // The fifth row shows an explicit --assist winning over what --demo alone would give. The
    // recording named in the last row need not exist, since parsing does not refuse a missing
    // script; the run does.
    const struct {
        std::vector<std::string> args;
        std::optional<data::Assist> assist; // empty: the stored settings
    } cases[] = {
        {{"--headless"}, std::nullopt},
        {{"--assist", "speed=50,time,gentle"}, data::Assist{50, true, true}},
        {{"--autopilot"}, data::Assist{}},
        {{"--demo"}, data::Assist{}},
        {{"--demo", "--assist", "gentle"}, data::Assist{.gentle = true}},
        {{"--input", "/nonexistent/recording.txt"}, data::Assist{}},
    };
    for (const auto& c : cases) {
        const auto r = app::parseOptions(c.args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(app::runAssist(*r.options), c.assist) << c.args.back();
    }
    EXPECT_NE(app::usage({}).find("--assist SETTINGS"), std::string::npos);
}

TEST(Options, RefusesWhatItCannotUse)
{
    // Several rows sit just outside a range: levels 0 and 31, pilots 0 and 6, and the seed
    // 4294967296, which is 2^32. Others are numbers a lenient conversion would take: strtol reads
    // "3x" as 3 and skips the blank in " 3". "nan" parses as a floating-point number but compares
    // false with everything, so a test for "zero or less" alone would let it through.
    const std::vector<std::vector<std::string>> bad{
        {"--fly"},           {"--frames"},          {"--frames", "ten"}, {"--frames", "-1"},
        {"--pilot", "0"},    {"--frame-time", "0"}, {"--level", "3x"},   {"--screenshot-every", "10"},
        {"--level", "0"},    {"--level", "31"},     {"--pilot", "6"},    {"--pilot", "9"},
        {"--seed", "x"},     {"--seed", "-1"},      {"--seed", "4294967296"}, {"--frames", "-5"},
        {"--lang", "xx"},    {"--lang", ""},        {"--frame-time", "nan"},  {"--level", " 3"},
        {"--screenshot-every", "0", "--out", "shots"},
        {"--assist", "speed=55"}, {"--assist"}, {"--assist", ""}, {"--assist", "slow"},
    };
    for (const auto& args : bad) {
        auto r = app::parseOptions(args);
        EXPECT_FALSE(r.options) << args.front();
        // A refusal must also say something, or the user would see the program stop without a
        // reason.
        EXPECT_FALSE(r.error.empty());
    }
}

// The count is static, so a test can read it after the run without holding the component. It adds
// up over all instances and runs in the process until SetUp sets it back to 0.
struct Counter : host::Component {
    static inline int updates = 0;
    void update() override { ++updates; }
};

// The process id in the folder name keeps test programs running at the same time out of each
// other's store. Tests within one process share the name, which is why the folder is removed both
// before and after each of them.
struct RunGame : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skyvale-app-" + std::to_string(::getpid()));
    void SetUp() override
    {
        std::filesystem::remove_all(dir);
        Counter::updates = 0;
        // Input state belongs to the process, not to a run: a quit left over from an earlier test
        // would still be set here.
        host::Input::state() = {};
    }
    void TearDown() override
    {
        // Puts a store in memory in place of the run's before the folder is deleted, so the
        // preferences in use afterwards do not belong to a removed folder.
        host::usePrefs(host::Preferences::inMemory());
        std::filesystem::remove_all(dir);
    }
    // A headless run in this test's store, unless the test names its own.
    app::Options options(std::vector<std::string> extra)
    {
        std::vector<std::string> args{"--headless"};
        // The search compares whole arguments, so a test that names its own store must pass
        // "--data-dir" and the folder as two strings; the "=" form would not be found and the
        // default would be added as well.
        if (std::find(extra.begin(), extra.end(), "--data-dir") == extra.end()) args.insert(args.end(), {"--data-dir", dir.string()});
        args.insert(args.end(), extra.begin(), extra.end());
        auto parsed = app::parseOptions(args);
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // The failure is recorded instead, and default options go back so that the caller can
        // finish.
        if (!parsed.options) ADD_FAILURE() << parsed.error;
        return parsed.options.value_or(app::Options{});
    }
    static void testScenes(host::Scenes& s)
    {
        // Both names get the same world with one Counter, so the update count equals the number of
        // frames played, whichever of the two is loaded.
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
    EXPECT_EQ(app::runGame(options({"--level", "8", "--pilot", "4", "--frames", "1"}), testScenes), 0);
    // Opened again from the file, which shows that the values reached the disk and were not merely
    // held in memory by the run. The level is shifted to count from 0, the pilot is not.
    auto store = host::Preferences::open(dir / host::PREFERENCES_FILE);
    EXPECT_EQ(store.getInt(data::keys::currentLevel), 7) << "the menu's eighth level";
    EXPECT_EQ(store.getInt(data::keys::currentPERSO), 4);
}

TEST_F(RunGame, AQuitInTheInputEndsTheRun)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "0.1 quit\n";
    // No --frames is given, so the quit is what ends the run. If it were lost, the run would go on
    // to its own limit and the count below would be far larger than 6.
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--input", (dir / "input.txt").string()}), testScenes), 0);
    EXPECT_EQ(Counter::updates, 6); // frames at 1/60 .. 0.1 s
}

TEST_F(RunGame, UnknownSceneOrNoSceneSaySoAndFail)
{
    // Two ways to have nothing to start: a name that is not registered, and no name with no scene
    // registered at all. Both give status 2, and the counter shows that no frame was played.
    EXPECT_EQ(app::runGame(options({"--scene", "Nowhere"}), testScenes), 2);
    EXPECT_EQ(app::runGame(options({"--frames", "5"}), [](host::Scenes&) {}), 2);
    EXPECT_EQ(Counter::updates, 0);
}

TEST_F(RunGame, AMissingInputScriptIsAnError)
{
    // Must exist before the run starts, as it is asked afterwards for a line logged during it.
    host::LogCapture log;
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--input", (dir / "none.txt").string()}), testScenes), 2);
    EXPECT_TRUE(log.containsError("input script not found"));
}

} // namespace

namespace {

using Json = nlohmann::json;

// The report as JSON: its text layout is the library's, the tests hold only its content.
Json readReport(const std::filesystem::path& p)
{
    // The last argument turns exceptions off: a missing or malformed file gives a discarded value,
    // which a test can check with is_discarded before it reads any field.
    std::ifstream f(p);
    return Json::parse(f, nullptr, false);
}

bool logHas(const Json& report, const std::string& text)
{
    // Matches any part of a line, so callers can leave out what varies. The report must have a
    // "log" entry: operator[] on a const Json does not add a missing key.
    for (const auto& line : report["log"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// The frame of the first state change to `state`, from a report.
std::optional<long> stateFrame(const Json& report, const std::string& state)
{
    // A state that was never entered gives an empty optional, so callers check the result before
    // they dereference it.
    for (const auto& s : report["states"])
        if (s["state"] == state) return s["frame"].get<long>();
    return std::nullopt;
}

std::optional<long> pausedFrames(const Json& report)
{
    // Anything but an integer gives an empty optional. That equals no number and is greater than
    // none, so a test comparing it fails with a message where a conversion would throw.
    if (!report["paused"].is_number_integer()) return std::nullopt;
    return report["paused"].get<long>();
}

TEST_F(RunGame, TheReportRecordsTheRunEvenWhenItEndsEarly)
{
    const auto report = dir / "report.json";
    // The scene is refused before the first frame, yet the report must still be written. Nothing
    // in this test creates the folder, so the run has to do that too.
    EXPECT_EQ(app::runGame(options({"--scene", "Nowhere", "--report", report.string()}), testScenes), 2);
    const Json early = readReport(report);
    ASSERT_FALSE(early.is_discarded());
    EXPECT_EQ(early["frames"], 0);
    EXPECT_TRUE(early["log"].is_array());
}

// A run that ends at its frame limit says which script line was the first not to run, and its
// report says what stopped it.
TEST_F(RunGame, TheFrameLimitNamesTheFirstScriptLineThatDidNotRun)
{
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "input.txt").string();
    std::ofstream(script) << "0.1 press 0.5 0.5\n# later\n  5 quit   # never reached\n0.2 release\n";
    struct Case {
        std::vector<std::string> limit;
        std::string warning, stopped;
    };
    // Thirty frames are 0.5 s, so the press runs and the quit does not. Four hundred go past frame
    // 300, and the quit ends the run. With steps of 0.001 s, 3600 frames cover only 3.6 s of the 5
    // s needed.
    const Case cases[] = {
        {{"--frames", "30"}, "the run stopped at frame 30 (--frames 30): line 3 of " + script + ", \"5 quit\", and any line after it did not run",
         "frame limit"},
        {{"--frames", "400"}, "", "quit"},
        // No --frames: a headless run's own limit, a minute of game, and the script asks for more.
        {{"--frame-time", "0.001"}, "the run stopped at frame 3600 (a headless run without --frames stops there", "frame limit"},
    };
    for (const Case& c : cases) {
        const auto report = dir / "report.json";
        std::vector<std::string> args{"--scene", "Skyvale2.0", "--input", script, "--report", report.string()};
        args.insert(args.end(), c.limit.begin(), c.limit.end());
        host::Input::state() = {}; // the last case's quit
        EXPECT_EQ(app::runGame(options(args), testScenes), 0);
        const Json r = readReport(report);
        // An empty warning in a case means that no such line may appear at all, not that its text
        // is left unchecked.
        EXPECT_EQ(logHas(r, "did not run"), !c.warning.empty()) << c.limit[1];
        if (!c.warning.empty()) {
            EXPECT_TRUE(logHas(r, "WARNING: " + c.warning)) << c.limit[1];
        }
        EXPECT_EQ(r["stopped"], c.stopped) << c.limit[1];
    }
}

TEST_F(RunGame, ALogLineThatIsNotUtf8StillLeavesAReadableReport)
{
    std::filesystem::create_directories(dir);
    const auto file = dir / "bytes.json";
    {
        // The inner block ends the report's life before the file is read, and the line is logged
        // while the report still exists.
        app::RunReport report(file, 3, 1, 5, "en");
        // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, and the JSON library's dump throws
        // on them by default. The quotes and the newline must come back unchanged through JSON
        // escaping. The checks below look at the text on either side of the bad bytes and leave
        // open what takes their place.
        host::logError("catalogue value \xff\xfe\"quoted\"\n");
    }
    const Json r = readReport(file);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["level"], 3);
    EXPECT_TRUE(logHas(r, "ERROR: catalogue value "));
    EXPECT_TRUE(logHas(r, "\"quoted\"\n"));
}

TEST_F(RunGame, TheReportOfALevelListsItsSetUpStatesTimerAndWrites)
{
    const auto report = dir / "level.json";
    // At 60 frames a second, 200 frames are about 3.3 s, which is past the two-second start, so
    // the report holds both waitStart and Playing.
    EXPECT_EQ(app::runGame(options({"--level", "2", "--pilot", "2", "--seed", "7", "--frames", "200", "--report",
                                    report.string()}),
                           scenes::registerScenes),
              0);
    const Json r = readReport(report);
    ASSERT_FALSE(r.is_discarded());
    EXPECT_EQ(r["level"], 2) << "as the menu numbers it";
    EXPECT_EQ(r["pilot"], 2);
    EXPECT_EQ(r["seed"], 7);
    EXPECT_EQ(r["frames"], 200);
    EXPECT_TRUE(r["language"].is_string());
    const Json& built = r["construction"];
    // value() gives 0 for a piece that is not listed, so an absent piece fails the comparison
    // where a plain lookup would not give a number.
    EXPECT_GT(built["pieces"].value("prefabGroundLeft", 0), 0);
    ASSERT_FALSE(built["platforms"].empty());
    EXPECT_TRUE(built["platforms"][0]["xmin"].is_number());
    EXPECT_TRUE(built["lvlNbHomme"].is_number_integer());
    // Asserted before element 0 is read below; an empty list has none.
    ASSERT_FALSE(r["states"].empty());
    EXPECT_EQ(r["states"][0]["frame"], 1);
    EXPECT_TRUE(r["states"][0]["time"].is_number());
    EXPECT_TRUE(stateFrame(r, "waitStart") && stateFrame(r, "Playing"));
    ASSERT_FALSE(r["timer"].empty());
    EXPECT_EQ(r["timer"][0], (Json{{"frame", 1}, {"text", "Ready!"}}));
    EXPECT_EQ(r["hits"], 0);
    EXPECT_TRUE(r["landings"].is_number_integer());
    EXPECT_EQ(r["stored"]["MAX1"], 3000);
    // The stored number counts from 0, so the menu's level 2 is 1 here, while the report's own
    // "level" field above keeps the menu's number.
    EXPECT_EQ(r["stored"]["currentLevel"], 1);
}

TEST_F(RunGame, AScriptTapOnThePauseButtonPausesTheLevelAndTheReportSaysSo)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << "# after the two-second start\n"
                                        "2.5 tap btPause\n"
                                        "3 tap btNowhere\n";
    const auto report = dir / "level.json";
    constexpr long frames = 240;
    // Script times turn into frames at 60 a second: the tap at 2.5 s falls on frame 150 and the
    // one at 3 s on frame 180. A tap on a name no button has is reported with pressed false and
    // logged, and the run still ends with status 0.
    EXPECT_EQ(app::runGame(options({"--level", "1", "--pilot", "1", "--frames", std::to_string(frames), "--input",
                                    (dir / "input.txt").string(), "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const Json r = readReport(report);
    EXPECT_EQ(r["scenes"], Json::parse(R"([{"frame": 0, "scene": "Skyvale2.0"}])"));
    EXPECT_EQ(r["taps"], Json::parse(R"([{"frame": 150, "name": "btPause", "pressed": true},
                                         {"frame": 180, "name": "btNowhere", "pressed": false}])"));
    EXPECT_TRUE(logHas(r, "tap \"btNowhere\" not pressed: no button has that name"));
    const auto playing = stateFrame(r, "Playing"), pause = stateFrame(r, "Pause");
    // Both optionals are dereferenced below, so a missing state has to stop the test here.
    ASSERT_TRUE(playing && pause) << r;
    EXPECT_GT(*pause, *playing);
    EXPECT_TRUE(stateFrame(r, "Pausing"));
    // Time stands still from the frame after the press on.
    EXPECT_EQ(pausedFrames(r), frames - *pause);
}

TEST_F(RunGame, WithoutATapTheLevelIsNeverPaused)
{
    const auto report = dir / "level.json";
    EXPECT_EQ(app::runGame(options({"--level", "1", "--pilot", "1", "--frames", "200", "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const Json r = readReport(report);
    // The counterpart of the pause test: the fields must be there and hold 0 and an empty array,
    // so a field left out of the report does not pass.
    EXPECT_EQ(pausedFrames(r), 0);
    EXPECT_EQ(r["taps"], Json::array());
}

// Leaves for `next` after a few frames, as a scene's fade would.
struct Leaver : host::Component {
    // Both are static because the scene builds the component itself: the test sets the destination
    // before the run and reads the load's outcome from op after it.
    static inline std::string next;
    static inline std::shared_ptr<host::LoadOperation> op;
    int frames = 0;
    void update() override
    {
        // Equality, not "at least", asks for the load once. When the load fails the scene stays
        // and updates go on, and a looser test would ask again on each of them.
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
    // The leaver asks on its fifth update and the new scene is listed at frame 5. Of the 10
    // frames, 6 to 10 are left for the counter, hence 5 updates.
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--frames", "10", "--report", report.string()}), twoScenes), 0);
    EXPECT_EQ(readReport(report)["scenes"], Json::parse(R"([{"frame": 0, "scene": "Skyvale2.0"},
                                                            {"frame": 5, "scene": "Skyvale_Debriefing_2.0"}])"));
    EXPECT_EQ(Counter::updates, 5);

    Leaver::next = "Skyvale_Menu_2.0"; // not registered here
    // Writes to the same report path as the first run, so the single scene read back also shows
    // that the earlier report was replaced.
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--frames", "10", "--report", report.string()}), twoScenes), 0);
    const Json r = readReport(report);
    EXPECT_EQ(r["scenes"], Json::parse(R"([{"frame": 0, "scene": "Skyvale2.0"}])"));
    EXPECT_TRUE(logHas(r, "ERROR: Scene not found: \"Skyvale_Menu_2.0\""));
    EXPECT_EQ(r["frames"], 10);
    ASSERT_TRUE(Leaver::op);
    EXPECT_TRUE(Leaver::op->isDone && Leaver::op->failed);
    // The static would otherwise hold the finished load until the program ends.
    Leaver::op.reset();
}

} // namespace

namespace {

// The first frame after `after` at which the report shows the timer with this text, or -1.
long timerFrame(const Json& report, const std::string& text, long after)
{
    // Strictly after, so passing the frame of an event skips whatever the timer showed up to and
    // including that frame.
    for (const auto& t : report["timer"])
        if (t["text"] == text && t["frame"].get<long>() > after) return t["frame"].get<long>();
    return -1;
}

// The frame at which the scene started for the `nth` time (from 0), or -1.
long sceneStart(const Json& report, const std::string& scene, int nth)
{
    // nth goes down only on entries of the wanted scene, as the right side of && is not evaluated
    // for others. With nth = 1 the first match compares 1 with 0 and leaves 0; the second match is
    // then returned.
    for (const auto& s : report["scenes"])
        if (s["scene"] == scene && nth-- == 0) return s["frame"].get<long>();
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
    // 960 frames are 16 s. The reload comes at about 12 s, which leaves 4 s for the new level's
    // two-second start and the first second of its countdown.
    EXPECT_EQ(app::runGame(options({"--level", "1", "--pilot", "1", "--frames", "960", "--input",
                                    (dir / "input.txt").string(), "--report", report.string()}),
                           scenes::registerScenes),
              0);
    const Json r = readReport(report);
    for (const char* name : {"btReplay", "btReplayConfirmed"}) {
        const auto& taps = r["taps"];
        EXPECT_TRUE(std::any_of(taps.begin(), taps.end(), [&](const Json& t) { return t["name"] == name && t["pressed"]; }))
            << name;
    }
    // Paused at 6 s, confirmed at 8 s: 2 real seconds, then two one-second fades, then the load.
    const long reloadFrame = sceneStart(r, "Skyvale2.0", 1);
    // sceneStart gives -1 when there was no second start, and the sums below would mean nothing
    // with that.
    ASSERT_GE(reloadFrame, 0) << "the level scene did not start again";
    // (8 + 2 + 1 + 1) * 60 is frame 720, with 3 frames allowed either way. The pause begins at
    // frame 360, so the next check asks for more than 720 - 360 - 30 = 330 frozen frames. Script
    // time runs on during the pause, otherwise the taps at 7 s and 8 s would not come.
    EXPECT_NEAR(reloadFrame, (8 + 2 + 1 + 1) * 60, 3);
    EXPECT_GT(pausedFrames(r), (reloadFrame - 6 * 60) - 30); // frozen from the pause to the reload
    // The new level counts down from its full two minutes again.
    EXPECT_GT(timerFrame(r, "01:59", reloadFrame), reloadFrame);
}

} // namespace

namespace {

// A run recorded in one process and replayed in another, as from the command line: the
// process-wide statics start fresh for both.
struct RecordedRun : RunGame {
    // The two reports that are compared, and below them the whole text of the recording that links
    // the runs.
    Json first, second;
    std::string recorded;

    Json run(const std::string& name, std::vector<std::string> input)
    {
        // Each name has its own store and report, so nothing the first run saved can influence the
        // second. 660 frames are 11 s, past the last line of the scripts used here, at 9.5 s.
        std::vector<std::string> args{"--headless", "--data-dir", (dir / name).string(), "--level", "1", "--pilot", "1",
                                      "--seed", "11", "--frames", "660", "--report", (dir / (name + ".json")).string()};
        args.insert(args.end(), input.begin(), input.end());
        const app::Options o = *app::parseOptions(args).options;
        const pid_t child = ::fork();
        // _exit leaves the child at once, without returning into the test framework. A plain
        // return would have the child go on with the remaining tests and remove the folder the
        // parent still needs. The run's result becomes the exit status.
        if (child == 0) ::_exit(app::runGame(o, scenes::registerScenes));
        // Starts at a value that does not read as a normal exit, so a waitpid that fails is not
        // taken for a successful run. A child ended by a signal fails the check below too.
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " run failed";
        return readReport(dir / (name + ".json"));
    }
    void recordAndReplay(const std::string& script)
    {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "input.txt") << script;
        const auto recording = dir / "recorded.txt";
        // Plays the script and records it. The second run is given the recording and not the
        // script, so what the two reports share has come through the recorded file or the common
        // arguments.
        first = run("first", {"--input", (dir / "input.txt").string(), "--record", recording.string()});
        std::ifstream f(recording);
        recorded.assign(std::istreambuf_iterator<char>(f), {});
        second = run("second", {"--input", recording.string()});
    }
    // The recording's lines with this verb.
    std::vector<std::string> lines(const std::string& verb) const
    {
        std::vector<std::string> found;
        std::istringstream in(recorded);
        // The first word is the time and the second the verb. getline takes the remainder with its
        // leading blank, which is why the expected values look like " BtPlay". A header such as "#
        // assist time" is split the same way, with "#" in place of the time.
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string time, word, rest;
            words >> time >> word;
            std::getline(words, rest);
            if (word == verb) found.push_back(rest);
        }
        return found;
    }
    void expectSameReports() const
    {
        EXPECT_NE(recorded.find("--seed 11"), std::string::npos) << recorded;
        // Compared key by key, so that a failure names the part that differs and prints the
        // recording with it. The log is not among the keys.
        for (const char* key :
             {"frames", "construction", "states", "timer", "hits", "landings", "scenes", "taps", "paused", "stored"})
            EXPECT_EQ(first[key], second[key]) << key << "\n" << recorded;
    }
    static bool pressed(const Json& taps, const std::string& name)
    {
        // One successful press is enough; other taps on the same name do not matter.
        return std::any_of(taps.begin(), taps.end(), [&](const Json& t) { return t["name"] == name && t["pressed"]; });
    }
};

TEST_F(RecordedRun, ARecordedRunReplaysToTheSameReport)
{
    // The lines cover touches, a move, the finger count, the back key and a tap by name, all after
    // the two-second start. Two of them share the time 3.6, so lines due in the same frame are
    // recorded and replayed too.
    recordAndReplay("# thrust left, two fingers, thrust right, pause, resume by the button\n"
                    "2.5 press 0.2 0.5\n"
                    "3.2 fingers 2\n"
                    "3.6 release\n"
                    "3.6 fingers 1\n"
                    "4 press 0.8 0.7\n"
                    "4.1 move 0.9 0.6\n"
                    "4.8 release\n"
                    "5.5 back\n"
                    "7 tap BtPlay\n");
    // The run did something worth replaying: it paused and the button resumed it.
    ASSERT_TRUE(first["taps"].size() == 1 && first["taps"][0]["pressed"]) << first["taps"];
    ASSERT_TRUE(stateFrame(first, "Pause"));
    // Without a real pause, the equality of the "paused" fields checked at the end would say
    // little.
    EXPECT_GT(first["paused"].get<long>(), 0);
    // The tap is kept by name, its touches are not: the player's own two presses are all there are.
    EXPECT_EQ(lines("tap"), std::vector<std::string>{" BtPlay"}) << recorded;
    EXPECT_EQ(lines("press").size(), 2u) << recorded;
    EXPECT_EQ(lines("release").size(), 2u) << recorded;
    expectSameReports();
}

TEST_F(RecordedRun, TheFocusStepsAndPressesAreReplayedAsTheyWere)
{
    // Paused, the keys walk the overlay to the main menu button and press it, then cancel.
    recordAndReplay("5.5 back\n"
                    "6.5 focus next\n"
                    "7 focus right\n"
                    "7.5 focus press\n"
                    "8 focus next\n"
                    "8.5 focus press\n"
                    "9.5 tap BtPlay\n");
    // The first focus press lands on btMainMenu and the second on btMainMenuCancelled; BtPlay is
    // tapped by name. The report lists all three as taps, whichever way the button was reached.
    for (const char* name : {"btMainMenu", "btMainMenuCancelled", "BtPlay"}) EXPECT_TRUE(pressed(first["taps"], name)) << name;
    EXPECT_EQ(first["taps"].size(), 3u) << first["taps"];
    // The steps as focus lines, each press once as the tap it made, and no touch at all.
    EXPECT_EQ(lines("focus"), (std::vector<std::string>{" next", " right", " next"})) << recorded;
    // A focus press is recorded under the button's name, so its replay does not depend on where
    // the focus stands. That is also why no " press" appears among the focus lines above.
    EXPECT_EQ(lines("tap"), (std::vector<std::string>{" btMainMenu", " btMainMenuCancelled", " BtPlay"})) << recorded;
    EXPECT_TRUE(lines("press").empty() && lines("release").empty()) << recorded;
    expectSameReports();
}

TEST_F(RecordedRun, AnAssistedRunReplaysWithItsAssistAndWhatThePausePanelChanged)
{
    // More time from the command line; paused, the assist panel slows the game to 90 %.
    const std::string script = "5.5 back\n"
                               "6.5 tap btAssist\n"
                               "7 tap btAssistSpeed\n"
                               "7.5 tap btAssistClose\n"
                               "8 tap BtPlay\n";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "input.txt") << script;
    const auto recording = dir / "recorded.txt";
    // Spelled out here and not left to recordAndReplay, because --assist goes to the first run
    // alone.
    first = run("first", {"--input", (dir / "input.txt").string(), "--record", recording.string(), "--assist", "time"});
    std::ifstream f(recording);
    recorded.assign(std::istreambuf_iterator<char>(f), {});
    EXPECT_NE(recorded.find("# assist time\n"), std::string::npos) << recorded;
    for (const char* name : {"btAssist", "btAssistSpeed", "btAssistClose", "BtPlay"}) EXPECT_TRUE(pressed(first["taps"], name)) << name;
    // A run of its own keeps its settings to itself: the player's store has no assist in it.
    for (const auto& [key, value] : first["stored"].items()) EXPECT_FALSE(key.starts_with("assist")) << key;

    // No --assist is given, so the same timer and states can only come from the assist line in the
    // recording and the replayed taps on the panel.
    second = run("second", {"--input", recording.string()});
    expectSameReports();
    // Replayed without assist, the same input gives another run: the clock is shorter and faster.
    const Json plain = run("plain", {"--input", recording.string(), "--assist", "off"});
    // An --assist on the command line wins over the recording's line. The timer is the part
    // compared, as both the added time and the speed show in it.
    EXPECT_NE(first["timer"], plain["timer"]);
}

} // namespace

namespace {

// The pictures of a video file, its picture size and whether it has sound.
struct Decoded {
    int pictures = 0;
    // The place of the picture within the decoded frame, taken from the last picture read.
    host::video::Placement picture;
    bool sound = false;
    double lastBrightness = 0; // of the last picture, 0 to 255
};
Decoded decode(const std::filesystem::path& file, int width, int height)
{
    // The decoder is handed a feed for the sound; nothing in this test plays it.
    auto feed = std::make_shared<host::audio::Feed>(2, host::audio::kOutputSampleRate);
    host::video::Decoder decoder(file, width, height, feed);
    Decoded d;
    d.sound = decoder.hasSound();
    host::video::Frame f;
    // The same frame is filled again each time, and the sum below relies on it still holding the
    // last picture once next returns false.
    for (; decoder.next(f); ++d.pictures) d.picture = f.picture;
    double sum = 0;
    const std::size_t pixels = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height);
    // Four bytes a pixel, of which the fourth, alpha, is left out. The mean of the three colours
    // makes white 255 and pure red 85.
    for (std::size_t i = 0; i < pixels; ++i) sum += (f.rgba[i * 4] + f.rgba[i * 4 + 1] + f.rgba[i * 4 + 2]) / 3.0;
    // With no pixels the result is 0 and there is no division by zero; a video without pictures
    // then fails the brightness check.
    d.lastBrightness = pixels ? sum / static_cast<double>(pixels) : 0;
    return d;
}

TEST_F(RunGame, AVideoHoldsEveryDrawnFrameAndTheSound)
{
    // Into a folder not there yet: it is made, as --out's is.
    const auto file = dir / "videos" / "run.mp4";
    const app::Options o = options({"--level", "1", "--pilot", "1", "--frames", "45", "--video", file.string()});
    // An empty string means no objection, even though the "videos" folder does not exist yet.
    EXPECT_EQ(app::checkPaths(o), "");
    EXPECT_EQ(app::runGame(o, scenes::registerScenes), 0);
    const Decoded d = decode(file, 540, 960);
    // One picture for each of the 45 frames, none dropped and none doubled.
    EXPECT_EQ(d.pictures, 45);
    EXPECT_EQ(d.picture, (host::video::Placement{0, 0, 540, 960})); // the screen's own size
    EXPECT_TRUE(d.sound);
    // Drawn, though a headless run draws only the frames it captures: the level's sky, not black.
    EXPECT_GT(d.lastBrightness, 60);
}

TEST_F(RunGame, AVideoThatCannotBeWrittenIsAnError)
{
    host::LogCapture log;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "in the way";
    // The parent of the video is an ordinary file, so the folder for it cannot be made.
    const auto video = dir / "file" / "run.mp4";
    // The command line refuses it first (status 2); a file that fails once the run is set up is a failed write.
    EXPECT_EQ(app::runGame(options({"--scene", "Skyvale2.0", "--video", video.string()}), testScenes), 1);
    EXPECT_TRUE(log.containsError("could not write " + video.string() + ": not a directory"));
    // The failure is found before the first frame, so no run is played that could not be kept.
    EXPECT_EQ(Counter::updates, 0);
}

std::string readAll(const std::filesystem::path& p)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which callers have to tell apart from a real picture.
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The report without its "screenshot: " log lines, which only say how many pictures were saved.
std::string reportWithoutScreenshots(const std::filesystem::path& p)
{
    std::ifstream f(p);
    std::string out, line;
    // Works on the text and not on parsed JSON, so it relies on each log entry having a line of
    // its own in the file. The opening quote in the pattern limits it to entries that begin with
    // "screenshot: ".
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
    // The presses fall on frames 126 and 144 with a release at 138 between them, so the second
    // press is still held when frame 150 is drawn.
    std::ofstream(dir / "input.txt") << "2.1 press 0.8 0.5\n2.3 release\n2.4 press 0.2 0.5\n";
    // Each run in a process of its own, as from the command line: process-wide state
    // (statics, the log-once notes) starts fresh for both.
    auto run = [&](const std::string& name, int every) {
        // Pictures, report and store all go under this folder, so neither run can read or
        // overwrite what the other has written.
        const auto out = dir / name;
        const app::Options o = options({"--level", "3", "--pilot", "1", "--seed", "3", "--frames",
                                        std::to_string(frame), "--input", (dir / "input.txt").string(),
                                        "--screenshot-every", std::to_string(every), "--out", out.string(),
                                        "--report", (out / "report.json").string(), "--data-dir",
                                        (out / "data").string()});
        // The options are parsed before the fork, so a refused argument is recorded as a failure
        // in the parent, where the framework can report it.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(app::runGame(o, scenes::registerScenes));
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " run failed";
        return out;
    };
    // An interval of 1 saves all 150 frames; an interval of 150 saves the last one alone.
    const auto everyFrame = run("every", 1), once = run("once", frame);
    // File names carry six digits. The fixed "000" fits a frame number of three digits, so
    // changing frame to 90 or 1200 means changing this too.
    const std::string shot = "frame-000" + std::to_string(frame) + ".png";
    // This line and the next prove that the two runs differed in what they drew; without that the
    // comparison would show nothing.
    EXPECT_TRUE(std::filesystem::exists(everyFrame / "frame-000149.png"));
    EXPECT_FALSE(std::filesystem::exists(once / "frame-000149.png"));
    const std::string picture = readAll(once / shot);
    // Two missing files would both read as empty and count as equal.
    ASSERT_FALSE(picture.empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both PNG files into the log on a
    // difference.
    EXPECT_TRUE(picture == readAll(everyFrame / shot)) << "the pictures of frame " << frame << " differ";
    const std::string report = reportWithoutScreenshots(once / "report.json");
    // Makes sure the run got as far as playing, where the thrust has an effect, before the two
    // reports are compared.
    EXPECT_NE(report.find("\"state\": \"Playing\""), std::string::npos);
    EXPECT_EQ(report, reportWithoutScreenshots(everyFrame / "report.json"));
}

} // namespace

// Level 0 flown for 15 s: the autopilot has people aboard; without it nobody touches the screen.
TEST_F(RunGame, TheAutopilotTakesPeopleAboardAndAHeadlessRunWithoutItTouchesNothing)
{
    const auto aboard = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"--level", "1", "--pilot", "1", "--frames", "900"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(app::runGame(options(args), scenes::registerScenes), 0);
        // A static that the run leaves behind, so it is read before another run is started.
        return Character::humanCatchUpCount;
    };
    EXPECT_EQ(aboard({}), 0);
    // Input state outlives the run, so a touch still held from it would show here. It is checked
    // before the autopilot's run, which may touch the screen.
    EXPECT_FALSE(host::Input::state().held);
    // At least one: the exact number depends on how well the autopilot flies and is not fixed
    // here.
    EXPECT_GE(aboard({"--autopilot"}), 1);
}

// At 30 frames a second, to keep the test short: a minute of play, a debrief, the next level.
TEST_F(RunGame, TheDemoGoesOnFromTheDebriefIntoTheNextLevel)
{
    // 1800 frames of 0.0333333 s make about 60 s of game, which has to hold the play, the debrief
    // and the step to the next level.
    EXPECT_EQ(app::runGame(options({"--demo", "--level", "1", "--pilot", "1", "--frame-time", "0.0333333", "--frames", "1800"}),
                           scenes::registerScenes),
              0);
    auto store = host::Preferences::open(dir / host::PREFERENCES_FILE);
    // The run starts on the menu's level 1, stored as 0, so a 1 in the file means that the demo
    // has moved on by one level.
    EXPECT_EQ(store.getInt(data::keys::currentLevel), 1);
}
