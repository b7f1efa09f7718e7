// The real level 2 drawn by the software renderer two ways in the same frames: scaling every
// picture itself, and from pictures pre-scaled to their size on screen (the game's way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/interface.hpp"
#include "level/level_controller.hpp"
#include "scenes/scenes.hpp"

namespace {

// Semi-transparent layers (clouds, fluid, glow) blend a few levels apart through the two
// paths, and a few of them stack.
constexpr int layeredRounding = 8;

struct Difference {
    int most = 0;
    long pixels = 0;
};

Difference compare(const host::Texture& a, const host::Texture& b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const host::Rgba8 p = a.at(x, y), q = b.at(x, y);
            int most = 0;
            for (int c : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}) most = std::max(most, std::abs(c));
            d.most = std::max(d.most, most);
            d.pixels += most > 0;
        }
    return d;
}

TEST(LevelPicture, PrescaledPicturesDrawTheLevelAsTheRendererScalingThemItself)
{
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    host::usePrefs(host::Preferences::inMemory());
    host::prefs().setInt(data::keys::currentLevel, 2);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    host::Input::state() = {};
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    auto plain = host::Display::headless(), game = host::Display::headless();
    plain->install(runtime);
    host::showInterface(*plain, runtime);
    host::showInterface(*game, runtime);
    plain->target().painter().setSoftwarePaths(false);
    game->target().painter().setSoftwarePaths(true);
    // Only the frames compared are drawn, by both in the same frame.
    bool drawing = false;
    runtime.hooks().render = [&] {
        if (!drawing) return;
        plain->render(runtime.world());
        game->render(runtime.world());
    };
    scenes::registerScenes(runtime.scenes());
    runtime.scenes().load("Skyvale2.0");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    };
    frames(130); // waiting, then playing
    EXPECT_EQ(LevelController::gameState, GameState::Playing);
    const auto& s = host::Input::state();
    for (float side : {0.8f, 0.2f, 0.8f}) {
        host::Input::state().press({side * static_cast<float>(s.screenWidth), s.screenHeight / 2.0f});
        frames(19); // thrust: the fluid and the layers move
        drawing = true;
        frames(1);
        drawing = false;
        const Difference d = compare(plain->target().capture(), game->target().capture());
        EXPECT_LE(d.most, layeredRounding);
        EXPECT_LT(d.pixels, s.screenWidth * s.screenHeight / 4) << "only blended pixels differ";
    }
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-level";
    EXPECT_TRUE(plain->saveScreenshot(dir / "level2-plain.png"));
    EXPECT_TRUE(game->saveScreenshot(dir / "level2-prescaled.png"));
    host::Input::state().release();
}

} // namespace
