// A run's video and screenshots as the player gets them: the kinds of file a video is written
// in, the same frames whether a video is made or not, and a video that stays playable (read
// back with the game's own reader) however the run ends: a signal, two, a file too large.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/child.hpp"
#include "host/audio/feed.hpp"
#include "host/audio/output.hpp"
#include "host/render/texture.hpp"
#include "host/video/decoder.hpp"

namespace {

namespace fs = std::filesystem;

// The tests run the headless demo in a child process, then open the files it left: videos are
// decoded picture by picture, reports parsed as JSON and screenshots compared byte for byte. Runs
// that end by themselves are started and awaited in one call. Those stopped from outside are
// started first, left to write enough video to disk, and only then signalled. The size here is the
// one videos are decoded at and pictures are compared at.
constexpr int kWidth = 540, kHeight = 960;

// The defaults describe a file that gave nothing: not opened, no sound, no pictures.
struct Decoded {
    bool opened = false, sound = false;
    int pictures = 0;
};

// Reads the video to its end and counts its pictures. The picture with the zero-based index `upTo`
// is copied to `kept`, which stays untouched if the video is shorter; the default of -1 matches no
// picture.
Decoded decode(const fs::path& file, int upTo = -1, host::video::Frame* kept = nullptr)
{
    auto feed = std::make_shared<host::audio::Feed>(2, host::audio::kOutputSampleRate);
    host::video::Decoder decoder(file, kWidth, kHeight, feed);
    Decoded d{decoder.opened(), decoder.hasSound(), 0};
    for (host::video::Frame f; decoder.next(f); ++d.pictures)
        if (kept && d.pictures == upTo) *kept = f;
    return d;
}

// A file that can't be opened reads as an empty string, so callers have to check for emptiness or
// let the JSON parse fail.
std::string readAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Capture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("skyvale-capture-" + std::to_string(::getpid()));
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The headless demo, which plays in a store of its own.
    static std::vector<std::string> demo(long frames, std::vector<std::string> extra)
    {
        std::vector<std::string> args{"--headless", "--demo", "--frames", std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // Starts a long demo making `video`, and waits until a few seconds of it are on the disk.
    pid_t startRecording(const fs::path& video, const fs::path& report, int& readEnd)
    {
        // A million frames keep the game busy far longer than the wait below, so the signal finds
        // it still recording.
        const pid_t pid = test::startGame(demo(1000000, {"--video", video.string(), "--report", report.string()}), readEnd);
        std::error_code ec;
        // Gives up after 3000 waits of 10 ms, about 30 s, and returns the pid even then. The
        // existence test comes first because file_size reports an error as the largest possible
        // number, which would pass for a big enough file.
        for (int tries = 0; tries < 3000 && !(fs::exists(video, ec) && fs::file_size(video, ec) > 100'000); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pid;
    }
};

TEST_F(Capture, AVideoIsWrittenInTheKindsOfFileThatHoldItAndOthersAreRefusedUpFront)
{
    struct Case {
        const char* name;
        bool written;
    };
    // A name with no extension is accepted, and the upper-case .MOV shows that case doesn't
    // matter.
    const Case cases[] = {{"run", true},      {"run.mp4", true},   {"run.MOV", true},   {"run.mkv", true},
                          {"run.png", false}, {"run.jpg", false},  {"run.wav", false},  {"run.gif", false},
                          {"run.mp3", false}, {"run.ogg", false},  {"run.webm", false}, {"run.y4m", false},
                          {"run.avi", false}, {"run.ts", false}};
    for (const Case& c : cases) {
        const fs::path video = dir / c.name;
        const test::ChildResult r = test::runGame(demo(40, {"--video", video.string()}));
        if (c.written) {
            EXPECT_TRUE(r.exited(0)) << c.name << ": status " << r.status << "\n" << r.output;
            const Decoded d = decode(video);
            EXPECT_EQ(d.pictures, 40) << c.name;
            EXPECT_TRUE(d.sound) << c.name;
            continue;
        }
        EXPECT_TRUE(r.exited(2)) << c.name << ": status " << r.status << "\n" << r.output;
        // The whole output is compared, so one additional line on the console fails the case as
        // well.
        const std::string line = "skyvale: bad value for --video: \"" + video.string() +
                                 "\" (a video is written as .mp4, .mov or .mkv)\n";
        EXPECT_EQ(r.output, line) << c.name;
        EXPECT_FALSE(fs::exists(video)) << c.name;
    }
}

TEST_F(Capture, TheFramesAreTheSameWithAVideoAsWithout)
{
    const fs::path plain = dir / "plain", filmed = dir / "filmed", video = dir / "filmed.mp4";
    // Screenshots fall on frames 300, 600 and 900. The names below are built with a fixed "000"
    // before the number, so the frame numbers must keep three digits to fill the six.
    constexpr int every = 300, frames = 900;
    const auto shots = [&](const fs::path& out) {
        return std::vector<std::string>{"--screenshot-every", std::to_string(every), "--out", out.string()};
    };
    ASSERT_TRUE(test::runGame(demo(frames, shots(plain))).exited(0));
    auto withVideo = shots(filmed);
    withVideo.insert(withVideo.end(), {"--video", video.string()});
    ASSERT_TRUE(test::runGame(demo(frames, withVideo)).exited(0));
    for (int frame = every; frame <= frames; frame += every) {
        const std::string name = "frame-000" + std::to_string(frame) + ".png";
        const std::string before = readAll(plain / name);
        // Two missing files would both read as empty and compare equal, so the first is checked
        // for content.
        ASSERT_FALSE(before.empty()) << name;
        // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both PNG files in full on a
        // mismatch.
        EXPECT_TRUE(before == readAll(filmed / name)) << name << " differs once a video is made";
    }
    // The video's picture of that frame (its first picture is frame 1) is the drawn one, as
    // near as H.264 at its quality comes.
    host::video::Frame picture;
    // Pictures are counted from 0 and frames from 1, so frame 300 is picture 299. The same pass
    // checks that the video holds all 900 frames.
    ASSERT_EQ(decode(video, every - 1, &picture).pictures, frames);
    const std::string png = readAll(plain / ("frame-000" + std::to_string(every) + ".png"));
    const auto drawn = host::decodePng(std::as_bytes(std::span(png)), "drawn");
    ASSERT_TRUE(drawn);
    double squares = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const host::Rgba8 d = drawn->data()[y * kWidth + x];
            // Four bytes a pixel, row after row; the fourth, alpha, is left out of the sum.
            const std::uint8_t* v = &picture.rgba[static_cast<std::size_t>(y * kWidth + x) * 4];
            squares += std::pow(v[0] - d.r, 2) + std::pow(v[1] - d.g, 2) + std::pow(v[2] - d.b, 2);
        }
    // The mean is taken over three channels of every pixel. 38 dB corresponds to a mean squared
    // error of about 10.3, or roughly 3 steps of 255 in a channel; identical pictures would give
    // infinity and pass.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * kWidth * kHeight)));
    EXPECT_GT(psnr, 38) << "dB";
}

TEST_F(Capture, AStopBySignalLeavesTheReportAndAPlayableVideo)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        const std::string name = std::to_string(signal);
        const fs::path video = dir / (name + ".mp4"), report = dir / (name + ".json");
        int readEnd = -1;
        const pid_t pid = startRecording(video, report, readEnd);
        ::kill(pid, signal);
        const test::ChildResult r = test::waitForGame(pid, readEnd);
        // The game has to exit by itself with the shell's number for the signal, such as 130 for
        // SIGINT (2) or 143 for SIGTERM (15). A child killed outright by the signal fails here,
        // since WIFEXITED is then false.
        EXPECT_TRUE(r.exited(128 + signal)) << "signal " << signal << ": status " << r.status << "\n" << r.output;
        // With exceptions switched off, a missing or cut report comes back as a discarded value,
        // which the next line turns into a plain failure.
        const auto json = nlohmann::json::parse(readAll(report), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "signal " << signal << ": the report does not parse";
        EXPECT_TRUE(json["interrupted"].get<bool>()) << "signal " << signal;
        const Decoded d = decode(video);
        EXPECT_GT(d.pictures, 120) << "signal " << signal;
        EXPECT_TRUE(d.sound) << "signal " << signal;
    }
}

TEST_F(Capture, AConsoleWhoseReaderWentEndsTheRunWithItsReport)
{
    // As `skyvale --verbose ... | head -2` does: each line after the reader went is a SIGPIPE.
    const fs::path report = dir / "piped.json";
    int readEnd = -1;
    const pid_t pid = test::startGame(demo(1000000, {"--verbose", "--video", (dir / "piped.mp4").string(),
                                                     "--report", report.string()}),
                                      readEnd);
    ::close(readEnd);
    // waitForGame would read from the pipe end that was just closed, so the child is awaited
    // directly.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // SIGPIPE is 13, so this is status 141, reached by an exit and not by the signal's default
    // action.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE) << "status " << status;
    const auto json = nlohmann::json::parse(readAll(report), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << "the report does not parse";
    EXPECT_TRUE(json["interrupted"].get<bool>());
    EXPECT_TRUE(decode(dir / "piped.mp4").opened);
}

TEST_F(Capture, TwoInterruptsInARowStillLeaveAPlayableVideo)
{
    const fs::path video = dir / "twice.mp4";
    int readEnd = -1;
    const pid_t pid = startRecording(video, dir / "twice.json", readEnd);
    // Apart, or the two would be one: the second comes while the first's stop is being written.
    ::kill(pid, SIGINT);
    // Standard signals of one kind don't queue: a second SIGINT sent while the first is pending
    // would be dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGINT);
    const test::ChildResult r = test::waitForGame(pid, readEnd);
    EXPECT_TRUE(r.exited(128 + SIGINT)) << "status " << r.status << "\n" << r.output;
    const Decoded d = decode(video);
    EXPECT_TRUE(d.opened);
    EXPECT_GT(d.pictures, 60); // up to its last key picture at least
}

TEST_F(Capture, AWritePastTheFileSizeLimitFailsTheRunAndLeavesWhatWasWhole)
{
    struct Case {
        const char* option;
        fs::path file;
        long frames;
        // In bytes, like the `fileSizeLimit` it is handed to.
        rlim_t limit; // as `ulimit -f` sets it
        bool video;
    };
    for (const Case& c : {Case{"--video", dir / "limited.mp4", 3000, 300'000, true},
                          Case{"--record", dir / "limited.txt", 6000, 40'000, false}}) {
        // The child sets the limit on itself before it becomes the game, so the test process keeps
        // its own. Going past it raises SIGXFSZ, whose default action kills; status 1 therefore
        // shows that the game outlived the signal and reported the failed write.
        const test::ChildResult r =
            test::runGame(demo(c.frames, {c.option, c.file.string()}), {.env = {}, .folder = {}, .fileSizeLimit = c.limit});
        EXPECT_TRUE(r.exited(1)) << c.option << ": status " << r.status << "\n" << r.output;
        EXPECT_NE(r.output.find("ERROR: could not write " + c.file.string() + ": file too large"), std::string::npos)
            << c.option << ": " << r.output;
        // Stops here if the file is missing, since file_size without an error code would throw.
        ASSERT_TRUE(fs::exists(c.file)) << c.option;
        EXPECT_LE(fs::file_size(c.file), c.limit) << c.option;
        if (c.video) {
            const Decoded d = decode(c.file);
            EXPECT_GT(d.pictures, 0);
            // Fewer pictures than frames asked for proves that the limit really cut the recording
            // short.
            EXPECT_LT(d.pictures, c.frames);
        } else {
            const std::string text = readAll(c.file);
            EXPECT_EQ(text.back(), '\n') << "the record ends with a whole line";
        }
    }
}

} // namespace
