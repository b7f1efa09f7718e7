#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/scene_names.hpp"
#include "data/keys.hpp"
#include "debrief/gauge_float.hpp"
#include "debrief/debrief_controller.hpp"
#include "host/ads/service.hpp"
#include "host/core/log.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/button.hpp"
#include "host/ui/graphic.hpp"
#include "scenes/debrief_scene.hpp"
#include "scenes/scenes.hpp"

// The tallies a level leaves for its debrief.
struct Tallies {
    int human = 0, animal = 0, zombieSquash = 0, zCatch = 0, goldCoin = 0, extraTime = 0;
    int hits = 1, landings = 1; // no bonus unless a test wants one
    bool cleared = true;        // the stage was cleared (false: the clock ran out)
};

// The advert service's behaviour for a test.
inline host::ads::Settings adverts(double loadDelay = 0.5, double failureRate = 0)
{
    host::ads::Settings s;
    s.accounts = {host::ads::Account{"local-unit/alpha", "Alpha"}, host::ads::Account{"local-unit/beta", "Beta"}};
    s.loadDelay = loadDelay;
    s.failureRate = failureRate;
    return s;
}

// The real game, headless, with a fresh store and its own advert service; buttons are pressed
// by name through the interface's ray cast, as a finger would.
struct Game {
    host::LogCapture log;
    host::Runtime runtime;
    host::ads::AdService ads;
    std::deque<std::function<void()>> input; // one entry a frame
    std::map<std::string, int> scenesStarted;

    explicit Game(host::ads::Settings adSettings = adverts(), std::string language = "en") : ads(std::move(adSettings))
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::Random::seed(7);
        host::Input::state() = {};
        host::Input::state().language = std::move(language);
        DebriefController::adService = &ads;
        GaugeFloat::moderationMoveY = GaugeFloat::moderationMovePercentY = 0;
        runtime.hooks().services = [this](double seconds) { ads.update(seconds); };
        runtime.hooks().pollInput = [this] {
            if (input.empty()) return;
            auto step = std::move(input.front());
            input.pop_front();
            if (step) step();
        };
        scenes::registerScenes(runtime.scenes());
    }
    ~Game() { DebriefController::adService = nullptr; }

    static void seed(int level, const Tallies& t)
    {
        using data::keys::Tally;
        auto& p = host::prefs();
        p.setInt(data::keys::currentLevel, level);
        const std::pair<Tally, int> values[] = {{Tally::Human, t.human},       {Tally::Animal, t.animal},
                                                {Tally::ZSprotch, t.zombieSquash}, {Tally::ZCatch, t.zCatch},
                                                {Tally::GoldCoin, t.goldCoin}, {Tally::ExtraTime, t.extraTime},
                                                {Tally::NoDamage, t.hits},     {Tally::NoLanding, t.landings}};
        for (const auto& [tally, v] : values) p.setInt(data::keys::tally(tally, level), v);
        p.setInt(data::keys::STAGE_CLEAR(level), t.cleared ? 1 : 0);
    }

    // The debrief of `level` after a play that left `t`.
    DebriefController& debrief(int level, const Tallies& t)
    {
        seed(level, t);
        runtime.scenes().load(common::DEBRIEF_SCENE);
        return controller();
    }
    DebriefController& controller() { return *runtime.world().findComponent<DebriefController>(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            runtime.frame(1.0 / 60);
            ++scenesStarted[runtime.scenes().activeName()];
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // Until the tally has shown its results (at most `limit` seconds).
    void untilResults(double limit = 20)
    {
        for (int i = 0; i < limit * 60 && !resultsShown(); ++i) frames(1);
    }
    bool resultsShown()
    {
        auto* o = runtime.world().find("gotoRePlayFromDebrief");
        return o && o->activeInHierarchy();
    }

    // Presses and releases the active button called `name` at its centre, through the ray
    // cast; false when no such button is active. Runs the two frames of the press.
    bool tap(const std::string& name)
    {
        host::GameObject* o = runtime.world().find(name);
        if (!o || !o->getComponent<host::Button>()) return false;
        const host::Quad q = o->getComponent<host::Graphic>()->quad();
        const host::Vec2 centre{q.pivot.x + q.size.x * (0.5f - q.pivotFraction.x), q.pivot.y + q.size.y * (0.5f - q.pivotFraction.y)};
        input.push_back([centre] { host::Input::state().press(centre); });
        input.push_back([] { host::Input::state().release(); });
        frames(2);
        return true;
    }

    int stored(std::string_view key) const { return host::prefs().getInt(key); }
    bool has(std::string_view key) const { return host::prefs().hasKey(key); }
};
