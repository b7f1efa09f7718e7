// No output may destroy another: each is checked before the run (status 2, one line, nothing
// made), and a write that fails during the run fails it (status 1, one line naming the file).
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/child.hpp"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string. Comparing the result with a
// text that is not empty therefore also fails when the file is gone.
std::string readAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The folder name carries the process id, so test processes running side by side keep apart. The
// members build on each other in the order they are declared: `store` needs `data`, and `data`
// needs `dir`. The store is a line of plain text and no database, so its bytes staying equal to
// `progress` shows that a refused run wrote nothing to it.
struct Outputs : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("skyvale-outputs-" + std::to_string(::getpid()));
    fs::path data = dir / "data", store = data / "preferences.sqlite3";
    fs::path input = dir / "input.txt";
    const std::string progress = "the player's progress";
    void SetUp() override
    {
        // Clears what an earlier process with the same id may have left, since one stray file in
        // `data` would upset the count in expectRefused.
        fs::remove_all(dir);
        fs::create_directories(data);
        fs::create_directories(dir / "folder");
        std::ofstream(store) << progress;
        std::ofstream(input) << "0.5 quit\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string s(const fs::path& p) const { return p.string(); }

    // The run is refused before it starts: one line naming `option`, status 2, the store as it was.
    void expectRefused(const std::vector<std::string>& extra, const std::string& option, const std::string& why,
                       const test::Surroundings& around = {})
    {
        // The input script named here exists, so the refusal should name the option in `extra` and
        // not --input. The extra options go last, after a command line that is the same for every
        // case.
        std::vector<std::string> args{"--headless", "--mute", "--frames", "2", "--data-dir", s(data), "--input", s(input)};
        args.insert(args.end(), extra.begin(), extra.end());
        const test::ChildResult r = test::runGame(args, around);
        std::string shown;
        for (const auto& a : extra) shown += a + " ";
        EXPECT_TRUE(r.exited(2)) << shown << ": status " << r.status << "\n" << r.output;
        // rfind from position 0 can match only at the very start, so this asks whether the output
        // begins with the program's name.
        EXPECT_EQ(r.output.rfind("skyvale: ", 0), 0u) << shown << ": " << r.output;
        EXPECT_NE(r.output.find(option), std::string::npos) << shown << ": " << r.output;
        EXPECT_NE(r.output.find(why), std::string::npos) << shown << ": " << r.output;
        // Counts line ends: a second message, or a last line without its newline, fails the case.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << shown << ": " << r.output;
        EXPECT_EQ(readAll(store), progress) << shown << ": the store was touched";
        // The iterator does not go into subfolders and the lambda leaves directories out, so the
        // one entry counted is the store. The `data/sub` folder that a test makes itself does not
        // raise the count, but a new -wal or .lock file would make it 2.
        EXPECT_EQ(std::count_if(fs::directory_iterator(data), fs::directory_iterator(),
                                [](const fs::directory_entry& e) { return !e.is_directory(); }),
                  1)
            << shown << ": a file beside the store";
    }
};

TEST_F(Outputs, NoneMayBeTheStoreItsSideFilesTheInputOrAnotherOutput)
{
    fs::create_symlink(store, dir / "link-to-store");
    // A hard link is a second name for the same file, with no link to follow. Comparing resolved
    // paths cannot reveal it as it can for the symbolic link above; the identity of the file has
    // to be compared.
    fs::create_hard_link(input, dir / "same-as-input");
    const fs::path report = dir / "report.json", home = dir / "home";
    fs::create_directories(home / "share" / "skyvale");
    struct Case {
        std::vector<std::string> args;
        std::string option, why;
    };
    // None of the store's side files exists when its case runs, so those must be recognised by
    // name. Where two outputs clash, one of the two is expected in the message: --record against
    // --report, --video against --record, --out against --report.
    const std::vector<Case> cases{
        {{"--report", s(store)}, "--report", "it is the store"},
        {{"--report", s(dir / "link-to-store")}, "--report", "it is the store"},
        {{"--record", s(store) + "-wal"}, "--record", "a file of the store"},
        {{"--report", s(store) + "-shm"}, "--report", "a file of the store"},
        {{"--record", s(store) + "-journal"}, "--record", "a file of the store"},
        {{"--report", s(store) + ".lock"}, "--report", "a file of the store"},
        {{"--record", s(input)}, "--record", "it is the input script"},
        {{"--report", s(dir / "same-as-input")}, "--report", "it is the input script"},
        {{"--report", s(report), "--record", s(report)}, "--record", "also the --report"},
        {{"--record", s(dir / "run.mp4"), "--video", s(dir / "run.mp4")}, "--video", "also the --record"},
        {{"--report", s(dir / "shots"), "--out", s(dir / "shots"), "--screenshot-every", "1"}, "--out", "also the --report"},
    };
    for (const Case& c : cases) expectRefused(c.args, c.option, c.why);
    // The folder has to exist for the ".." after it to resolve. The path then spells the store in
    // another way, which a plain comparison of strings would miss.
    fs::create_directories(data / "sub");
    expectRefused({"--report", s(data / "sub" / ".." / "preferences.sqlite3")}, "--report", "it is the store");
    // Without --data-dir, the player's own store.
    const fs::path own = home / "share" / "skyvale" / "preferences.sqlite3";
    // Called directly because expectRefused passes --data-dir. With XDG_DATA_HOME set to
    // home/share, the default store is home/share/skyvale/preferences.sqlite3.
    const test::ChildResult r = test::runGame({"--headless", "--frames", "1", "--report", s(own)},
                                              {.env = {{"XDG_DATA_HOME", s(home / "share")}}, .folder = {}, .fileSizeLimit = {}});
    EXPECT_TRUE(r.exited(2)) << r.output;
    EXPECT_NE(r.output.find("it is the store"), std::string::npos) << r.output;
    // The store was not there before the run either, so the refusal cannot depend on finding the
    // file, and the refused run must not create it.
    EXPECT_FALSE(fs::exists(own));
}

// A demo or an autopilot plays in a fresh store of its own, and the player's real store (with
// its side files and lock) is still no output: its progress would become the run's report.
TEST_F(Outputs, ThePlayersOwnStoreIsKeptWhateverStoreTheRunPlaysIn)
{
    const fs::path share = dir / "share", own = share / "skyvale" / "preferences.sqlite3";
    fs::create_directories(own.parent_path());
    std::ofstream(own) << progress;
    const test::Surroundings around{.env = {{"XDG_DATA_HOME", s(share)}}, .folder = {}, .fileSizeLimit = {}};
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"--demo", "--report", s(own)}, "it is the store"},
        {{"--autopilot", "--record", s(own) + "-wal"}, "a file of the store"},
        {{"--demo", "--report", s(own) + ".lock"}, "a file of the store"},
        {{"--data-dir", s(data), "--report", s(own)}, "it is the store"},
    };
    for (const auto& c : cases) {
        // Put together here because expectRefused passes --data-dir on every run, while three of
        // these four cases must go without it.
        std::vector<std::string> args{"--headless", "--mute", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ChildResult r = test::runGame(args, around);
        EXPECT_TRUE(r.exited(2)) << c.args[0] << ": status " << r.status << "\n" << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << c.args[0] << ": " << r.output;
        // Checked in the last case too, where the run plays in `data` and the player's store is
        // only named as an output.
        EXPECT_EQ(readAll(own), progress);
        EXPECT_FALSE(fs::exists(own.string() + "-wal"));
    }
}

// A screenshot and an output under one name would leave only the one written last.
TEST_F(Outputs, NoneMayTakeTheNameOfAScreenshotOfTheRun)
{
    const fs::path shots = dir / "o";
    fs::create_directories(shots);
    const std::vector<std::string> every{"--screenshot-every", "60", "--out", s(shots)};
    // The number in a screenshot's name is filled up with zeros to six digits and may grow beyond
    // them: 1000020 is 60 x 16667 and has seven. The runs last 2 frames and would never reach
    // frame 60, so a name is refused for being a multiple of the step, whatever the length of the
    // run. The last path reaches the same folder by a detour.
    const struct {
        const char* option;
        fs::path file;
    } cases[] = {
        {"--report", shots / "frame-000060.png"},
        {"--record", shots / "frame-000060.png"},
        {"--report", shots / "frame-1000020.png"},
        {"--record", dir / "o" / ".." / "o" / "frame-000120.png"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = every;
        args.insert(args.end(), {c.option, s(c.file)});
        expectRefused(args, c.option, "a screenshot of this run takes that name");
        // The folder existed beforehand, so only its being empty shows that the refused run put
        // nothing there.
        EXPECT_TRUE(fs::is_empty(shots));
    }
    // Names no screenshot of the run takes.
    for (const char* name : {"frame-000061.png", "frame-60.png", "report.json"}) {
        // 61 is no multiple of 60, and "frame-60.png" lacks the filling zeros. These runs must
        // succeed and write the report into the screenshot folder: sharing the folder is allowed,
        // sharing a name is not.
        std::vector<std::string> args{"--headless", "--mute", "--frames", "2", "--data-dir", s(data), "--report", s(shots / name)};
        args.insert(args.end(), every.begin(), every.end());
        const test::ChildResult r = test::runGame(args);
        EXPECT_TRUE(r.exited(0)) << name << ": " << r.output;
        EXPECT_TRUE(fs::exists(shots / name)) << name;
    }
}

TEST_F(Outputs, EachIsCheckedBeforeAnythingIsMade)
{
    // One byte more than the 255 a single file name may have. With ".json" added, the report's
    // name comes to 261.
    const std::string tooLong(256, 'n');
    struct Case {
        std::vector<std::string> args;
        std::string option, why;
    };
    // `input` is a regular file, so no folder can be made below it. /dev/full opens like any file
    // but fails each write for lack of space, so the refusal must come from more than a successful
    // open. It has no video ending either, yet the expected message is the one about space.
    const std::vector<Case> cases{
        {{"--video", s(input / "below" / "run.mp4")}, "--video", "its folder cannot be created under a file"},
        {{"--video", s(dir / "folder")}, "--video", "is a directory"},
        {{"--video", "/dev/full"}, "--video", "no space left on the device"},
        {{"--report", "/dev/full"}, "--report", "no space left on the device"},
        {{"--record", "/dev/full"}, "--record", "no space left on the device"},
        {{"--video", s(dir / "run.xyz")}, "--video", "a video is written as .mp4, .mov or .mkv"},
        {{"--out", s(dir / tooLong), "--screenshot-every", "1"}, "--out", "longer than the system's 255 bytes"},
        {{"--report", s(dir / (tooLong + ".json"))}, "--report", "longer than the system's 255 bytes"},
    };
    for (const Case& c : cases) expectRefused(c.args, c.option, c.why);
    // A store whose name the system cannot hold is not "kept in memory": it is refused.
    const test::ChildResult r = test::runGame({"--headless", "--frames", "1", "--data-dir", s(dir / tooLong / "data")});
    EXPECT_TRUE(r.exited(2)) << r.output;
    EXPECT_NE(r.output.find("--data-dir"), std::string::npos) << r.output;
    if (::geteuid() != 0) { // root writes anywhere
        // Replaces the whole mode, which leaves the owner reading and entering but not writing.
        // Root passes over these bits, hence the condition around this block.
        fs::permissions(dir / "folder", fs::perms::owner_read | fs::perms::owner_exec);
        const test::ChildResult locked = test::runGame({"--headless", "--frames", "1", "--data-dir", s(dir / "folder")});
        EXPECT_TRUE(locked.exited(2)) << locked.output;
        EXPECT_NE(locked.output.find("not writable"), std::string::npos) << locked.output;
        fs::permissions(dir / "folder", fs::perms::owner_all);
    }
}

// A data folder the checks let through but no store can be opened in: the run stops before
// it plays, in one line, rather than play on and save nothing.
TEST_F(Outputs, ADataFolderThatCannotHoldTheStoreIsRefusedBeforeThePlay)
{
    const fs::path blocked = dir / "blocked";
    // A directory under the log's name leaves the folder itself writable, so a test of the folder
    // alone finds nothing wrong and the failure shows when the store is opened.
    fs::create_directories(blocked / "preferences.sqlite3-wal"); // the store's log cannot be a file there
    struct Case {
        fs::path folder;
        std::string why;
    };
    const Case cases[] = {
        {"/proc/skyvale-nowhere", "/proc"},
        {blocked, "preferences.sqlite3-wal"},
    };
    for (const Case& c : cases) {
        const test::ChildResult r = test::runGame({"--headless", "--mute", "--frames", "2", "--data-dir", s(c.folder),
                                                   "--report", s(dir / "report.json")});
        EXPECT_TRUE(r.exited(2)) << c.folder << ": status " << r.status << "\n" << r.output;
        // The message must start with the option and the folder in quotes; the cause is looked for
        // separately, anywhere in the line.
        EXPECT_EQ(r.output.rfind("skyvale: bad value for --data-dir: \"" + s(c.folder) + "\"", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(dir / "report.json")) << c.folder << ": the run went on";
    }
}

TEST_F(Outputs, AnUnusableDemoFolderIsRefusedBeforeTheRun)
{
    const fs::path here = dir / "here";
    fs::create_directories(here);
    // A regular file holds the name the demo wants for its folder, in the folder the game is
    // started from.
    std::ofstream(here / "skyvale-demo") << "a file in the way";
    // This run is not headless and its display variables carry no value. The single line expected
    // is about the folder, so that check has to come before anything is said about a display.
    const test::ChildResult r =
        test::runGame({"--demo", "--frames", "2"},
                      {.env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
                       .folder = s(here), .fileSizeLimit = {}});
    EXPECT_TRUE(r.exited(2)) << r.output;
    EXPECT_NE(r.output.find("\"skyvale-demo\" cannot be used (not a directory)"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// A 64 KiB file system, filled up (where this process may mount one).
struct FullDisk : Outputs {
    fs::path disk = dir / "disk";
    // Tells TearDown whether there is something to unmount; it stays false when the mount fails
    // and the test is skipped.
    bool mounted = false;
    void SetUp() override
    {
        // The base has to go first: it deletes and rebuilds `dir`, and the mount point lies inside
        // it.
        Outputs::SetUp();
        fs::create_directories(disk);
        mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root): " << std::strerror(errno);
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // 64 blocks of 4096 bytes are 256 KiB, four times what the disk holds, so the stream fails
        // long before the count runs out and ends the loop.
        for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    void TearDown() override
    {
        // Unmounted before the base clears `dir`, because a folder that is still a mount point
        // cannot be removed.
        if (mounted) ::umount(disk.c_str());
        Outputs::TearDown();
    }
};

TEST_F(FullDisk, EveryFailedWriteIsOneLineNamingTheFileAndFailsTheRun)
{
    struct Case {
        std::vector<std::string> args;
        fs::path file; // the one the line names
    };
    // With 40 frames and a step of 10, several screenshots fall due, but only the first, frame 10,
    // is named and just one line is allowed. A failure must not be reported again for each later
    // picture.
    const std::vector<Case> cases{
        {{"--screenshot-every", "10", "--out", s(disk / "shots")}, disk / "shots" / "frame-000010.png"},
        {{"--record", s(disk / "input.txt")}, disk / "input.txt"},
        {{"--report", s(disk / "report.json")}, disk / "report.json"},
        {{"--video", s(disk / "run.mp4")}, disk / "run.mp4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--mute", "--level", "1", "--pilot", "1", "--frames", "40", "--data-dir", s(data)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The fixture's store is plain text and these runs really play, so each starts without
        // one.
        fs::remove(store);
        const test::ChildResult r = test::runGame(args);
        const std::string line = "ERROR: could not write " + c.file.string() + ": no space left on the device";
        EXPECT_TRUE(r.exited(1)) << c.args.front() << ": status " << r.status << "\n" << r.output;
        EXPECT_NE(r.output.find(line), std::string::npos) << c.args.front() << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args.front() << ": " << r.output;
    }
    // A picture that could not be written is not left behind half made.
    EXPECT_FALSE(fs::exists(disk / "shots" / "frame-000010.png"));
    EXPECT_FALSE(fs::exists(disk / "report.json"));
}

} // namespace
