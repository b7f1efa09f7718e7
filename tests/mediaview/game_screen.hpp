#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "host/core/component.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"

// What the game under an overlay sees of the device.
class GameTouches : public host::Component {
public:
    int downs = 0;
    int backs = 0;
    void update() override
    {
        downs += host::Input::pointerDown();
        backs += host::Input::backReleased();
    }
};

// A headless portrait screen showing a game: a green full-screen button that counts its
// clicks, under whatever a test installs on top. Touches are given in pixels from the
// lower-left corner.
class GameScreen : public ::testing::Test {
public:
    static constexpr int width = 180, height = 320;
    static constexpr host::Color gameColour{0, 1, 0, 1};

protected:
    GameScreen();

    host::Texture frame();
    void frames(int count);
    void press(host::Vec2 at);
    void release();
    void tap(host::Vec2 at);
    void back();
    // Saves `picture` as a PNG under the build's "test-mediaview" folder.
    void save(const host::Texture& picture, const char* name) const;

    static host::Vec2 middle() { return {width / 2.0f, height / 2.0f}; }

    host::LogCapture log;
    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(width, height);
    GameTouches* game = nullptr;
    int clicks = 0;

private:
    std::function<void(host::Input::State&)> pending_;
};

// Colours of the screen, byte by byte, with some slack for video coding and blending.
bool near(host::Rgba8 got, host::Color want, int slack = 20);
// How many pixels of `area` are near `want`.
int countNear(const host::Texture& picture, host::Rect area, host::Color want, int slack = 20);
