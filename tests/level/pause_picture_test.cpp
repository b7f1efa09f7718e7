#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/scene_names.hpp"
#include "host/core/log.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "level/pause_overlay.hpp"
#include "level_fixture.hpp"
#include "population/character.hpp"
#include "scenes/level_scene.hpp"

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
    Character::humanAloneInLevelCount = 1;
    scene.seconds(2.5);
    const host::Texture playing = picture("pause_0_playing.png");
    scene.controller().pauseButton(); // the display has the input hook: the button, as a press would
    scene.seconds(0.25);
    const host::Texture sliding = picture("pause_1_sliding.png");
    scene.seconds(0.5);
    const host::Texture shown = picture("pause_2_shown.png");
    LevelController& e = scene.controller();
    e.replayButton();
    scene.seconds(0.6);
    const host::Texture confirming = picture("pause_3_confirm_replay.png");
    Character::humanAloneInLevelCount = 0;

    // Mid-slide the panel covers the top of the screen only; once shown it darkens the middle.
    EXPECT_LT(brightness(sliding, 0.05f, 0.3f), brightness(playing, 0.05f, 0.3f) - 20);
    EXPECT_NEAR(brightness(sliding, 0.75f, 0.95f), brightness(playing, 0.75f, 0.95f), 25);
    EXPECT_LT(brightness(shown, 0.4f, 0.6f), brightness(playing, 0.4f, 0.6f) - 40);
    // The confirmation shows the companion where the sound and music switches were.
    EXPECT_TRUE(e.hud->ruzuImage->enabled());
    EXPECT_FLOAT_EQ(e.hud->canvasGrFadeBKGquit2Ruzu->alpha, 1);
    EXPECT_GT(std::abs(brightness(confirming, 0.7f, 0.75f) - brightness(shown, 0.7f, 0.75f)), 2);
}

// The largest difference of one channel between two pictures, over the screen's middle
// columns (where the tutorial's line runs) and a band of rows (fractions from the top).
int middleDifference(const host::Texture& a, const host::Texture& b, float fromTop, float toTop)
{
    int largest = 0;
    for (int y = static_cast<int>((1 - toTop) * a.height()); y < static_cast<int>((1 - fromTop) * a.height()); ++y)
        for (int x = a.width() / 2 - 6; x <= a.width() / 2 + 6; ++x) {
            const host::Rgba8 p = a.at(x, y), q = b.at(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

// The first level's tutorial, shown over the world in play, passes under the pause panel, the
// two confirmations and the loading notice: the same frame drawn with and without it differs
// only where nothing of the pause covers it.
TEST(PausePicture, TheFirstLevelsTutorialDrawsUnderThePausePanelsAndTheLoadingNotice)
{
    host::LogCapture log;
    // Only the level is registered, so that the loading notice stays up.
    LevelScene scene({".........", "....S....", "ggggggggg"}, 0, 1, [](host::Scenes& s) { s.add(common::LEVEL_SCENE, scenes::buildLevelScene); });
    auto display = host::Display::headless(WIDTH, HEIGHT);
    display->install(scene.runtime);
    host::showInterface(*display, scene.runtime);
    const auto out = std::filesystem::path(SKYVALE_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(out);
    LevelController& e = scene.controller();
    // The frame as drawn, then drawn again without the tutorial's canvas (its steps untouched).
    auto withAndWithout = [&](const char* name) {
        display->render(scene.runtime.world());
        host::Texture with = display->target().capture();
        EXPECT_TRUE(host::savePng(with, out / name));
        auto* canvas = e.tTuto->getComponent<host::Canvas>();
        canvas->setEnabled(false);
        display->render(scene.runtime.world());
        host::Texture without = display->target().capture();
        canvas->setEnabled(true);
        return std::pair{std::move(with), std::move(without)};
    };

    scene.frames(1);
    Character::humanAloneInLevelCount = 1;
    scene.seconds(2.5);
    ASSERT_TRUE(e.tTuto->activeInHierarchy());
    const auto [playing, playingBare] = withAndWithout("tutorial_0_playing.png");
    // In play the line shows: its dashes are white and black.
    const int line = middleDifference(playing, playingBare, 0.3f, 0.7f);
    EXPECT_GT(line, 100);

    e.pauseButton();
    scene.seconds(0.8);
    ASSERT_EQ(LevelController::gameState, GameState::Pausing);
    const auto [paused, pausedBare] = withAndWithout("tutorial_1_paused.png");
    // The panels are all but opaque: a faint trace at most.
    EXPECT_LE(middleDifference(paused, pausedBare, 0.3f, 0.7f), line / 10) << "under the pause panel";
    e.replayButton();
    scene.seconds(0.6);
    const auto [replay, replayBare] = withAndWithout("tutorial_2_confirm_replay.png");
    EXPECT_LE(middleDifference(replay, replayBare, 0.3f, 0.7f), line / 10) << "under the replay confirmation";
    e.replayCancelledButton();
    e.mainMenuButton();
    scene.seconds(0.6);
    const auto [menu, menuBare] = withAndWithout("tutorial_3_confirm_menu.png");
    EXPECT_LE(middleDifference(menu, menuBare, 0.3f, 0.7f), line / 10) << "under the main-menu confirmation";
    e.mainMenuConfirmedButton();
    // The companion's hit, the confirmation's fade, then the notice's own until nearly full (with
    // no menu to load, the level takes it down again right after).
    scene.seconds(0.8 + 1 + 0.95);
    ASSERT_TRUE(e.grPleaseWaitLoading->gameObject().activeInHierarchy());
    const auto [loading, loadingBare] = withAndWithout("tutorial_4_loading.png");
    // The notice dims the whole level, the line with it, to under a quarter.
    EXPECT_LT(middleDifference(loading, loadingBare, 0.05f, 0.95f), line / 4) << "under the loading notice";
    Character::humanAloneInLevelCount = 0;
}

} // namespace
