#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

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
                                "--input", "in.txt", "--screenshot-every", "30", "--out", "shots", "--mute"});
    ASSERT_TRUE(r.options) << r.error;
    const app::Options& o = *r.options;
    EXPECT_TRUE(o.headless && o.mute);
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

} // namespace
