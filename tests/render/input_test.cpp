/*
 * Checks how key, mouse, touch and gamepad state becomes one pointer with a finger count, and how
 * other events become back, focus, quit and window requests. pointerOf is tested by itself on
 * hand-built Devices; the rest goes through SdlInput, mostly as made-up events fed one at a time.
 * Each feed hands the event to handle and then calls apply, so the checks read the Input::State
 * that results. State lasts from feed to feed, so the order of events within a test matters. The
 * pad test instead polls SDL's real queue with a virtual joystick.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/render/sdl_input.hpp"

using namespace host;

namespace {

// Chosen so the points the keys stand for are whole numbers and can be compared exactly: the left
// half's centre is (50, 50), the right half's (150, 50), the two together (100, 50).
constexpr int W = 200, H = 100;

// SDL_Event is a union, so it is zeroed first and no field the test leaves out holds garbage. A
// key held with a modifier carries it in mod, as SDL reports it with the key itself.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// x and y are window points counted from the top left, as SDL gives them; the scaling and the flip
// to a bottom origin are left to the code under test.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// pad is the instance id that tells one controller from another; events with different ids act as
// two pads held at once.
SDL_Event padButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 1)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// value covers the Sint16 range; a trigger rests at 0 and reaches 32767 when fully pulled.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 1)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = e.type;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// An SdlInput with the state it writes to, without a window. Requests pile up over several feeds,
// and a test that needs a clean start makes a new one.
struct Desk {
    Input::State state;
    SdlInput input;
    SdlInput::Requests requests;
    Vec2 pixelsPerPoint{1, 1};
    Desk()
    {
        // The size has to be set before the first event: the arrows' positions are fractions of
        // it, and the mouse's y is flipped against its height.
        state.screenWidth = W;
        state.screenHeight = H;
    }
    // handle takes in the event and apply carries the devices' result into the state; without the
    // second call a press would not show in held or position.
    void feed(const SDL_Event& e)
    {
        input.handle(e, state, pixelsPerPoint, requests);
        input.apply(state);
    }
};

} // namespace

TEST(DevicePointer, StandInsForTouch)
{
    struct Case {
        const char* what;
        Devices devices;
        Pointer expected;
    };
    Devices mouse;
    mouse.mouseLeft = true;
    mouse.mouse = {30, 40};
    Devices right = mouse;
    right.mouseLeft = false;
    right.mouseRight = true;
    Devices shifted = mouse;
    shifted.shift = true;
    Devices leftKey;
    leftKey.left = true;
    Devices rightKey;
    rightKey.right = true;
    Devices bothKeys;
    bothKeys.left = bothKeys.right = true;
    Devices upKey;
    upKey.up = true;
    Devices shiftOnly;
    shiftOnly.shift = true;
    Devices leftPad;
    leftPad.pads[3].leftShoulder = true;
    Devices rightTrigger;
    rightTrigger.pads[3].rightTrigger = true;
    Devices south;
    south.pads[3].south = true;
    Devices twoPads; // one player on each pad: both halves
    twoPads.pads[3].leftTrigger = true;
    twoPads.pads[4].rightShoulder = true;
    Devices padAndKey;
    padAndKey.pads[3].rightShoulder = true;
    padAndKey.left = true;
    Devices idlePad;
    // An entry for a connected pad with nothing pressed, which must give the same pointer as no
    // pad.
    idlePad.pads[3] = {};
    Devices touches;
    // The first finger gives the position, (5, 6), and the number of fingers gives the count, 2;
    // unlike two arrows, the positions are not averaged.
    touches.fingers = {{7, {5, 6}}, {9, {150, 60}}};
    touches.mouseLeft = true; // a touch wins over the mouse
    // Expected values read held, position, fingers. Shift raises the count to 2 even with nothing
    // held, so that row expects no touch but two fingers.
    const Case cases[] = {
        {"nothing", {}, {false, {}, 1}},
        {"left button", mouse, {true, {30, 40}, 1}},
        {"right button", right, {true, {30, 40}, 2}},
        {"left button with shift", shifted, {true, {30, 40}, 2}},
        {"left arrow", leftKey, {true, {50, 50}, 1}},
        {"right arrow", rightKey, {true, {150, 50}, 1}},
        {"both arrows", bothKeys, {true, {100, 50}, 2}},
        {"up arrow", upKey, {true, {100, 50}, 2}},
        {"shift alone holds nothing", shiftOnly, {false, {}, 2}},
        {"two fingers", touches, {true, {5, 6}, 2}},
        {"left shoulder", leftPad, {true, {50, 50}, 1}},
        {"right trigger", rightTrigger, {true, {150, 50}, 1}},
        {"south button", south, {true, {100, 50}, 2}},
        {"two pads, a half each", twoPads, {true, {100, 50}, 2}},
        {"pad and arrow key together", padAndKey, {true, {100, 50}, 2}},
        {"a pad at rest", idlePad, {false, {}, 1}},
    };
    for (const Case& c : cases) {
        const Pointer p = pointerOf(c.devices, W, H);
        EXPECT_EQ(p.held, c.expected.held) << c.what;
        EXPECT_EQ(p.position, c.expected.position) << c.what;
        EXPECT_EQ(p.fingers, c.expected.fingers) << c.what;
    }
}

TEST(SdlInput, MouseIsThePrimaryPointerInPixelsFromTheBottom)
{
    Desk d;
    d.pixelsPerPoint = {2, 2}; // a high-DPI window of 100 x 50 points
    d.feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 5));
    EXPECT_TRUE(d.state.held);
    EXPECT_TRUE(d.state.down);
    // Point (10, 5) is pixel (20, 10) from the top at two pixels a point, and 100 - 10 = 90 from
    // the bottom.
    EXPECT_EQ(d.state.position, (Vec2{20, 90}));
    d.state.beginFrame();
    d.feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 5));
    EXPECT_FALSE(d.state.held);
    EXPECT_TRUE(d.state.up);
}

TEST(SdlInput, IdleDevicesLeaveAScriptedTouchAlone)
{
    Desk d;
    d.state.press({70, 80}); // from an input script
    // Applied with no event before it: devices that hold nothing and held nothing must not release
    // a touch they did not start.
    d.input.apply(d.state);
    EXPECT_TRUE(d.state.held);
    EXPECT_EQ(d.state.position, (Vec2{70, 80}));
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_UP));
    d.feed(keyEvent(SDL_KEYUP, SDLK_UP)); // the devices let go: so does the pointer
    EXPECT_FALSE(d.state.held);
}

TEST(SdlInput, ArrowKeysHoldATouchOnTheirHalf)
{
    Desk d;
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_TRUE(d.state.held);
    EXPECT_EQ(d.state.position, (Vec2{50, 50}));
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_EQ(d.state.fingers, 2);
    d.feed(keyEvent(SDL_KEYUP, SDLK_LEFT));
    // Letting go of one arrow moves the touch to the other's half and does not end it.
    EXPECT_EQ(d.state.position, (Vec2{150, 50}));
    EXPECT_EQ(d.state.fingers, 1);
    d.feed(keyEvent(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(d.state.held);
}

TEST(SdlInput, EscapeAndBackspaceAreTheBackKeyOnRelease)
{
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        Desk d;
        d.feed(keyEvent(SDL_KEYDOWN, key));
        EXPECT_FALSE(d.state.back);
        d.feed(keyEvent(SDL_KEYUP, key));
        EXPECT_TRUE(d.state.back);
    }
}

TEST(SdlInput, DesktopRequests)
{
    Desk d;
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(d.requests.screenshot);
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(d.requests.toggleFullscreen);
    d.feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(d.requests.paused, true);
    d.feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(d.requests.paused, false);
    // hidden and shown again before the poll (a page's frames stop while it is hidden)
    EXPECT_FALSE(d.requests.hidden);
    d.feed(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    d.feed(windowEvent(SDL_WINDOWEVENT_SHOWN));
    // The flag outlasts the SHOWN event; if showing cleared it, a hide and show between two polls
    // would go unnoticed.
    EXPECT_TRUE(d.requests.hidden);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    d.feed(quit);
    EXPECT_TRUE(d.state.quitRequested);
}

TEST(SdlInput, DeviceLanguageFallsBackToSdlLocales)
{
    // The environment belongs to the whole process, so the values are copied before unsetenv,
    // which may invalidate getenv's pointers, and put back at the end.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(v)) saved.emplace_back(v, value);
        unsetenv(v);
    }
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_DE,fr_FR");
    EXPECT_EQ(deviceLanguage(""), "de");
    // A language passed in wins over the SDL hint, which still names German here.
    EXPECT_EQ(deviceLanguage("pt_BR"), "pt");
    setenv("LANG", "es_ES.UTF-8", 1);
    // LANG also comes before the hint; the territory and encoding are cut off, leaving "es".
    EXPECT_EQ(deviceLanguage(""), "es");
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "");
    unsetenv("LANG");
    EXPECT_EQ(deviceLanguage(""), "en");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

TEST(SdlInput, PadShouldersTriggersAndButtonsAreTheTouchesOfTheArrows)
{
    Desk d;
    d.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    EXPECT_TRUE(d.state.held && d.state.down);
    EXPECT_EQ(d.state.position, (Vec2{50, 50}));
    // Pad 1 still holds its left shoulder, so the right trigger of pad 2 makes the pair: the
    // midpoint (100, 50) and two fingers.
    d.feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, 2)); // a second pad
    EXPECT_EQ(d.state.position, (Vec2{100, 50}));
    EXPECT_EQ(d.state.fingers, 2);
    d.feed(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    EXPECT_EQ(d.state.position, (Vec2{150, 50}));
    EXPECT_EQ(d.state.fingers, 1);
    d.feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000, 2)); // eased off below the threshold
    EXPECT_FALSE(d.state.held);
    d.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(d.state.held);
    EXPECT_EQ(d.state.fingers, 2);
    d.feed(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(d.state.held);
    for (SDL_GameControllerButton back : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        // Clears the back flag left by the previous button, or the check after the press would
        // fail on the second round.
        d.state.beginFrame();
        d.feed(padButton(SDL_CONTROLLERBUTTONDOWN, back));
        EXPECT_FALSE(d.state.back);
        d.feed(padButton(SDL_CONTROLLERBUTTONUP, back));
        EXPECT_TRUE(d.state.back);
        EXPECT_FALSE(d.state.held);
    }
}

// A pad made by SDL itself, plugged in and out while the game runs.
TEST(SdlInput, PadsArePluggedInAndOutWhileRunning)
{
    Input::State state;
    state.screenWidth = W;
    state.screenHeight = H;
    {
        // Scoped so that it is destroyed before the last check, which expects the controller
        // subsystem to be shut down with it.
        SdlInput input;
        // Must come before the virtual pad is attached, as SDL needs its joystick subsystem
        // running for that.
        ASSERT_TRUE(input.watchPads());
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Sized by the controller enums, so the controller's button and axis constants serve as
        // raw indices in the calls below.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        ASSERT_TRUE(stick) << SDL_GetError();
        input.poll(state, {1, 1});
        EXPECT_EQ(input.padsOpen(), 1);

        // A virtual button changes what SDL reports at its next joystick update, so each change is
        // followed by a poll before the state is checked.
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
        input.poll(state, {1, 1});
        EXPECT_TRUE(state.held);
        EXPECT_EQ(state.position, (Vec2{150, 50}));
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        input.poll(state, {1, 1});
        // The right shoulder is still down, so the left trigger adds the second finger.
        EXPECT_EQ(state.fingers, 2);

        // Pulled out mid-press: the touch it held ends.
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
        input.poll(state, {1, 1});
        EXPECT_EQ(input.padsOpen(), 0);
        EXPECT_FALSE(state.held);
        EXPECT_TRUE(state.up);
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
}

TEST(SdlInput, WhileAFocusIsWantedTheKeysAndThePadStepItInsteadOfHoldingTouches)
{
    struct Case {
        const char* what;
        SDL_Event down, up;
        FocusStep step;
    };
    const Case cases[] = {
        {"up arrow", keyEvent(SDL_KEYDOWN, SDLK_UP), keyEvent(SDL_KEYUP, SDLK_UP), FocusStep::Up},
        {"left arrow", keyEvent(SDL_KEYDOWN, SDLK_LEFT), keyEvent(SDL_KEYUP, SDLK_LEFT), FocusStep::Left},
        {"tab", keyEvent(SDL_KEYDOWN, SDLK_TAB), keyEvent(SDL_KEYUP, SDLK_TAB), FocusStep::Next},
        {"shift tab", keyEvent(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), keyEvent(SDL_KEYUP, SDLK_TAB), FocusStep::Previous},
        {"enter", keyEvent(SDL_KEYDOWN, SDLK_RETURN), keyEvent(SDL_KEYUP, SDLK_RETURN), FocusStep::Press},
        {"space", keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYUP, SDLK_SPACE), FocusStep::Press},
        {"d-pad down", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), FocusStep::Down},
        {"pad A", padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), FocusStep::Press},
    };
    for (const Case& c : cases) {
        Desk d;
        d.state.focusWanted = true;
        d.feed(c.down);
        // Stops the test when there is no step, since the next line reads the first element.
        ASSERT_EQ(d.state.focusSteps.size(), 1u) << c.what;
        EXPECT_EQ(d.state.focusSteps[0], c.step) << c.what;
        EXPECT_FALSE(d.state.held) << c.what;
        // The up arrow and pad A would hold two fingers if no focus were wanted; here the count
        // has to stay at 1.
        EXPECT_EQ(d.state.fingers, 1) << c.what;
        d.feed(c.up);
        EXPECT_FALSE(d.state.held || d.state.back) << c.what;
        // Steps last one frame: the release adds none, and the new frame empties the list.
        d.state.beginFrame();
        EXPECT_TRUE(d.state.focusSteps.empty()) << c.what;
    }
    // Not wanted: the same keys fly the ship.
    Desk d;
    d.feed(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_TRUE(d.state.held);
    EXPECT_TRUE(d.state.focusSteps.empty());
    // B is the back key either way.
    d.state.focusWanted = true;
    d.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
    d.feed(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(d.state.back);
}
