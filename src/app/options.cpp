/*
 * Turns the command line into an Options value and judges its paths before the run opens anything.
 * parseOptions looks each word up in two tables: one sets a bool, the other runs a Setter that
 * writes its field and returns a reason. Such reasons are plain strings throughout, empty when all
 * is well. withoutDisplay rewrites the parsed options for a run with no screen, so it has to come
 * before checkPaths, which then sees the folder and video it filled in. clearEarlierDemo deletes
 * files and belongs after those checks.
 */
#include "app/options.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include "host/core/standard_library.hpp" // floating from_chars / to_chars
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <type_traits>

#include "host/core/output_file.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/store_lock.hpp"
#include "host/video/codec_module.hpp"
#include "host/video/container.hpp"
#include "host/video/encoder.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// What the game can play: the catalogues hold 30 levels, numbered 1 to 30 as the menu numbers
// them (stored from 0), and a ship for pilots 1 to 5.
constexpr int LEVEL_MIN = 1, LEVEL_MAX = 30;
// Kept as typed, unlike a level, which is shifted down by one.
constexpr int PILOT_MIN = 1, PILOT_MAX = 5;
// Lower case, since language() lowers the typed word before comparing. Its refusal text spells the
// same list by hand, so the two change together.
constexpr std::array LANGUAGES = {"fr", "de", "es", "pt", "en"};
// A run without a display leaves a picture every second and its video here.
constexpr const char* DEMO_FOLDER = "skyvale-demo";
// demoOutput() matches this name to delete an earlier run's video; under a new name the old files
// would stay.
constexpr const char* DEMO_VIDEO = "skyvale-demo.mp4";
// Counted in frames: a second at the default 1/60, but 6 s of game with --frame-time 0.1.
constexpr int DEMO_SHOT_EVERY = 60;
// SQLite's journals beside the store's file (its lock file is the store's own to name).
constexpr std::array STORE_JOURNALS = {"-wal", "-shm", "-journal"};

// Takes the text only when all of it is a number in T's range. from_chars skips no leading space
// and accepts no plus sign, so " 3" and "+3" fail, as does an empty text.
template <class T>
bool number(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    // "12x" parses as 12 and leaves ptr at the x; comparing it with the end is what refuses such a
    // tail.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The reason a value is refused, empty when it was taken.
using Setter = std::function<std::string(Options&, const std::string&)>;

// Makes the Setter of an integer option. T comes from the bounds, so they choose the type that is
// parsed: 0L reads a long, 0u an unsigned value that refuses "-1". Field is left open so that a
// plain member and an optional one both fit.
template <class T, class Field>
Setter wholeNumber(Field field, T low, T high)
{
    // Captured by copy: the Setter lives on in a static table after this call has returned.
    return [=](Options& o, const std::string& v) -> std::string {
        T n{};
        if (!number(v, n) || n < low || n > high) {
            // Only a signed type's top is "no limit"; a seed's top is a real bound.
            if (std::is_signed_v<T> && high == std::numeric_limits<T>::max()) return "expected a whole number, " + std::to_string(low) + " or more";
            return "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        }
        // Written only once the range holds, so a refused number leaves the field as it was.
        o.*field = n;
        return {};
    };
}

// An empty text is refused because an empty field stands for "not given" later on: checkPaths, for
// one, skips it.
Setter intoString(std::string Options::*field)
{
    return [=](Options& o, const std::string& v) -> std::string {
        o.*field = v;
        return v.empty() ? "expected a non-empty value" : "";
    };
}

// The menu's number of a level, kept as the level it stores.
std::string levelNumber(Options& o, const std::string& v)
{
    // The range is checked on the menu's number, before the shift: "1" is stored as 0 and "30" as
    // 29, while "0" is refused instead of becoming -1. The early return also keeps the dereference
    // below from meeting an empty level.
    if (auto why = wholeNumber(&Options::level, LEVEL_MIN, LEVEL_MAX)(o, v); !why.empty()) return why;
    o.level = *o.level - 1;
    return {};
}

// A language code in any case: "FR" is "fr".
std::string language(Options& o, const std::string& v)
{
    std::string lower = v;
    // The cast matters for bytes above 127: where char is signed they are negative, and tolower is
    // undefined for those.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* code : LANGUAGES) {
        if (lower == code) {
            o.lang = lower;
            return {};
        }
    }
    return "expected one of fr, de, es, pt, en";
}

std::string frameTime(Options& o, const std::string& v)
{
    double seconds = 0;
    // Put as "not inside the range" so that "nan", which from_chars reads, is refused too: every
    // comparison with it is false. "1" is taken, "0" and "inf" are not.
    if (!number(v, seconds) || !(seconds > 0 && seconds <= 1)) return "expected seconds above 0 and at most 1";
    o.frameTime = seconds;
    return {};
}

std::string assistSettings(Options& o, const std::string& v)
{
    // The result is stored first and tested after. An empty one gives a reason, and parseOptions
    // then hands back no options at all.
    o.assist = data::Assist::parse(v);
    return o.assist ? "" : "expected speed=100, 90, 80, 70, 60 or 50, time and gentle, joined by commas, or off";
}

// Options that stand alone. Repeating one is harmless, as it sets the same bool to true again.
const std::map<std::string, bool Options::*>& flags()
{
    static const std::map<std::string, bool Options::*> table{
        {"--help", &Options::help}, {"-h", &Options::help},         {"--version", &Options::version},
        {"--headless", &Options::headless}, {"--mute", &Options::mute},      {"--fps", &Options::fps},
        {"--dev-tools", &Options::devTools},
        {"--autopilot", &Options::autopilot}, {"--demo", &Options::demo},
        {"--verbose", &Options::verbose}, {"--list-buttons", &Options::listButtons},
    };
    return table;
}

// Options that need a value, each with the Setter that checks and stores it. --screenshot-every
// starts at 1 because 0 in the field means that no cadence was given; --frames may be 0, a run
// that plays no frame.
const std::map<std::string, Setter>& valued()
{
    constexpr long longMax = std::numeric_limits<long>::max();
    constexpr std::uint32_t seedMax = std::numeric_limits<std::uint32_t>::max();
    static const std::map<std::string, Setter> table{
        {"--scene", intoString(&Options::scene)},
        {"--level", levelNumber},
        {"--pilot", wholeNumber(&Options::pilot, PILOT_MIN, PILOT_MAX)},
        {"--lang", language},
        {"--data-dir", intoString(&Options::dataDir)},
        {"--assets", intoString(&Options::assetsDir)},
        {"--frames", wholeNumber(&Options::frames, 0L, longMax)},
        {"--seed", wholeNumber(&Options::seed, 0u, seedMax)},
        {"--input", intoString(&Options::inputFile)},
        {"--out", intoString(&Options::outDir)},
        {"--report", intoString(&Options::report)},
        {"--record", intoString(&Options::record)},
        {"--video", intoString(&Options::video)},
        {"--frame-time", frameTime},
        {"--assist", assistSettings},
        {"--screenshot-every", wholeNumber(&Options::screenshotEvery, 1, std::numeric_limits<int>::max())},
    };
    return table;
}

// Asks the system instead of reading the mode bits, so a read-only file system counts as not
// writable as well.
bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

bool sameFile(const fs::path& a, const fs::path& b);

// A name the system cannot hold: a part over NAME_MAX bytes, or the whole over PATH_MAX.
std::string lengthProblem(const fs::path& p)
{
    // PATH_MAX counts the closing null byte, so a path of exactly that size is already too long.
    // NAME_MAX does not count it, hence the plain > below.
    if (p.native().size() >= PATH_MAX) return "longer than the system allows";
    for (const auto& part : p)
        if (part.native().size() > NAME_MAX) return "a name in it is longer than the system's " + std::to_string(NAME_MAX) + " bytes";
    return {};
}

// A device takes a byte or says why not (/dev/full: no space left).
std::string deviceProblem(const fs::path& device)
{
    // O_NONBLOCK keeps the check from hanging on a device that is not ready.
    const int fd = ::open(device.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot be opened";
    const char zero = 0;
    const bool took = ::write(fd, &zero, 1) == 1;
    // Read before close(), which may overwrite errno. After a successful write the value is stale,
    // but then it is not looked at.
    const int error = errno;
    ::close(fd);
    // EAGAIN only says the device is busy at this moment, so it passes.
    return took || error == EAGAIN ? "" : "cannot be written: " + host::reasonOf(error);
}

// A folder the game may create or fill: it is one we can write to, or the nearest folder that
// exists above it is.
std::string folderProblem(const fs::path& dir)
{
    if (auto why = lengthProblem(dir); !why.empty()) return why;
    std::error_code ec;
    if (fs::exists(dir, ec)) {
        if (!fs::is_directory(dir, ec)) return "not a directory";
        return writable(dir) ? "" : "not writable";
    }
    // Made absolute first, so that a relative "a/b" climbs to the working folder and does not run
    // out of parents. With only /home/x there, /home/x/a/b is judged by /home/x.
    fs::path up = fs::absolute(dir, ec).parent_path();
    while (!up.empty() && !fs::exists(up, ec) && up != up.root_path()) up = up.parent_path();
    // The climb can end at a file, as for "notes.txt/shots" when notes.txt is an ordinary file.
    if (!fs::is_directory(up, ec)) return "cannot be created under a file";
    return writable(up) ? "" : "cannot be created (" + up.string() + " is not writable)";
}

std::string readableFileProblem(const fs::path& file)
{
    // With an error code, a lookup that fails reads as false and the player gets a reason, not an
    // exception.
    std::error_code ec;
    if (!fs::exists(file, ec)) return "no such file";
    if (!fs::is_regular_file(file, ec)) return "not a regular file";
    return ::access(file.c_str(), R_OK) == 0 ? "" : "not readable";
}

// An existing file is judged by its own permission, a new one by its folder's. The folder must be
// there already; only videoProblem lets it be missing.
std::string writableFileProblem(const fs::path& file)
{
    if (auto why = lengthProblem(file); !why.empty()) return why;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (fs::is_directory(file, ec)) return "is a directory";
        if (!writable(file)) return "not writable";
        // Only a character device gets the trial byte, so the check leaves an ordinary file's
        // contents alone.
        return fs::is_character_file(file, ec) ? deviceProblem(file) : "";
    }
    const fs::path parent = fs::absolute(file, ec).parent_path();
    if (!fs::is_directory(parent, ec)) return "its folder does not exist";
    return writable(parent) ? "" : "its folder is not writable";
}

std::string videoProblem(const fs::path& file)
{
    // A missing folder is made, as --out's is.
    std::error_code ec;
    const fs::path folder = fs::absolute(file, ec).parent_path();
    // True when the folder has yet to be made. Then only the file name's length can be judged here
    // and folderProblem answers for the folder; otherwise writableFileProblem covers both. For
    // "out/run.mp4" without "out", the question is whether "out" can be created.
    const bool made = !fs::exists(folder, ec);
    if (auto why = made ? lengthProblem(file) : writableFileProblem(file); !why.empty()) return why;
    if (auto why = made ? folderProblem(folder) : ""; !why.empty()) return "its folder " + why;
    if (!host::video::CodecModule::codecs()) return "the video code could not be loaded";
    return host::video::Encoder::knowsContainer(file) ? "" : "a video is written as " + host::video::Container::names();
}

// The store's folder and every file in it that an output must not be.
std::string dataDirProblem(const fs::path& dir)
{
    if (auto why = folderProblem(dir); !why.empty()) return why;
    std::error_code ec;
    const fs::path store = dir / host::PREFERENCES_FILE;
    // No store yet is fine: a new folder has none.
    if (!fs::exists(store, ec)) return {};
    if (!fs::is_regular_file(store, ec)) return "its " + std::string(host::PREFERENCES_FILE) + " is not a file";
    return writable(store) ? "" : "its " + std::string(host::PREFERENCES_FILE) + " is not writable";
}

std::string assetsProblem(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "no such directory";
    // Both rights are needed: reading lists the folder's entries, and X lets the files in it be
    // opened.
    return ::access(dir.c_str(), R_OK | X_OK) == 0 ? "" : "not readable";
}

// Two names of one file: the same real path once links are followed, or the same file on disk.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ea, eb;
    // Works for outputs that do not exist yet: weakly_canonical resolves the part that is there
    // and tidies the rest, so "out/../a.json" and "a.json" compare equal.
    const fs::path ra = fs::weakly_canonical(fs::absolute(a, ea), ea), rb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    if (!ea && !eb && ra == rb) return true;
    // Catches hard links, whose paths differ. equivalent() needs files on disk, hence the two
    // exists() first.
    return fs::exists(a, ea) && fs::exists(b, eb) && fs::equivalent(a, b, ea);
}

// What no output may be, by what it is to the player.
struct Kept {
    // Worded to fit the refusal in checkPaths: "it is the store, PATH".
    std::string what;
    fs::path path;
};

// The player's own store is kept whatever store the run plays in (its own fresh one, or the
// --data-dir's); so is the --data-dir's.
std::vector<Kept> keptFiles(const Options& o)
{
    std::vector<Kept> kept;
    std::vector<fs::path> dirs{host::defaultDataDir()};
    if (!o.dataDir.empty()) dirs.emplace_back(o.dataDir);
    for (const fs::path& dir : dirs) {
        if (dir.empty()) continue;
        // The journals are named from the real path: for a store reached through a link they lie
        // beside its target, not beside the link.
        const fs::path store = dir / host::PREFERENCES_FILE, real = host::StoreLock::realPathOf(store);
        kept.push_back({"the store", store});
        for (const char* journal : STORE_JOURNALS) kept.push_back({"a file of the store", real.string() + journal});
        kept.push_back({"a file of the store", host::StoreLock::fileFor(store)});
    }
    // Without this entry, --record could name the script being replayed and overwrite it.
    if (!o.inputFile.empty()) kept.push_back({"the input script", o.inputFile});
    return kept;
}

// Whether a screenshot of the run would be written over `file`: in the screenshots' folder
// (the working folder for a window's F12), under a name one of them takes.
bool screenshotName(const Options& o, const fs::path& file)
{
    const bool windowed = !o.headless && !o.noDisplay;
    // A window can save a picture at any time, so it counts even without a cadence; a headless run
    // without one takes none.
    if (o.screenshotEvery == 0 && !windowed) return false;
    std::error_code ec;
    const fs::path folder = fs::absolute(file, ec).parent_path();
    return sameFile(folder, o.outDir.empty() ? fs::path(".") : fs::path(o.outDir)) &&
           host::Display::screenshotMayBeNamed(file.filename().string(), o.screenshotEvery, windowed);
}

} // namespace

// Works on a copy and may run twice: main calls it when no display is named, runGame when the
// window cannot be opened, and a second pass finds the cadence set and changes nothing more.
Options withoutDisplay(Options o)
{
    o.headless = true;
    o.noDisplay = true;
    // parseOptions lets a cadence through only with a folder, so a player's own pair is kept
    // whole, and no video is added to it. A --video given alone is kept too.
    if (o.screenshotEvery == 0) {
        o.screenshotEvery = DEMO_SHOT_EVERY;
        o.outDir = DEMO_FOLDER;
        if (o.video.empty()) o.video = (fs::path(DEMO_FOLDER) / DEMO_VIDEO).string();
    }
    return o;
}

// An earlier demo's screenshot ("frame-NNNNNN.png") or video, by its name.
bool demoOutput(const fs::path& file)
{
    const std::string name = file.filename().string();
    // 16 is 6 for "frame-", 6 digits and 4 for ".png": "frame-000060.png" yields "000060". Any
    // other name yields an empty text, which must be tested below, since a search in it finds no
    // wrong character either.
    const std::string digits = name.size() == 16 && name.starts_with("frame-") && name.ends_with(".png") ? name.substr(6, 6) : "";
    return name == DEMO_VIDEO || (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
}

// Empties the demo folder of what earlier demos left and returns how many files went, which
// runGame uses to word its notice. Files under other names stay, and so does a folder the player
// named differently.
int clearEarlierDemo(const Options& o)
{
    if (!o.noDisplay || o.outDir != DEMO_FOLDER) return 0;
    int removed = 0;
    std::error_code ec;
    // When the folder is missing, the error code makes this an empty range and the count stays 0.
    for (const auto& entry : fs::directory_iterator(DEMO_FOLDER, ec))
        if (entry.is_regular_file(ec) && demoOutput(entry.path()) && fs::remove(entry.path(), ec)) ++removed;
    return removed;
}

// Whether the run plays in a temporary store, so that what the autopilot does stays out of the
// player's progress. Naming a --data-dir turns this off.
bool ownStore(const Options& o) { return o.dataDir.empty() && (o.demo || o.autopilot); }

ParseResult parseOptions(const std::vector<std::string>& args)
{
    Options o;
    // Holds names without their "=value", so "--level 3 --level=4" is caught as a repeat.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--level=3" is "--level 3" (only a long option carries its value after "=").
        const std::size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        const std::string a = args[i].substr(0, equals);
        if (auto f = flags().find(a); f != flags().end()) {
            // "--mute=1" is refused here, not read as on or off.
            if (equals != std::string::npos) return {std::nullopt, a + " takes no value"};
            o.*(f->second) = true;
            continue;
        }
        auto v = valued().find(a);
        if (v == valued().end()) return {std::nullopt, "unknown option: " + a};
        if (!given.insert(a).second) return {std::nullopt, a + " is given twice; it takes one value"};
        if (equals == std::string::npos && i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
        // The next word is taken whatever it looks like: "--scene --mute" asks for a scene called
        // "--mute". Advancing i keeps that word from being read as an option. "--level=" passes an
        // empty value on to the Setter.
        const std::string value = equals != std::string::npos ? args[i].substr(equals + 1) : args[++i];
        if (auto why = v->second(o, value); !why.empty())
            return {std::nullopt, "bad value for " + a + ": \"" + value + "\" (" + why + ")"};
    }
    // A folder without a cadence, or a cadence without a folder, would take no picture.
    if (o.screenshotEvery > 0 && o.outDir.empty()) return {std::nullopt, "--screenshot-every needs --out DIR"};
    // These pairs are checked after the loop because the two options may come in either order.
    if (!o.outDir.empty() && o.screenshotEvery == 0)
        return {std::nullopt, "--out needs --screenshot-every N (a picture every N frames)"};
    return {o, {}};
}

std::string checkPaths(const Options& o)
{
    struct Check {
        const char* option;
        const std::string& value;
        std::function<std::string(const fs::path&)> problem;
        // Whether the run writes there. Such a path must also differ from the kept files, the
        // screenshots and the other outputs.
        bool output;
    };
    // The order counts: an output is compared with those above it, so each pair is met once and
    // the refusal falls on the lower one.
    const Check checks[] = {
        {"--input", o.inputFile, readableFileProblem, false}, {"--assets", o.assetsDir, assetsProblem, false},
        {"--data-dir", o.dataDir, dataDirProblem, false},     {"--report", o.report, writableFileProblem, true},
        {"--out", o.outDir, folderProblem, true},             {"--record", o.record, writableFileProblem, true},
        {"--video", o.video, videoProblem, true},
    };
    // Without a display the pictures go to the demo folder, which nobody named.
    const bool demoFolder = o.noDisplay && o.outDir == DEMO_FOLDER;
    auto refused = [demoFolder](const Check& c, const std::string& why) {
        // Only the folder itself gets this wording; the demo's video inside it is reported as a
        // bad --video.
        if (demoFolder && c.value == DEMO_FOLDER)
            return "the demo's folder \"" + c.value + "\" cannot be used (" + why + "); --out DIR names another";
        return "bad value for " + std::string(c.option) + ": \"" + c.value + "\" (" + why + ")";
    };
    const std::vector<Kept> kept = keptFiles(o);
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        const Check& c = checks[i];
        if (c.value.empty()) continue;
        if (auto why = c.problem(c.value); !why.empty()) return refused(c, why);
        if (!c.output) continue;
        for (const Kept& k : kept)
            if (sameFile(c.value, k.path)) return refused(c, "it is " + k.what + ", " + k.path.string());
        // --out is left out, being the folder the screenshots go into and not a file one could
        // overwrite.
        if (c.value != o.outDir && screenshotName(o, c.value)) return refused(c, "a screenshot of this run takes that name");
        // "--report run.json --record ./run.json" ends here: the record is refused as also being
        // the --report.
        for (std::size_t j = 0; j < i; ++j)
            if (checks[j].output && !checks[j].value.empty() && sameFile(c.value, checks[j].value))
                return refused(c, "it is also the " + std::string(checks[j].option) + " of this run");
    }
    return {};
}

// The scene names are filled in, but the numbers and languages are typed by hand. A change to the
// level or pilot range, the languages or the default frame counts has to be made in this text as
// well.
std::string usage(const std::vector<std::string>& scenes)
{
    std::string names;
    for (const auto& n : scenes) names += (names.empty() ? "" : ", ") + n;
    return "Usage: skyvale [options]; a value follows its option (--level 3) or an = (--level=3),\n"
           "and an option that takes a value is given once.\n"
           "  --help, --version      this text; the version\n"
           "  --headless             no window: fixed frame clock, as fast as the machine allows;\n"
           "                         without --frames it stops after 3600 frames (a minute of game),\n"
           "                         a demo after 18000\n"
           "  --scene NAME           start in that scene:\n"
           "                         " + names + "\n"
           "  --level N --pilot P    play level N (1-30, as the menu numbers them) with pilot P (1-5)\n"
           "  --lang fr|de|es|pt|en  the game's language, in any case (default: the system's)\n"
           "  --data-dir DIR         where progress is saved (default: $XDG_DATA_HOME/skyvale)\n"
           "  --assets DIR           a folder of assets searched before the built-in ones\n"
           "  --frames N             stop after N frames\n"
           "  --seed S               seed of every random draw\n"
           "  --frame-time S         seconds per headless frame (default 1/60)\n"
           "  --input FILE           timed input events (T press X Y, T move X Y, T release,\n"
           "                         T fingers N, T back, T tap NAME, T focus STEP, T quit);\n"
           "                         T tap NAME presses the active button NAME at its centre, as\n"
           "                         a touch would; T focus next|previous|up|down|left|right|press\n"
           "                         steps the keyboard focus as Tab, the arrows or Enter would\n"
           "  --screenshot-every N --out DIR   write a PNG every N frames into DIR (both or neither)\n"
           "  --mute                 no sound output\n"
           "  --fps                  show the frame rate in the top-left corner\n"
           "  --dev-tools            offer the progress tools on the menu's arch page (reset asks first)\n"
           "  --autopilot            the autopilot plays the level, through the touches a player gives\n"
           "  --demo                 the autopilot plays level after level (what tools/run.sh runs\n"
           "                         when there is no display)\n"
           "  --report FILE          a JSON record of the run (also when it ends early): states,\n"
           "                         timer, scenes started, taps and whether they pressed, frames\n"
           "                         paused, preferences written, log\n"
           "  --record FILE          write the run's input (pointer, keys, pad, touches) as an\n"
           "                         input script: --input FILE with the same seed replays it\n"
           "  --video FILE           encode the drawn frames (and headless, the sound) into FILE\n"
           "                         (.mp4, .mov or .mkv; MP4 without an extension); its folder is made\n"
           "  --assist SETTINGS      play with assist: speed=90|80|70|60|50 (percent of the game's\n"
           "                         speed), time (half as much again on the clock), gentle (a crash\n"
           "                         keeps the passengers), joined by commas (speed=50,time,gentle),\n"
           "                         or off; without it the autopilot, the demo and a replay play\n"
           "                         without assist, a replay as its recording says\n"
           "  --list-buttons         print the buttons each scene (or the --scene) offers to T tap\n"
           "  --verbose              what the game does, line by line, not only warnings and errors\n"
           "                         (a --report's log also keeps the libraries' debug lines)\n";
}

} // namespace app
