// What a newcomer sees: a run without a display is a normal case, with a quiet console, and the
// demo plays in a store of its own.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/child.hpp"
#include "host/store/preferences.hpp"

namespace {

namespace fs = std::filesystem;

// The tests start the game as a newcomer would and check what reaches the console, the report and
// the disk. The demo tests share a fixture that plants a player's store under a made-up home
// folder, so a demo that touched the player's progress would show. The others run single commands
// for the sound libraries, verbose output, button lists and example scripts. Console text is split
// into lines and reports are parsed as JSON, both after the child has ended.
std::string readAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The newline at the end adds no empty line: "a\nb\n" gives two lines and an empty text gives
// none, while a blank line in the middle is kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct NoDisplay : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("skyvale-console-" + std::to_string(::getpid()));
    // Members are initialised in the order they are declared, so `dir` has to stay above `home`,
    // and `home` before `playerStore`.
    fs::path home = dir / "home", playerStore = home / ".local" / "share" / "skyvale" / "preferences.sqlite3";
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(playerStore.parent_path());
        auto store = host::Preferences::open(playerStore);
        // A level other than the first, so a demo that picked up this store would not report level
        // 1.
        store.setInt("currentLevel", 7); // the player's own progress
    }
    void TearDown() override { fs::remove_all(dir); }

    // A demo of 40 s of game at 30 frames a second (the menu, then the first level; a screenshot
    // every 60 frames), started in a folder of its own as a newcomer would, without a display.
    test::ChildResult demo(const std::string& name, const std::string& frames = "1200")
    {
        // The name picks the folder: a repeated name puts a second demo on top of the first,
        // different names keep two runs apart.
        const fs::path here = dir / name;
        fs::create_directories(here);
        // A nullopt unsets the variable in the child, so a test run from a desktop still has no
        // display. With XDG_DATA_HOME gone too, HOME alone leads to the planted store.
        return test::runGame({"--demo", "--frames", frames, "--frame-time", "0.0333333", "--report", (here / "report.json").string()},
                             {.env = {{"DISPLAY", std::nullopt},
                                      {"WAYLAND_DISPLAY", std::nullopt},
                                      {"SDL_VIDEODRIVER", std::nullopt},
                                      {"XDG_RUNTIME_DIR", std::nullopt},
                                      {"XDG_DATA_HOME", std::nullopt},
                                      {"HOME", home.string()}},
                              .folder = here.string(), .fileSizeLimit = {}});
    }
};

TEST_F(NoDisplay, TheDemoSaysWhereItGoesAndWhatItPlayedAndNothingElse)
{
    const std::string before = readAll(playerStore);
    // Counts the entries in the store's folder before the run, to be compared afterwards; this
    // catches a file added beside the store, which the byte comparison would miss.
    const auto besideBefore = std::distance(fs::directory_iterator(playerStore.parent_path()), fs::directory_iterator());
    const test::ChildResult r = demo("first");
    ASSERT_TRUE(r.exited(0)) << r.status << "\n" << r.output;
    const auto lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_EQ(lines[0].rfind("No display: the game runs headless", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("The demo played level 1 ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("its video, with sound, is skyvale-demo/skyvale-demo.mp4"), std::string::npos) << lines[1];
    // 1200 frames with a screenshot every 60 make 20.
    EXPECT_NE(lines[1].find("20 screenshots in skyvale-demo/"), std::string::npos) << lines[1];
    EXPECT_GT(fs::file_size(dir / "first" / "skyvale-demo" / "skyvale-demo.mp4"), 0u);
    EXPECT_TRUE(fs::exists(dir / "first" / "skyvale-demo" / "frame-001200.png"));
    // The player's store is as it was, and nothing was made beside it.
    EXPECT_EQ(readAll(playerStore), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(playerStore.parent_path()), fs::directory_iterator()), besideBefore);
}

// The demo's folder holds one run: a second demo takes the place of the first one's pictures
// and video, and leaves whatever else is there.
TEST_F(NoDisplay, ASecondDemoInTheSameFolderTakesThePlaceOfTheFirst)
{
    // Leaves screenshots at frames 60, 120, 180 and 240, so the shorter second run has three it
    // doesn't overwrite by itself.
    ASSERT_TRUE(demo("again", "240").exited(0));
    const fs::path folder = dir / "again" / "skyvale-demo";
    ASSERT_TRUE(fs::exists(folder / "frame-000240.png"));
    // One plainly foreign file and one that looks like a screenshot but lacks the six-digit
    // number; both must survive.
    for (const char* kept : {"notes.txt", "frame-7.png"}) std::ofstream(folder / kept) << "the player's";
    const test::ChildResult r = demo("again", "60");
    ASSERT_TRUE(r.exited(0)) << r.output;
    const auto lines = linesOf(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_NE(lines[0].find("; a screenshot every 2 seconds and a video go to skyvale-demo/ (in place of the last demo's;"),
              std::string::npos) << lines[0];
    // A run of 60 frames takes a single screenshot, which also checks the singular wording.
    EXPECT_NE(lines[1].find("beside 1 screenshot in skyvale-demo/"), std::string::npos) << lines[1];
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // The pictures of frames 120, 180 and 240 came from the first demo only and must be gone.
    EXPECT_EQ(left, (std::vector<std::string>{"frame-000060.png", "frame-7.png", "notes.txt", "skyvale-demo.mp4"}));
}

TEST_F(NoDisplay, TwoDemosPlayTheSameRun)
{
    // Each run gets a folder of its own, so the second can't build on files the first one left.
    const auto a = demo("a"), b = demo("b");
    ASSERT_TRUE(a.exited(0) && b.exited(0)) << a.output << b.output;
    auto report = [&](const char* name) { return nlohmann::json::parse(readAll(dir / name / "report.json")); };
    const auto first = report("a"), second = report("b");
    // Only these parts are compared, one at a time, so a failure names the part that differs.
    for (const char* part : {"frames", "states", "timer", "scenes", "taps", "stored", "hits", "landings"})
        EXPECT_EQ(first[part], second[part]) << part;
    // Two empty lists would count as equal above, so the comparison of "stored" means something
    // only if the demo saved values.
    EXPECT_FALSE(first["stored"].empty()) << "the demo saved nothing: its store was not used";
}

// In a window the sound card is opened; where there is none, the sound libraries' own lines
// stay in the log (at debug level) and the console has one warning at most.
TEST(Console, AWindowedRunKeepsTheSoundLibrariesQuiet)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    const fs::path dir = fs::temp_directory_path() / ("skyvale-window-console-" + std::to_string(::getpid()));
    const test::ChildResult r = test::runGame({"--frames", "5", "--data-dir", (dir / "data").string()});
    // Removed before the first assertion, because a failed ASSERT returns from the test at once.
    fs::remove_all(dir);
    ASSERT_TRUE(r.exited(0)) << r.output;
    for (const std::string& line : linesOf(r.output)) {
        EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
        EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
        // rfind from position 0 can match only at the very start, so a line with ERROR further in
        // is let through.
        EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
    }
    // No line at all is fine as well, as on a machine with a working sound card.
    EXPECT_LE(linesOf(r.output).size(), 1u) << r.output;
}

// --verbose says what the game does; the advert service's chatter and the libraries' own
// messages are debug lines, kept in a report only.
TEST(Console, VerboseShowsWhatTheGameDoesAndNoDebugLines)
{
    const fs::path dir = fs::temp_directory_path() / ("skyvale-verbose-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const test::ChildResult r = test::runGame({"--headless", "--mute", "--verbose", "--scene", "Skyvale_Debriefing_2.0",
                                               "--frames", "5", "--data-dir", (dir / "data").string(), "--report",
                                               (dir / "report.json").string()});
    // The report is read into memory here because the next line deletes its folder.
    const std::string report = readAll(dir / "report.json");
    fs::remove_all(dir);
    ASSERT_TRUE(r.exited(0)) << r.output;
    EXPECT_NE(r.output.find("Assets: "), std::string::npos) << r.output;
    // Proves that the debug line was produced in this run; without it, its absence from the
    // console below would show nothing.
    EXPECT_NE(report.find("debug: requestInterstitial() succeeded..."), std::string::npos) << report;
    for (const std::string& line : linesOf(r.output)) {
        EXPECT_EQ(line.rfind("debug: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.find("requestInterstitial"), std::string::npos) << line;
        EXPECT_FALSE(line.empty()) << r.output;
    }
}

TEST(ListButtons, NamesTheButtonsOfEachSceneATapCanPress)
{
    const test::ChildResult all = test::runGame({"--list-buttons"});
    ASSERT_TRUE(all.exited(0)) << all.output;
    const auto lines = linesOf(all.output);
    // Finds the line that starts with the scene's name and a colon, and adds a space so that the
    // last button on it can also be searched for with a space on both sides. Those spaces keep "
    // btLevel1 " from matching a longer name such as btLevel10. An unknown scene gives an empty
    // string, in which no button is found.
    auto lineOf = [&](const std::string& scene) {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(scene + ":", 0) == 0; });
        return it == lines.end() ? std::string() : *it + " ";
    };
    EXPECT_NE(lineOf("Skyvale_Menu_2.0").find(" btLevel1 "), std::string::npos) << all.output;
    EXPECT_NE(lineOf("Skyvale_Menu_2.0").find(" btDown "), std::string::npos) << all.output;
    EXPECT_NE(lineOf("Skyvale2.0").find(" btPause "), std::string::npos) << all.output;
    EXPECT_NE(lineOf("Skyvale_Debriefing_2.0").find(" btNextLevel "), std::string::npos) << all.output;
    // Naming a scene narrows the list to that scene's line.
    const test::ChildResult one = test::runGame({"--list-buttons", "--scene", "Skyvale2.0"});
    ASSERT_TRUE(one.exited(0)) << one.output;
    EXPECT_EQ(linesOf(one.output).size(), 1u) << one.output;
}

// The example scripts of tools/examples/ do what they say.
TEST(ExampleScripts, FlyALevelAndWalkTheMenuByTaps)
{
    const fs::path dir = fs::temp_directory_path() / ("skyvale-examples-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string examples = std::string(SKYVALE_SOURCE_DIR) + "/tools/examples/";
    // Both scripts write to the same report path, so each report is parsed and returned before the
    // next run replaces it.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--mute", "--report", (dir / "report.json").string()});
        const test::ChildResult r = test::runGame(args);
        EXPECT_TRUE(r.exited(0)) << r.output;
        return nlohmann::json::parse(readAll(dir / "report.json"));
    };
    const auto menu = run({"--autopilot", "--input", examples + "menu_by_taps.txt"});
    ASSERT_EQ(menu["taps"].size(), 4u) << menu["taps"];
    // A tap that lands beside a button is still listed, with "pressed" false, so the count alone
    // would not be enough.
    for (const auto& tap : menu["taps"]) EXPECT_TRUE(tap["pressed"].get<bool>()) << tap;
    // The last scene entered is the level itself, which shows that the taps led out of the menu.
    EXPECT_EQ(menu["scenes"].back()["scene"], "Skyvale2.0");
    const auto fly = run({"--level", "1", "--pilot", "1", "--data-dir", (dir / "data").string(), "--input",
                          examples + "fly_a_level.txt"});
    std::vector<std::string> states;
    for (const auto& s : fly["states"]) states.push_back(s["state"]);
    // Pause has to appear somewhere and Playing has to come last; together they show that the
    // level was paused and then resumed.
    EXPECT_NE(std::find(states.begin(), states.end(), "Pause"), states.end());
    EXPECT_EQ(states.back(), "Playing") << "the play button resumes the level";
    fs::remove_all(dir);
}

} // namespace
