// Every option is checked before the game starts: one line naming the option, exit status 2.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/child.hpp"

namespace {

namespace fs = std::filesystem;

// Each test runs the game binary as a child process and judges it by its exit status and its
// merged stdout and stderr. The fixture builds a scratch folder, named after the process id, that
// holds one real folder and one real file for the path options to stumble on. One test feeds in
// refused command lines in a loop; the other runs the accepted ends of the level and pilot ranges.
struct BadArguments : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("skyvale-args-" + std::to_string(::getpid()));
    void SetUp() override
    {
        // Clears what an earlier process with the same id may have left, since a stale "data"
        // folder would fail the check that no store was opened.
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "file") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(BadArguments, EachIsOneLineNamingTheOptionAndStatusTwo)
{
    // Three kinds of path: a file where a folder is wanted, a folder where a file is wanted, and a
    // name that is never created.
    const std::string file = (dir / "file").string(), folder = (dir / "folder").string();
    const std::string missing = (dir / "missing").string();
    struct Case {
        std::vector<std::string> args;
        std::string named; // the option the message must name
    };
    const std::vector<Case> cases{
        {{"--fly"}, "--fly"},
        {{"--level"}, "--level"},
        {{"--level", "0"}, "--level"},
        {{"--level", "31"}, "--level"},
        {{"--level=31"}, "--level"},
        {{"--level", "3", "--level", "4"}, "--level"},
        {{"--out", folder}, "--screenshot-every"},
        {{"--mute=1"}, "--mute"},
        {{"--level", "3x"}, "--level"},
        {{"--pilot", "0"}, "--pilot"},
        {{"--pilot", "6"}, "--pilot"},
        {{"--pilot", "9"}, "--pilot"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--frame-time", "0"}, "--frame-time"},
        {{"--screenshot-every", "0", "--out", folder}, "--screenshot-every"},
        {{"--screenshot-every", "5"}, "--screenshot-every"},
        {{"--lang", "xx"}, "--lang"},
        {{"--scene", "Nowhere"}, "--scene"},
        {{"--input", missing}, "--input"},
        {{"--input", folder}, "--input"},
        {{"--assets", missing}, "--assets"},
        {{"--assets", file}, "--assets"},
        {{"--report", missing + "/report.json"}, "--report"},
        {{"--report", folder}, "--report"},
        {{"--data-dir", file}, "--data-dir"},
        {{"--data-dir", file + "/below"}, "--data-dir"},
        {{"--out", file, "--screenshot-every", "5"}, "--out"},
    };
    for (const Case& c : cases) {
        // The store is pointed into the scratch folder, so a game that got as far as opening it
        // would leave dir/data behind.
        std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ChildResult r = test::runGame(args);
        // Only the first two arguments go into the failure text, so the repeated level case shows
        // as "--level 3".
        const std::string shown = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_TRUE(r.exited(2)) << shown << ": status " << r.status << "\n" << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << shown << ": " << r.output;
        EXPECT_EQ(r.output.rfind("skyvale: ", 0), 0u) << shown << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << shown << ": " << r.output;
        // The cases share this path: once one of them creates it, the later ones fail here too.
        EXPECT_FALSE(fs::exists(dir / "data")) << shown << ": the store was opened before the refusal";
    }
}

TEST_F(BadArguments, TheEndsOfEachRangeRun)
{
    // The values just inside the refused ones: level 30 against 31, pilot 5 against 6, and 1
    // against 0 for both.
    for (const auto& [level, pilot] : {std::pair{"1", "1"}, std::pair{"30", "5"}}) {
        const test::ChildResult r = test::runGame({"--headless", "--frames", "2", "--mute", "--level", level, "--pilot",
                                                   pilot, "--data-dir", (dir / "data").string()});
        EXPECT_TRUE(r.exited(0)) << level << "/" << pilot << ": " << r.output;
    }
}

} // namespace
