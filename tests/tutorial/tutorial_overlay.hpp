/*
 * Builds the tutorial overlay in a bare runtime and drives it with simulated touches. A test sets
 * a touch, which stays held across frames, then steps time with frames() or untilBlip(). Those two
 * alone advance the clock and the blip count, so a direct call to rt.frame would leave both
 * behind.
 */
#pragma once
#include <gtest/gtest.h>

#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/store/resources.hpp"
#include "host/ui/image.hpp"
#include "level/tutorial.hpp"
#include "scenes/tutorial_overlay.hpp"

// The authored tutorial overlay, active on a 1080 x 1920 screen, driven by touches set
// frame by frame. Blips are counted (and silenced) as they start.
class TutorialOverlay : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1080, HEIGHT = 1920;
    host::LogCapture log;
    host::Runtime rt;
    host::GameObject* overlay = nullptr;
    Tutorial* t = nullptr;
    int blips = 0;
    double lastBlip = -1; // game time of the last blip
    double now = 0;

    TutorialOverlay()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        // The assignment clears the whole shared state, so it has to come before the screen size
        // is written.
        host::Input::state() = {};
        host::Input::state().screenWidth = WIDTH;
        host::Input::state().screenHeight = HEIGHT;
        overlay = &scenes::buildTutorialOverlay(rt.world());
        t = overlay->getComponent<Tutorial>();
        overlay->setActive(true);
    }
    ~TutorialOverlay() override { host::Input::state() = {}; }

    void frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i) {
            rt.frame(seconds);
            now += seconds;
            // Stopping the source at once makes a blip count on one frame only and lets the next
            // one show as new. The recorded time is the end of the frame in which it started.
            if (t->audioBlip->isPlaying()) {
                ++blips;
                lastBlip = now;
                t->audioBlip->stop();
            }
        }
    }
    // Runs frames until the next blip (at most `limit` seconds); its time.
    double untilBlip(double seconds, double limit = 5)
    {
        const int before = blips;
        for (double end = now + limit; blips == before && now < end;) frames(1, seconds);
        // A timeout gives -1, so callers test for a result above 0.
        return blips > before ? lastBlip : -1;
    }

    static void touch(float x, int fingers = 1)
    {
        host::Input::state().fingers = fingers;
        host::Input::state().press({x, HEIGHT / 2.0f});
    }
    static void right() { touch(WIDTH * 0.75f); }
    static void left() { touch(WIDTH * 0.25f); }
    static void twoFingers() { touch(WIDTH * 0.25f, 2); }
    static void letGo() { host::Input::state().release(); }

    static bool shows(const host::Image* image, const host::Sprite& s)
    {
        // Two frames can lie on one sheet, so the texture alone would not tell them apart.
        return image->sprite.texture == s.texture && image->sprite.rect == s.rect;
    }
};
