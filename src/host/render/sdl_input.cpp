/*
 * Turns SDL events into the one pointer, focus steps and back presses of the input state. handle()
 * sends each event to a helper that mostly just records in Devices what is held now; focus steps,
 * back and quit go straight to the state. Once poll() has drained the queue, apply() boils the
 * devices down to a Pointer and passes on only what differs from the last one. The pads' open
 * handles are kept apart from their held buttons, both under SDL's instance id.
 */
#include "host/render/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "host/core/log.hpp"

namespace host {

namespace {

// A key and the Devices flag it sets while down; rows may share a flag, as the two Shift keys do.
struct KeyHold {
    SDL_Keycode key;
    bool Devices::*held;
};
constexpr std::array<KeyHold, 5> keyHolds{{
    {SDLK_LEFT, &Devices::left},
    {SDLK_RIGHT, &Devices::right},
    {SDLK_UP, &Devices::up},
    {SDLK_LSHIFT, &Devices::shift},
    {SDLK_RSHIFT, &Devices::shift},
}};
constexpr std::array<SDL_Keycode, 3> backKeys{SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK};

// While an interface moves a focus, these step it instead of holding touches.
template <class Code>
struct Step {
    Code code;
    FocusStep step;
};
constexpr std::array<Step<SDL_Keycode>, 8> focusKeys{{
    {SDLK_UP, FocusStep::Up},
    {SDLK_DOWN, FocusStep::Down},
    {SDLK_LEFT, FocusStep::Left},
    {SDLK_RIGHT, FocusStep::Right},
    {SDLK_TAB, FocusStep::Next},
    {SDLK_RETURN, FocusStep::Press},
    {SDLK_KP_ENTER, FocusStep::Press},
    {SDLK_SPACE, FocusStep::Press},
}};
constexpr std::array<Step<Uint8>, 5> focusButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, FocusStep::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusStep::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusStep::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusStep::Right},
    {SDL_CONTROLLER_BUTTON_A, FocusStep::Press},
}};

// The focus step of `code` when the state wants one, else nothing.
template <class Code, std::size_t N>
std::optional<FocusStep> focusStep(const std::array<Step<Code>, N>& table, Code code, const Input::State& state)
{
    // With no focus wanted no code matches, and the callers go on to treat the key or button as a
    // hold.
    if (!state.focusWanted) return std::nullopt;
    for (const auto& s : table)
        if (s.code == code) return s.step;
    return std::nullopt;
}

// A trigger holds its touch from this far down (of SDL's 0 to 32767).
constexpr int triggerHeld = 32767 / 3;

struct PadButton {
    Uint8 button;
    bool Pad::*held;
};
constexpr std::array<PadButton, 3> padHolds{{
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, &Pad::leftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &Pad::rightShoulder},
    {SDL_CONTROLLER_BUTTON_A, &Pad::south},
}};
constexpr std::array<Uint8, 2> padBackButtons{SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK};

// Where the arrow keys hold their touch, as fractions of the screen width.
constexpr float leftHalfX = 0.25f, rightHalfX = 0.75f, middleX = 0.5f;

// Window y grows downwards and pixel y upwards, hence the flip: at 2 pixels a point on a screen
// 1080 high, y = 100 becomes 1080 - 200 = 880.
Vec2 toPixels(float x, float y, Vec2 pixelsPerPoint, int screenHeight)
{
    return {x * pixelsPerPoint.x, static_cast<float>(screenHeight) - y * pixelsPerPoint.y};
}

void key(const SDL_KeyboardEvent& e, Devices& devices, Input::State& state, SdlInput::Requests& requests)
{
    const bool down = e.type == SDL_KEYDOWN;
    // Only presses are taken as steps. A release goes on to the holds below, so an arrow held
    // since before the focus appeared still lets go. Key repeats come this way too, so a held
    // arrow keeps stepping.
    if (const auto step = focusStep(focusKeys, e.keysym.sym, state); step && down) {
        const bool back = step == FocusStep::Next && (e.keysym.mod & KMOD_SHIFT);
        state.focusSteps.push_back(back ? FocusStep::Previous : *step);
        return;
    }
    for (const KeyHold& k : keyHolds) {
        if (k.key == e.keysym.sym) devices.*k.held = down;
    }
    // From here on a key acts once per press: a held F11 would otherwise toggle again with each
    // repeat.
    if (e.repeat) return;
    if (!down && std::find(backKeys.begin(), backKeys.end(), e.keysym.sym) != backKeys.end()) state.pressBack();
    if (!down) return;
    if (e.keysym.sym == SDLK_F12) requests.screenshot = true;
    if (e.keysym.sym == SDLK_F11 || (e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT)))
        requests.toggleFullscreen = true;
}

// Keeps one entry for each finger on the screen. A motion from an id not in the list adds it as if
// it had gone down.
void finger(const SDL_TouchFingerEvent& e, Devices& devices, int w, int h)
{
    auto& f = devices.fingers;
    auto it = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == e.fingerId; });
    // SDL gives touches as fractions of the window with y downwards: y = 0.25 on a height of 800
    // is 600 from the bottom.
    const Vec2 at{e.x * static_cast<float>(w), (1 - e.y) * static_cast<float>(h)};
    if (e.type == SDL_FINGERUP) {
        // Erasing keeps the order of the rest, so when the first finger lifts, the next oldest
        // becomes the one pointerOf() follows.
        if (it != f.end()) f.erase(it);
    } else if (it == f.end()) {
        f.emplace_back(e.fingerId, at);
    } else {
        it->second = at;
    }
}

void padButton(const SDL_ControllerButtonEvent& e, Devices& devices, Input::State& state)
{
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    if (const auto step = focusStep(focusButtons, e.button, state); step && down) {
        state.focusSteps.push_back(*step);
        return;
    }
    // The first event from a pad creates its entry with nothing held.
    Pad& pad = devices.pads[e.which];
    for (const PadButton& b : padHolds)
        if (b.button == e.button) pad.*b.held = down;
    if (!down && std::find(padBackButtons.begin(), padBackButtons.end(), e.button) != padBackButtons.end())
        state.pressBack();
}

void padAxis(const SDL_ControllerAxisEvent& e, Devices& devices)
{
    // The limit is 32767 / 3 = 10922 in whole numbers: a value of 10921 is not held, 10922 is.
    if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) devices.pads[e.which].leftTrigger = e.value >= triggerHeld;
    if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) devices.pads[e.which].rightTrigger = e.value >= triggerHeld;
}

} // namespace

bool Devices::anyPad(bool (Pad::*held)() const) const
{
    return std::any_of(pads.begin(), pads.end(), [&](const auto& p) { return (p.second.*held)(); });
}

bool Devices::anyPad(bool Pad::*held) const
{
    return std::any_of(pads.begin(), pads.end(), [&](const auto& p) { return p.second.*held; });
}

// The first source in use gives the position: fingers, then mouse, then keys and pads together.
// With nothing held the pointer keeps its defaults, one finger at the origin.
Pointer pointerOf(const Devices& d, int w, int h)
{
    const bool left = d.left || d.anyPad(&Pad::left), right = d.right || d.anyPad(&Pad::right);
    const bool up = d.up || d.anyPad(&Pad::south);
    const bool keys = left || right || up;
    Pointer p;
    if (!d.fingers.empty()) {
        p = {true, d.fingers.front().second, static_cast<int>(d.fingers.size())};
    } else if (d.mouseLeft || d.mouseRight) {
        p = {true, d.mouse, d.mouseRight ? 2 : 1};
    } else if (keys) {
        // On an 800 x 600 screen Left alone touches (200, 300) with one finger; Left and Right
        // together, or Up alone, touch the middle (400, 300) with two.
        const float x = left == right ? middleX : (left ? leftHalfX : rightHalfX);
        p = {true, {x * static_cast<float>(w), static_cast<float>(h) / 2}, (left && right) || up ? 2 : 1};
    }
    // Shift raises the count to two but never lowers it, so three real fingers stay three. It
    // counts even while nothing is held.
    if (d.shift) p.fingers = std::max(p.fingers, 2);
    return p;
}

void SdlInput::handle(const SDL_Event& e, Input::State& state, Vec2 pixelsPerPoint, Requests& requests)
{
    switch (e.type) {
    case SDL_QUIT: state.requestQuit(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key, devices_, state, requests); break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger events already cover
        // them, and taking both would leave a mouse button held beside the finger.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            devices_.mouse = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), pixelsPerPoint,
                                      state.screenHeight);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        devices_.mouse = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), pixelsPerPoint,
                                  state.screenHeight);
        if (e.button.button == SDL_BUTTON_LEFT) devices_.mouseLeft = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_RIGHT) devices_.mouseRight = e.type == SDL_MOUSEBUTTONDOWN;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger, devices_, state.screenWidth, state.screenHeight); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: padButton(e.cbutton, devices_, state); break;
    case SDL_CONTROLLERAXISMOTION: padAxis(e.caxis, devices_); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: plugged(e); break;
    case SDL_WINDOWEVENT:
        // The later of several focus changes in one poll wins, and with none the request stays
        // unset. `hidden`, by contrast, is never taken back.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) requests.paused = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) requests.paused = false;
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) requests.hidden = true;
        break;
    default: break;
    }
}

SdlInput::~SdlInput()
{
    // The controllers are closed while their subsystem is still up.
    for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (watching_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::watchPads()
{
    // A second call must not start the subsystem again, as the destructor quits it just once.
    if (watching_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logError(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    watching_ = true;
    return true;
}

// `which` means two things here: a device index when a pad is added, its instance id when removed.
// The maps use the instance id, the one that button and axis events carry, so it has to be looked
// up after opening.
void SdlInput::plugged(const SDL_Event& e)
{
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (!watching_) return;
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) return logError(std::string("a game controller could not be opened: ") + SDL_GetError());
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts the openings of a controller, so this close gives back only the extra one and
        // the handle in the map stays good.
        if (!controllers_.emplace(id, c).second) return SDL_GameControllerClose(c); // already open
        const char* name = SDL_GameControllerName(c);
        log(std::string("game controller connected: ") + (name ? name : "unnamed"));
        return;
    }
    // A pad pulled out mid-press lets go of what it held.
    devices_.pads.erase(e.cdevice.which);
    if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        log("game controller disconnected");
    }
}

// Compares with the pointer of the last call. A second finger landing changes only the count;
// lifting the first of two sets the count to one and moves the pointer to the other, with no
// release between.
void SdlInput::apply(Input::State& state)
{
    const Pointer p = pointerOf(devices_, state.screenWidth, state.screenHeight);
    // The count goes first, so that it is already set when the press arrives.
    if (p.fingers != last_.fingers) state.setFingers(p.fingers);
    if (p.held != last_.held) {
        if (p.held) state.press(p.position);
        else state.release();
    } else if (p.held && p.position != last_.position) {
        state.move(p.position);
    }
    last_ = p;
}

SdlInput::Requests SdlInput::poll(Input::State& state, Vec2 pixelsPerPoint)
{
    Requests requests;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, state, pixelsPerPoint, requests);
    // Runs once after the whole queue, so many motions in one poll make a single move to the last
    // place.
    apply(state);
    return requests;
}

std::string preferredLanguage()
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char may
        // hold.
        for (const char* c = locales[0].language; *c; ++c) code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    // The list and its strings are one allocation, so this single call frees them all, after the
    // code has been copied out.
    SDL_free(locales);
    return code;
}

std::string deviceLanguage(const std::string& override)
{
    constexpr std::array<const char*, 3> localeVariables{"LC_ALL", "LC_MESSAGES", "LANG"};
    // A variable that is set but empty counts as not set. SDL is asked only when there is neither
    // an override nor such a variable.
    const bool localeSet = std::any_of(localeVariables.begin(), localeVariables.end(),
                                       [](const char* v) { return std::getenv(v) && *std::getenv(v); });
    if (!override.empty() || localeSet) return languageFromEnvironment(override);
    std::string sdl = preferredLanguage();
    return sdl.empty() ? "en" : sdl;
}

} // namespace host
