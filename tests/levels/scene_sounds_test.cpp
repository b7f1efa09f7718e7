// Every sound source a scene holds has a clip, and one clip serves one kind of event.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/scene_names.hpp"
#include "data/keys.hpp"
#include "host/audio/sound_source.hpp"
#include "host/core/runtime.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "scenes/scenes.hpp"

namespace {

// One level of each look.
constexpr int LOOK_LEVELS[] = {0, 5, 10, 15, 20, 25};
constexpr double SETTLE_SECONDS = 2.5; // the level is built and the music has started

// Differently named sources that are the same event, and so may share a clip.
const std::set<std::set<std::string>> SAME_EVENT{
    {"prefabHuman", "prefabAnimal"},               // every character makes the same sounds
    {"prefabCoinGold", "prefabCoinSilver"},        // a coin taken
    {"audioBronzeMedalForEndLevel", "audioMedal"}, // a medal won
    {"audioBtSelect", "audioSelectBt"},            // a confirm, in the level and in the dialogs
    {"audioBtCancel", "audioCancelBt"},            // a back
};

struct Heard {
    std::string source; // the object's name, without a trailing number (one of a row)
    const void* object;
};

std::string eventName(std::string name)
{
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    return name;
}

bool sameEvent(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    for (const auto& group : SAME_EVENT)
        if (group.contains(a) && group.contains(b)) return true;
    return false;
}

struct SceneSounds : ::testing::Test {
    SceneSounds() { host::resources().setRoots({SKYVALE_ASSETS_DIR}); }

    // The scene started at that level, and its sources by clip file ("" when it has none).
    std::multimap<std::string, Heard> sourcesOf(const char* scene, int level)
    {
        host::Runtime runtime;
        host::physics::PhysicsWorld physics{runtime};
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, 1);
        scenes::registerScenes(runtime.scenes());
        runtime.scenes().load(scene);
        for (int i = 0; i < SETTLE_SECONDS * 60; ++i) runtime.frame(1.0 / 60);
        std::multimap<std::string, Heard> out;
        for (const auto& o : runtime.world().objects())
            for (auto* s : o->getComponents<host::audio::SoundSource>())
                out.emplace(s->source.clip() ? s->source.clip()->file().filename().string() : "",
                            Heard{eventName(o->name()), o.get()});
        return out;
    }
};

TEST_F(SceneSounds, EverySourceHasItsOwnClipInEveryScene)
{
    struct Case {
        const char* scene;
        int level;
    };
    std::vector<Case> cases{{common::SPLASH_SCENE, 0}, {common::MENU_SCENE, 0}, {common::DEBRIEF_SCENE, 3}};
    for (int level : LOOK_LEVELS) cases.push_back({common::LEVEL_SCENE, level});

    std::map<std::string, std::set<std::string>> heardFor; // clip -> sources, over all scenes
    for (const Case& c : cases) {
        const auto sources = sourcesOf(c.scene, c.level);
        EXPECT_FALSE(sources.empty()) << c.scene;
        for (auto it = sources.begin(); it != sources.end(); ++it) {
            const auto& [clip, heard] = *it;
            EXPECT_FALSE(clip.empty()) << c.scene << " level " << c.level << ": " << heard.source << " has no clip";
            for (auto other = std::next(it); other != sources.end() && other->first == clip; ++other)
                EXPECT_FALSE(other->second.object == heard.object && other->second.source == heard.source)
                    << c.scene << ": " << heard.source << " plays " << clip << " for two of its events";
            heardFor[clip].insert(heard.source);
        }
    }
    for (const auto& [clip, names] : heardFor)
        for (auto a = names.begin(); a != names.end(); ++a)
            for (auto b = std::next(a); b != names.end(); ++b)
                EXPECT_TRUE(sameEvent(*a, *b)) << clip << " is heard for " << *a << " and for " << *b;
}

TEST_F(SceneSounds, EachLookHasItsOwnMusic)
{
    std::set<std::string> music;
    for (int level : LOOK_LEVELS)
        for (const auto& [clip, heard] : sourcesOf(common::LEVEL_SCENE, level))
            if (heard.source == "audioMusic") music.insert(clip);
    EXPECT_EQ(music.size(), std::size(LOOK_LEVELS));
}

} // namespace
