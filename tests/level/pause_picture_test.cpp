#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <memory>

#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "level/HUD.hpp"
#include "level_fixture.hpp"
#include "population/Human2.hpp"

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

// Mean brightness of a band of rows (fractions of the height from the top).
float brightness(const host::Texture& t, float fromTop, float toTop)
{
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>((1 - toTop) * t.height()); y < static_cast<int>((1 - fromTop) * t.height()); ++y)
        for (int x = 0; x < t.width(); ++x, ++n) {
            const host::Rgba8 p = t.at(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    return static_cast<float>(sum / n);
}

TEST(PausePicture, TheOverlaySlidesInThenAConfirmationShowsTheCompanion)
{
    LevelScene scene({".........", "....S....", "ggggggggg"}, 2);
    auto display = host::Display::headless(WIDTH, HEIGHT);
    display->install(scene.runtime);
    host::showInterface(*display, scene.runtime);
    const auto out = std::filesystem::path(SKYVALE_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(out);
    auto picture = [&](const char* name) {
        host::Texture shot = display->target().capture();
        EXPECT_TRUE(host::savePng(shot, out / name));
        return shot;
    };

    scene.frames(1);
    Human2::_nbHuman2AloneInLevel = 1;
    scene.seconds(2.5);
    const host::Texture playing = picture("pause_0_playing.png");
    scene.controller().btPause(); // the display has the input hook: the button, as a press would
    scene.seconds(0.25);
    const host::Texture sliding = picture("pause_1_sliding.png");
    scene.seconds(0.5);
    const host::Texture shown = picture("pause_2_shown.png");
    engine& e = scene.controller();
    e.btReplay();
    scene.seconds(0.6);
    const host::Texture confirming = picture("pause_3_confirm_replay.png");
    Human2::_nbHuman2AloneInLevel = 0;

    // Mid-slide the panel covers the top of the screen only; once shown it darkens the middle.
    EXPECT_LT(brightness(sliding, 0.05f, 0.3f), brightness(playing, 0.05f, 0.3f) - 20);
    EXPECT_NEAR(brightness(sliding, 0.75f, 0.95f), brightness(playing, 0.75f, 0.95f), 25);
    EXPECT_LT(brightness(shown, 0.4f, 0.6f), brightness(playing, 0.4f, 0.6f) - 40);
    // The confirmation shows the companion where the sound and music switches were.
    EXPECT_TRUE(e.hud->imgRuzu->enabled());
    EXPECT_FLOAT_EQ(e.hud->canvasGrFadeBKGquit2Ruzu->alpha, 1);
    EXPECT_GT(std::abs(brightness(confirming, 0.7f, 0.75f) - brightness(shown, 0.7f, 0.75f)), 2);
}

} // namespace
