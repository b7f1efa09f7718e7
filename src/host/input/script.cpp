/*
 * Turns the text of a timed input script into events and applies them to the input state as the
 * run's clock advances. Loading reads a whole file and hands it to the parser, which drops
 * comments and blank lines, logs and skips bad lines, and sorts the rest by time. Feeding relies
 * on that order: it walks forward from a cursor and stops at the first event not yet due, so an
 * event is applied once.
 */
#include "host/input/script.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/core/log.hpp"

namespace host {

namespace {
// Sums of frame times land a hair short of round figures (6 × 1/60 < 0.1).
constexpr double clockTolerance = 1e-9;
// No event needs more; a longer line (or file) is not a script.
constexpr std::size_t maxLineLength = 1024;
constexpr std::uintmax_t maxScriptBytes = 16u << 20;

// The parser handles operand counts of 0, 1 (into fingers) and 2 (into x and y); a verb with
// another count needs its own branch there.
struct Verb {
    const char* word;
    InputScript::Kind kind;
    int numbers; // operands after the verb
    bool named = false; // followed by a name instead
};
constexpr Verb verbs[] = {
    {"press", InputScript::Kind::Press, 2},  {"move", InputScript::Kind::Move, 2},
    {"release", InputScript::Kind::Release, 0}, {"fingers", InputScript::Kind::Fingers, 1},
    {"back", InputScript::Kind::Back, 0},    {"tap", InputScript::Kind::Tap, 0, true},
    {"quit", InputScript::Kind::Quit, 0},    {"focus", InputScript::Kind::Focus, 0, true},
};

// The words of "T focus STEP": the keys and pad buttons a focus answers to, by what they do.
constexpr std::pair<const char*, FocusStep> focusSteps[] = {
    {"next", FocusStep::Next}, {"previous", FocusStep::Previous}, {"up", FocusStep::Up},       {"down", FocusStep::Down},
    {"left", FocusStep::Left}, {"right", FocusStep::Right},       {"press", FocusStep::Press},
};

std::optional<FocusStep> focusStepNamed(const std::string& word)
{
    for (const auto& [name, step] : focusSteps)
        if (word == name) return step;
    return std::nullopt;
}

std::optional<InputScript::Event> parseLine(const std::string& line)
{
    std::istringstream in(line);
    // Keeps the point as decimal separator whatever the global locale, so "0.5" reads the same
    // everywhere.
    in.imbue(std::locale::classic());
    InputScript::Event e{};
    std::string word;
    if (!(in >> e.time >> word) || e.time < 0) return std::nullopt;
    const Verb* v = std::find_if(std::begin(verbs), std::end(verbs), [&](const Verb& x) { return word == x.word; });
    if (v == std::end(verbs)) return std::nullopt;
    e.kind = v->kind;
    if (v->numbers == 2 && !(in >> e.x >> e.y)) return std::nullopt;
    if (v->numbers == 1 && !(in >> e.fingers)) return std::nullopt;
    if (v->named && !(in >> e.name)) return std::nullopt;
    if (e.kind == InputScript::Kind::Focus) {
        const auto step = focusStepNamed(e.name);
        if (!step) return std::nullopt;
        e.step = *step;
    }
    // A leftover word rejects the whole line: "1 release 5" is not taken as a release.
    std::string extra;
    if (in >> extra) return std::nullopt;
    return e;
}
} // namespace

const char* focusStepWord(FocusStep step)
{
    for (const auto& [name, s] : focusSteps)
        if (s == step) return name;
    // Reached only for a value that the table lacks.
    return "";
}

InputScript InputScript::parse(const std::string& text)
{
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.size() > maxLineLength) {
            logError("input script line " + std::to_string(number) + " is longer than " + std::to_string(maxLineLength) +
                     " characters: skipped");
            continue;
        }
        // Without a '#', find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (auto e = parseLine(line)) {
            // Set before the sort, so it still points at the place in the text.
            e->line = number;
            // The tail is cut first, which leaves the index of the first character valid; the '\r'
            // of a CRLF line goes with it.
            e->text = line.substr(0, line.find_last_not_of(" \t\r") + 1).substr(line.find_first_not_of(" \t"));
            script.events_.push_back(*e);
        }
        else logError("input script line " + std::to_string(number) + " not understood: " + line);
    }
    // Lines apply in time order; equal times keep their written order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path)
{
    std::ifstream f(path);
    if (!f) {
        logError("input script not found: " + path);
        return std::nullopt;
    }
    std::error_code ec;
    // A size that cannot be read does not stop the load; exactly 16 MiB still passes.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxScriptBytes) {
        logError("input script " + path + " is larger than " + std::to_string(maxScriptBytes >> 20) + " MiB");
        return std::nullopt;
    }
    std::stringstream text;
    text << f.rdbuf();
    return parse(text.str());
}

int InputScript::feed(Input::State& state, double now, const TapHandler& tap)
{
    int applied = 0;
    auto toPixels = [&](const Event& e) {
        float fx = std::clamp(e.x, 0.0f, 1.0f), fy = std::clamp(e.y, 0.0f, 1.0f);
        // Scripts measure y from the top, the state from the bottom: y 0.25 on a screen 800 high
        // gives 600.
        return Vec2{fx * static_cast<float>(state.screenWidth), (1.0f - fy) * static_cast<float>(state.screenHeight)};
    };
    // With events at 0.1, 0.1 and 0.5, a call at 0.2 applies the first two and returns 2.
    while (next_ < events_.size() && events_[next_].time <= now + clockTolerance) {
        // The cursor moves before the event acts, so a tap handler that asks for next() sees the
        // following one.
        const Event& e = events_[next_++];
        ++applied;
        switch (e.kind) {
        case Kind::Press: state.press(toPixels(e)); break;
        case Kind::Move: state.move(toPixels(e)); break;
        case Kind::Release: state.release(); break;
        case Kind::Fingers: state.setFingers(std::max(e.fingers, 0)); break;
        case Kind::Back: state.pressBack(); break;
        case Kind::Tap:
            if (tap) tap(e.name);
            else logError("input script: nothing here presses buttons by name, tap " + e.name + " is lost");
            break;
        case Kind::Quit: state.requestQuit(); break;
        // Appended, so several steps due in one call keep their order.
        case Kind::Focus: state.focusSteps.push_back(e.step); break;
        }
    }
    return applied;
}

} // namespace host
