/*
 * Keeps one process-wide input state: presses, moves, releases and the like update fields that can
 * be polled, then the change goes to the observer if one is set. Focus steps and taps are only
 * reported, not stored. Separately, languageFromEnvironment() derives a lowercase language code
 * from an override or the locale variables.
 */
#include "host/input/input.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host {

Input::State& Input::state()
{
    static State s;
    return s;
}

void Input::State::press(Vec2 p, Origin origin)
{
    position = p;
    // A second press while held is no new touch, so down isn't raised again.
    if (!held) down = true;
    held = true;
    pressOrigin = origin;
    if (observer) observer({.kind = InputChange::Kind::Press, .position = p, .origin = origin});
}

void Input::State::move(Vec2 p)
{
    position = p;
    if (observer) observer({InputChange::Kind::Move, p});
}

void Input::State::release(Origin origin)
{
    // A release without a press before it leaves up alone.
    if (held) up = true;
    held = false;
    if (observer) observer({.kind = InputChange::Kind::Release, .origin = origin});
}

void Input::State::pressBack()
{
    back = true;
    if (observer) observer({InputChange::Kind::Back});
}

void Input::State::setFingers(int n)
{
    fingers = n;
    if (observer) observer({InputChange::Kind::Fingers, {}, n});
}

void Input::State::requestQuit()
{
    quitRequested = true;
    if (observer) observer({InputChange::Kind::Quit});
}

void Input::State::tookFocusStep(FocusStep s)
{
    if (observer) observer({.kind = InputChange::Kind::Focus, .step = s});
}

void Input::State::beganTap(const std::string& name)
{
    if (observer) observer({.kind = InputChange::Kind::Tap, .name = name});
}

void Input::State::takeNewTouches()
{
    // Clearing held as well means the later release of this touch raises no up; an older hold
    // continues.
    if (down) down = held = false;
    back = false;
}

namespace {
std::string codeOf(std::string value)
{
    std::string code;
    for (char c : value) {
        // "de_DE.UTF-8" stops at the underscore and gives "de"; "C.UTF-8" gives "c", which counts
        // as no language.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code == "c" || code == "posix") return {};
    return code;
}
} // namespace

std::string languageFromEnvironment(const std::string& override)
{
    // An override without a usable code falls through to the environment.
    if (std::string c = codeOf(override); !c.empty()) return c;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset.
        if (!v || !*v) continue;
        // The first variable that is set decides, even when it says "C".
        std::string c = codeOf(v);
        return c.empty() ? "en" : c;
    }
    return "en";
}

} // namespace host
