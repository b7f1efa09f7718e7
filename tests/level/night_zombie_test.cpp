// Zombies stand out from the sky behind them at night as well as by day: measured on drawn
// frames, each zombie's pixels against the same pixels drawn without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/render/camera.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/interface.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr int DAY_LEVEL = 3;                 // Barn Dance: zombies on meadow ledges
constexpr int NIGHT_LEVELS[] = {19, 28};     // moonlight over the forest, the aurora
// At 1/60 s a frame this is 2.5 seconds of game time, run before anything is measured.
constexpr int TO_PLAYING = 150;
constexpr float AS_BY_DAY = 0.9f;            // a night zombie's contrast, as a share of a day one's

// Relative luminance, from 0 for black to 1 for white: each sRGB channel is made linear, then
// weighted by how bright the eye sees it. Alpha plays no part.
float luminance(host::Rgba8 p)
{
    const auto linear = [](std::uint8_t c) {
        const float v = static_cast<float>(c) / 255;
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(p.r) + 0.7152f * linear(p.g) + 0.0722f * linear(p.b);
}

// The median, over the zombies on screen, of the contrast between a zombie's own pixels and
// the sky drawn where it stands.
float zombieContrast(int level)
{
    // Roots, preferences and input are shared by the whole process, so each call sets them afresh
    // and no level inherits the state of the one measured before it.
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    host::usePrefs(host::Preferences::inMemory());
    host::prefs().setInt(data::keys::currentLevel, level);
    host::prefs().setInt(data::keys::currentPERSO, 1);
    host::Input::state() = {};
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    auto display = host::Display::headless();
    display->install(runtime);
    host::showInterface(*display, runtime);
    // With no render hook the warm-up frames draw nothing; the pictures come from the explicit
    // render calls below.
    runtime.hooks().render = nullptr;
    scenes::registerScenes(runtime.scenes());
    runtime.scenes().load("Skyvale2.0");
    for (int i = 0; i < TO_PLAYING; ++i) runtime.frame(1.0 / 60);
    const host::Camera* cam = host::Camera::main();
    std::vector<float> contrasts;
    for (const auto& o : runtime.world().objects()) {
        auto* c = o->getComponent<Character>();
        auto* sprite = o->getComponent<host::SpriteRenderer>();
        if (!c || !c->isZ || !sprite || !sprite->enabled() || !o->activeInHierarchy()) continue;
        display->render(runtime.world());
        const host::Texture with = display->target().capture();
        // Only this sprite is switched between the two pictures and no frame runs, so the world
        // stands still and the pixels that change are this zombie's. It goes back on before the
        // next one is measured.
        sprite->setEnabled(false);
        display->render(runtime.world());
        const host::Texture without = display->target().capture();
        sprite->setEnabled(true);
        const auto b = sprite->bounds();
        if (!b) continue;
        const host::Vec2 lo = cam->worldToScreenPoint({b->x, b->y, 0}), hi = cam->worldToScreenPoint({b->xMax(), b->yMax(), 0});
        double own = 0, behind = 0;
        int n = 0;
        // The box is cut to the picture, so a zombie off screen leaves n at 0 and is dropped below
        // instead of dividing by zero.
        for (int y = std::max(0, int(lo.y)); y < std::min(with.height(), int(hi.y) + 1); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(with.width(), int(hi.x) + 1); ++x) {
                const host::Rgba8 p = with.at(x, y), q = without.at(x, y);
                // Pixels the zombie leaves unchanged, such as transparent corners, would pull the
                // two averages together.
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                own += luminance(p);
                behind += luminance(q);
                ++n;
            }
        if (n == 0) continue;
        const double a = own / n, s = behind / n;
        // The contrast ratio of the two mean luminances, at least 1 whichever is brighter: 0.5
        // against 0.05 gives 0.55 / 0.10 = 5.5.
        contrasts.push_back(static_cast<float>((std::max(a, s) + 0.05) / (std::min(a, s) + 0.05)));
    }
    EXPECT_FALSE(contrasts.empty()) << "no zombie on the first screen of level " << level;
    if (contrasts.empty()) return 0;
    // Only the middle element needs its sorted place; with four values that is index 2, the third
    // smallest.
    std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2), contrasts.end());
    // These counts are static and outlive the runtime, so they are cleared for the next level.
    Character::humanAloneInLevelCount = Character::animalAloneInLevelCount = 0;
    return contrasts[contrasts.size() / 2];
}

TEST(NightZombies, StandOutFromTheNightSkyAsWellAsFromTheDaySky)
{
    const float day = zombieContrast(DAY_LEVEL);
    std::cout << "zombie contrast by day " << day;
    for (int level : NIGHT_LEVELS) {
        const float night = zombieContrast(level);
        std::cout << ", level " << level << " at night " << night;
        // With a day contrast of 4, a night level passes from 3.6 up.
        EXPECT_GE(night, AS_BY_DAY * day) << "level " << level;
    }
    std::cout << "\n";
}

} // namespace
