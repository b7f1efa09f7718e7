#include "host/input/recorder.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/core/log.hpp"
#include "host/core/time.hpp"
#include "host/input/script.hpp"

namespace host {

namespace {
// Times are written to this grain, never later than the frame they came from (a line applies
// at the first frame whose time has reached it, give or take the script's tolerance).
constexpr double timeGrain = 1e-6;
constexpr double safeRounding = 1e-10;

// Longer button names than this are kept as their touches (a script line has a length limit).
constexpr std::size_t maxTapName = 256;

// A tap whose name the script reads back as one word is kept by name.
bool writableName(const std::string& name)
{
    return !name.empty() && name.size() <= maxTapName && std::none_of(name.begin(), name.end(), [](char c) {
        return c == '#' || std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
    });
}

double onGrain(double seconds)
{
    const double nearest = std::round(seconds / timeGrain) * timeGrain;
    return nearest <= seconds + safeRounding ? nearest : std::floor(seconds / timeGrain) * timeGrain;
}
} // namespace

std::string scriptLine(const InputChange& c, double seconds, int w, int h)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.6f ", onGrain(seconds));
    // Script positions are fractions from the top-left; the state's are pixels from the bottom-left.
    auto at = [&] {
        char xy[64];
        std::snprintf(xy, sizeof xy, " %.9g %.9g", c.position.x / static_cast<float>(std::max(w, 1)),
                      1.0f - c.position.y / static_cast<float>(std::max(h, 1)));
        return std::string(xy);
    };
    switch (c.kind) {
    case InputChange::Kind::Press: return t + std::string("press") + at();
    case InputChange::Kind::Move: return t + std::string("move") + at();
    case InputChange::Kind::Release: return t + std::string("release");
    case InputChange::Kind::Fingers: return t + std::string("fingers ") + std::to_string(c.fingers);
    case InputChange::Kind::Back: return t + std::string("back");
    case InputChange::Kind::Quit: return t + std::string("quit");
    case InputChange::Kind::Focus: return t + std::string("focus ") + focusStepWord(c.step);
    case InputChange::Kind::Tap: return t + std::string("tap ") + c.name;
    }
    return {};
}

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file, Input::State& state)
{
    auto out = std::make_unique<OutputFile>(file);
    if (out->failed()) return nullptr;
    return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(out), state));
}

InputRecorder::InputRecorder(std::unique_ptr<OutputFile> out, Input::State& state) : out_(std::move(out)), state_(state)
{
    state_.observer = [this](const InputChange& c) { record(c); };
}

InputRecorder::~InputRecorder() { state_.observer = nullptr; }

void InputRecorder::comment(const std::string& text) { out_->write("# " + text + "\n"); }

void InputRecorder::record(const InputChange& c)
{
    if (out_->failed()) return;
    // A tap is kept by name and the touches it makes are left out: a replay makes them again.
    // A name the script could not read back is kept as those touches instead.
    if (c.kind == InputChange::Kind::Tap) {
        tapByName_ = writableName(c.name);
        if (!tapByName_) return;
    } else if (c.origin == Origin::Tap && tapByName_) {
        return;
    }
    if (out_->write(scriptLine(c, Time::realtimeSinceStartup(), state_.screenWidth, state_.screenHeight) + "\n")) ++lines_;
}

} // namespace host
