#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

template <class T>
bool number(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

using Setter = std::function<bool(Options&, const std::string&)>;

template <class T>
Setter intoOptional(std::optional<T> Options::*field, T low)
{
    return [=](Options& o, const std::string& v) {
        T n{};
        if (!number(v, n) || n < low) return false;
        o.*field = n;
        return true;
    };
}

Setter intoString(std::string Options::*field)
{
    return [=](Options& o, const std::string& v) {
        o.*field = v;
        return !v.empty();
    };
}

const std::map<std::string, bool Options::*>& flags()
{
    static const std::map<std::string, bool Options::*> table{
        {"--help", &Options::help}, {"-h", &Options::help},         {"--version", &Options::version},
        {"--headless", &Options::headless}, {"--mute", &Options::mute},      {"--fps", &Options::fps},
    };
    return table;
}

const std::map<std::string, Setter>& valued()
{
    static const std::map<std::string, Setter> table{
        {"--scene", intoString(&Options::scene)},
        {"--level", intoOptional(&Options::level, 0)},
        {"--pilot", intoOptional(&Options::pilot, 1)},
        {"--lang", intoString(&Options::lang)},
        {"--data-dir", intoString(&Options::dataDir)},
        {"--assets", intoString(&Options::assetsDir)},
        {"--frames", intoOptional(&Options::frames, 0L)},
        {"--seed", intoOptional(&Options::seed, 0u)},
        {"--input", intoString(&Options::inputFile)},
        {"--out", intoString(&Options::outDir)},
        {"--report", intoString(&Options::report)},
        {"--frame-time",
         [](Options& o, const std::string& v) { return number(v, o.frameTime) && o.frameTime > 0 && o.frameTime <= 1; }},
        {"--screenshot-every",
         [](Options& o, const std::string& v) { return number(v, o.screenshotEvery) && o.screenshotEvery > 0; }},
    };
    return table;
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args)
{
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto f = flags().find(a); f != flags().end()) {
            o.*(f->second) = true;
            continue;
        }
        auto v = valued().find(a);
        if (v == valued().end()) return {std::nullopt, "unknown option: " + a};
        if (i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
        const std::string& value = args[++i];
        if (!v->second(o, value)) return {std::nullopt, "bad value for " + a + ": " + value};
    }
    if (o.screenshotEvery > 0 && o.outDir.empty()) return {std::nullopt, "--screenshot-every needs --out DIR"};
    return {o, {}};
}

std::string usage()
{
    return "Usage: skyvale [options]\n"
           "  --help, --version      this text; the version\n"
           "  --headless             no window: fixed frame clock, as fast as the machine allows\n"
           "  --scene NAME           start in that scene\n"
           "  --level N --pilot P    play level N (0-29) with pilot P (1-5), as the menu would\n"
           "  --lang fr|de|es|pt|en  the game's language (default: the system's)\n"
           "  --data-dir DIR         where progress is saved (default: $XDG_DATA_HOME/skyvale)\n"
           "  --assets DIR           a folder of assets searched before the built-in ones\n"
           "  --frames N             stop after N frames\n"
           "  --seed S               seed of every random draw\n"
           "  --frame-time S         seconds per headless frame (default 1/60)\n"
           "  --input FILE           timed input events (T press X Y, T move X Y, T release,\n"
           "                         T fingers N, T back, T tap NAME, T quit); T tap NAME presses\n"
           "                         the active button NAME at its centre, as a touch would\n"
           "  --screenshot-every N --out DIR   write a PNG every N frames into DIR\n"
           "  --mute                 no sound output\n"
           "  --fps                  show the frame rate in the top-left corner\n"
           "  --report FILE          a JSON record of the run (also when it ends early): states,\n"
           "                         timer, scenes started, taps and whether they pressed, frames\n"
           "                         paused, preferences written, log\n";
}

} // namespace app
