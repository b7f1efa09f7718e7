// The level's timer, counts and pause button hide nothing the player must see: on every
// level's first screen (the ship at its start) and its last (the camera at the top of the
// level), a platform, person or coin under one of them shows through it. The pilot's caption
// leaves the bottom of the screen a few seconds into the flight.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/group.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/ui/world_text.hpp"
#include "level/follow_camera.hpp"
#include "level/level_controller.hpp"
#include "population/character.hpp"
#include "population/coin.hpp"
#include "population/rock.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr int LEVELS = 30;
constexpr int TO_PLAYING = 130;     // frames: the fade, "Ready!", then the flight
constexpr double CAPTION_GONE = 7;  // seconds into the level
constexpr int TO_CLEAR = 20;        // frames a piece takes to turn see-through
constexpr float SEE_THROUGH = 0.3f; // the most alpha that leaves what is under it seen

struct Covered {
    std::string name;
    host::Rect box; // screen pixels
    float alpha = 1;
};

class HudPlace {
public:
    explicit HudPlace(int level)
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        host::Input::state() = {};
        display->install(runtime);
        host::showInterface(*display, runtime);
        scenes::registerScenes(runtime.scenes());
        runtime.scenes().load("Skyvale2.0");
    }
    ~HudPlace() { Character::humanAloneInLevelCount = Character::animalAloneInLevelCount = 0; }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }
    host::World& world() { return runtime.world(); }
    host::Camera& camera() { return *world().findComponent<host::Camera>(); }

    // The camera held at the top of the level.
    void toTheTop()
    {
        auto* follow = world().findComponent<FollowCamera>();
        follow->target = nullptr;
        host::Vec3 at = follow->transform().position();
        follow->transform().setPosition({at.x, follow->maxCamY, at.z});
        frames(1);
    }

    // What the interface puts over the playfield: the timer, each count shown, the pause button.
    std::vector<Covered> hud()
    {
        std::vector<Covered> out;
        if (const auto* timer = world().findComponent<host::WorldText>())
            if (auto b = timer->bounds()) out.push_back({"timer", onScreen(*b), timer->color.a});
        for (const char* name : {"countWaiting", "countOnBoard", "countAnimals", "countScrews", "countZombies", "btPause"})
            if (host::GameObject* o = world().find(name); o && o->activeInHierarchy())
                out.push_back({name, onScreen(host::rectOf(*o)), o->getComponent<host::CanvasGroup>()->alpha});
        return out;
    }

    // What the player must see: the walking strips, the people and the coins in the level.
    std::vector<Covered> playfield()
    {
        std::vector<Covered> out;
        for (const auto& o : world().objects()) {
            if (!o->activeInHierarchy()) continue;
            const auto* rock = o->getComponent<Rock>();
            const auto* who = o->getComponent<Character>();
            const auto* coin = o->getComponent<Coin>();
            const bool seen = (rock && rock->isPlatform) || (who && !who->isEjecting) || (coin && !coin->catchAlready);
            const auto* sprite = o->getComponent<host::SpriteRenderer>();
            if (!seen || !sprite) continue;
            if (auto b = sprite->bounds()) out.push_back({o->name(), onScreen(*b)});
        }
        return out;
    }

    int seenThrough = 0; // pieces over something, turned see-through
    std::vector<std::string> faults(const std::string& screen)
    {
        std::vector<std::string> out;
        for (const Covered& h : hud())
            for (const Covered& p : playfield())
                if (h.box.overlaps(p.box) && h.alpha <= SEE_THROUGH) ++seenThrough;
                else if (h.box.overlaps(p.box)) {
                    std::ostringstream s;
                    s << screen << ": " << h.name << " hides " << p.name << " at " << p.box.x << "," << p.box.y;
                    out.push_back(s.str());
                }
        return out;
    }

private:
    host::Rect onScreen(const host::Rect& world)
    {
        const host::Vec2 a = camera().worldToScreenPoint({world.x, world.y, 0});
        const host::Vec2 b = camera().worldToScreenPoint({world.xMax(), world.yMax(), 0});
        return host::Rect::around(a, b);
    }
    static host::Rect onScreen(const host::RectTransform& r)
    {
        const host::Rect local = r.rect();
        const host::Vec2 a = r.transform().transformPoint({local.x, local.y, 0}).xy();
        const host::Vec2 b = r.transform().transformPoint({local.xMax(), local.yMax(), 0}).xy();
        return host::Rect::around(a, b);
    }

    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    std::unique_ptr<host::Display> display = host::Display::headless();
};

TEST(HudPlace, TimerCountsAndPauseHideNothingOnEveryLevelsFirstAndLastScreen)
{
    int seenThrough = 0;
    for (int level = 0; level < LEVELS; ++level) {
        HudPlace h(level);
        h.frames(TO_PLAYING + TO_CLEAR);
        ASSERT_EQ(LevelController::gameState, GameState::Playing) << "level " << level;
        const std::string name = "level " + std::to_string(level);
        for (const std::string& f : h.faults(name + " first screen")) ADD_FAILURE() << f;
        h.toTheTop();
        h.frames(TO_CLEAR);
        for (const std::string& f : h.faults(name + " last screen")) ADD_FAILURE() << f;
        seenThrough += h.seenThrough;
    }
    std::cout << "pieces seen through on the first and last screens: " << seenThrough << "\n";
}

TEST(HudPlace, PilotsCaptionShowsAtTheStartThenLeavesTheScreen)
{
    HudPlace h(0);
    h.frames(TO_PLAYING);
    auto* caption = h.world().find("textDialog");
    ASSERT_TRUE(caption);
    auto alpha = [&] { return caption->getComponent<host::CanvasGroup>()->alpha; };
    EXPECT_FALSE(caption->getComponent<host::Text>()->text.empty());
    EXPECT_EQ(alpha(), 1);
    h.frames(static_cast<int>(CAPTION_GONE * 60) - TO_PLAYING);
    EXPECT_EQ(alpha(), 0);
}

} // namespace
