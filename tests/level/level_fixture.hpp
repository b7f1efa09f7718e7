#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/keys.hpp"
#include "host/audio/mixer.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/texture.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "scenes/scenes.hpp"

// The real level scene, headless, for a level whose map the test draws. Level 5 has no map
// of its own in the assets, so the test's map (in a root searched first) is the one read.
struct LevelScene {
    static constexpr int LEVEL = 5;
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("skyvale-level-" + std::to_string(::getpid()));
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    bool backPending = false;

    // Rows top first: '#' plain ground, 'g' shaped ground, 'S' ship, '?' an unknown colour,
    // 'H' human, 'Z' zombie, 'A' animal, 'k' the lying hook, 'o' a gold coin, '<' '>' rocks drifting
    // left and right.
    // `table` registers the scenes it can load: all of the game's unless a test leaves some out.
    explicit LevelScene(const std::vector<std::string>& rowsTopFirst, int level = LEVEL, int pilot = 1,
                        const std::function<void(host::Scenes&)>& table = scenes::registerScenes)
    {
        std::filesystem::create_directories(root / "piskelLevelsPNG");
        writeMap(rowsTopFirst, root / "piskelLevelsPNG" / ("Level" + std::string(level < 10 ? "0" : "") + std::to_string(level) + ".png"));
        host::resources().setRoots({root, SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::prefs().setInt(data::keys::currentLevel, level);
        host::prefs().setInt(data::keys::currentPERSO, pilot);
        host::Input::state() = {};
        runtime.hooks().pollInput = [this] {
            if (std::exchange(backPending, false)) host::Input::state().pressBack();
        };
        table(runtime.scenes());
        runtime.scenes().load("Skyvale2.0");
    }
    ~LevelScene() { std::filesystem::remove_all(root); }

    LevelController& controller() { return *runtime.world().findComponent<LevelController>(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }
    // The back key, pressed and released in the next frame.
    void backKey() { backPending = true; }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    static void writeMap(const std::vector<std::string>& rows, const std::filesystem::path& file)
    {
        static const std::map<char, host::Rgba8> legend{
            {'.', {0, 0, 0, 0}}, {'#', {0, 0, 0, 255}}, {'g', {0x2C, 0x15, 0x01, 255}}, {'S', {0, 0x20, 0xFF, 255}},
            {'?', {1, 2, 3, 255}}, {'n', {0x84, 0x84, 0x84, 255}}, {'H', {255, 255, 255, 255}},
            {'Z', {0x11, 0xFF, 0, 255}}, {'A', {0xC1, 0, 0xFF, 255}}, {'k', {0, 0xFF, 0xFF, 255}},
            {'o', {0xF2, 0xFF, 0, 255}}, {'<', {0xFF, 0x7B, 0, 255}}, {'>', {0xFF, 0, 0, 255}},
        };
        host::Texture t(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.at(x, y) = legend.at(rows[rows.size() - 1 - static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        host::savePng(t, file);
    }
};
