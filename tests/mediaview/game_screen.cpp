/*
 * Builds the small game that the overlay tests cover, and drives it frame by frame with made-up
 * input. Each touch helper stores one change to the input state in pending_ and runs a frame, in
 * which the polling hook applies it. Time moves by a sixtieth of a second per frame.
 */
#include "game_screen.hpp"

#include <cstdlib>

#include "host/core/object.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/events.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"

namespace {
constexpr double kFrameTime = 1.0 / 60;
}

GameScreen::GameScreen()
{
    display->install(rt);
    host::showInterface(*display, rt);
    auto poll = rt.hooks().pollInput;
    // The earlier hook runs first, then the stored change is applied on top of its result.
    // Clearing it afterwards makes a press happen once and not again in the next frame.
    rt.hooks().pollInput = [this, poll] {
        poll();
        if (pending_) pending_(host::Input::state());
        pending_ = nullptr;
    };
    host::GameObject& canvas = rt.world().create("Canvas");
    canvas.addComponent<host::Canvas>();
    host::GameObject& field = rt.world().create("Game", &canvas);
    auto& rect = host::rectOf(field);
    // Anchors at opposite corners and no extra size stretch the button over the whole canvas.
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setSizeDelta({0, 0});
    field.addComponent<host::Image>().color = gameColour;
    field.addComponent<host::Button>().onClick = [this] { ++clicks; };
    rt.world().create("EventSystem").addComponent<host::EventSystem>();
    game = &rt.world().create("Listener").addComponent<GameTouches>();
}

host::Texture GameScreen::frame()
{
    // Taking a picture costs a frame of game time, which tests that count frames must include.
    rt.frame(kFrameTime);
    return display->target().capture();
}

void GameScreen::frames(int count)
{
    for (int i = 0; i < count; ++i) rt.frame(kFrameTime);
}

void GameScreen::press(host::Vec2 at)
{
    pending_ = [at](host::Input::State& s) { s.press(at); };
    rt.frame(kFrameTime);
}

void GameScreen::release()
{
    pending_ = [](host::Input::State& s) { s.release(); };
    rt.frame(kFrameTime);
}

void GameScreen::tap(host::Vec2 at)
{
    press(at);
    release();
}

void GameScreen::back()
{
    pending_ = [](host::Input::State& s) { s.pressBack(); };
    rt.frame(kFrameTime);
}

void GameScreen::save(const host::Texture& picture, const char* name) const
{
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-mediaview";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(host::savePng(picture, dir / name));
}

bool near(host::Rgba8 got, host::Color want, int slack)
{
    const host::Rgba8 w = host::toRgba8(want);
    // Alpha is not compared.
    return std::abs(got.r - w.r) <= slack && std::abs(got.g - w.g) <= slack && std::abs(got.b - w.b) <= slack;
}

int countNear(const host::Texture& picture, host::Rect area, host::Color want, int slack)
{
    int n = 0;
    // The upper edges are left out: {0, 0, 180, 320} visits 180 * 320 = 57600 pixels.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) n += near(picture.at(x, y), want, slack);
    return n;
}
