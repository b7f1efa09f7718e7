#pragma once
#include <filesystem>
#include <string>

#include "autopilot/autopilot.hpp"
#include "data/level_catalogue.hpp"
#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/core/random.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "level/player_view.hpp"
#include "scenes/scenes.hpp"

// Game seconds a play may last: longer than any level's clock and its end.
inline constexpr double LONGEST_PLAY = 600;

// What a level left for the debrief, scored as the debrief scores it.
struct Outcome {
    bool ended = false, cleared = false;
    int humans = 0, animals = 0, zsprotch = 0, zcatch = 0, gold = 0, extraTime = 0, hits = 0, landings = 0;
    float score = 0;
    int medals = 0;
    double seconds = 0; // of game time played
};

inline int storedTally(data::keys::Tally t, int level) { return host::prefs().getInt(data::keys::tally(t, level)); }

inline Outcome scoreOf(int level)
{
    using data::keys::Tally;
    Outcome o;
    o.humans = storedTally(Tally::Human, level);
    o.animals = storedTally(Tally::Animal, level);
    o.zsprotch = storedTally(Tally::ZSprotch, level);
    o.zcatch = storedTally(Tally::ZCatch, level);
    o.gold = storedTally(Tally::GoldCoin, level);
    o.extraTime = storedTally(Tally::ExtraTime, level);
    o.hits = storedTally(Tally::NoDamage, level);
    o.landings = storedTally(Tally::NoLanding, level);
    const bool cleared = host::prefs().getInt(data::keys::STAGE_CLEAR(level)) == 1; // only a cleared stage earns the bonuses
    o.score = o.zcatch * LevelController::SCORE_ZOMBIEONBOARD + o.gold * LevelController::SCORE_GOLDCOIN + o.humans * LevelController::SCORE_HUMAN +
              o.animals * LevelController::SCORE_ANIMAL + o.zsprotch * LevelController::SCORE_ZOMBIE_SQUASH +
              (cleared && o.landings == 0 ? LevelController::SCORE_NO_LANDING : 0) +
              (cleared && o.hits == 0 ? LevelController::SCORE_NO_DAMAGE : 0) +
              (o.extraTime >= 1 ? o.extraTime * static_cast<int>(LevelController::SCORE_ONE_SECOND) : 0);
    auto catalogue = data::LevelCatalogue::load("Profil.xml");
    if (catalogue && catalogue->Profils && level < static_cast<int>(catalogue->Profils->size())) {
        const data::LevelRecord& p = (*catalogue->Profils)[static_cast<std::size_t>(level)];
        for (int threshold : {p.objective1Value, p.objective2Value, p.objective3Value}) o.medals += o.score >= static_cast<float>(threshold);
    }
    return o;
}

// The level scene headless, flown by the autopilot through the device's touch state.
struct AutopilotPlay {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    autopilot::Autopilot pilot;
    static constexpr std::uint32_t SEED = 1;
    bool clearSeen = false;
    int level;

    AutopilotPlay(int levelNumber, int pilotValue, const std::vector<std::filesystem::path>& roots = {}) : level(levelNumber)
    {
        std::vector<std::filesystem::path> all = roots;
        all.emplace_back(SKYVALE_ASSETS_DIR);
        host::resources().setRoots(all);
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, pilotValue);
        host::Input::state() = {};
        host::Random::seed(SEED); // as a headless run of the game: each play the same, whatever ran before
        runtime.hooks().pollInput = [this] {
            const level::PlayerView view = level::see(runtime.world());
            // the level ends with everything dealt with: a clear, not a time-up
            if (view.ended && !clearSeen && view.timeLeft > 0)
                clearSeen = view.humansWaiting == 0 && view.animalsWaiting == 0 && view.coins.empty() && view.zombiesLeft == 0;
            pilot.drive(view, 1.0f / 60, host::Input::state());
        };
        scenes::registerScenes(runtime.scenes());
        runtime.scenes().load("Skyvale2.0");
    }

    // Plays until the tallies are stored (or the time runs out) and scores the result.
    Outcome play(double maxSeconds)
    {
        int frames = 0;
        for (; frames < maxSeconds * 60; ++frames) {
            runtime.frame(1.0 / 60);
            if (frames > 10 && LevelController::gameState == GameState::None) break;
        }
        Outcome o = scoreOf(level);
        o.ended = LevelController::gameState == GameState::None;
        o.cleared = o.ended && clearSeen;
        o.seconds = frames / 60.0;
        return o;
    }
};
