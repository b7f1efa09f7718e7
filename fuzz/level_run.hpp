#pragma once
// One level built as the game builds it, from a map and maybe a level record, then flown for a
// few frames headless: what the level fuzz target does with each input, and what the hardening
// tests do with its seeds.
//
// An input is the map's PNG bytes, optionally followed by a line starting "<Profil ": that line
// and the rest are the level's record, put in place of the level's own in the catalogue; and
// optionally by a line starting "<ProfilShip": from there on it is the ship record of the
// run's pilot, put in place of that pilot's own.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "level/level_controller.hpp"
#include "scenes/scenes.hpp"

namespace fuzz {

// The level the input is built as; the record replaced is this one.
constexpr int LEVEL = 5;
// Past the ready word (two seconds) into play, with a touch held from the middle on.
constexpr int FRAMES = 30;
constexpr double FRAME_SECONDS = 0.1;
constexpr int FIRST_TOUCH_FRAME = FRAMES / 2;
// Pilots 1 to 5, one of whom starts above the ship's cell.
constexpr std::size_t PILOTS = 5;
constexpr std::string_view RECORD_MARK = "\n<Profil";
constexpr std::string_view SHIP_MARK = "\n<ProfilShip";

struct LevelOutcome {
    bool played = false;        // still in the level, past its construction, after the frames
    double slowestFrame = 0;    // seconds of the machine's time, construction included
};

// The catalogue `file` with its record number `index` (an element `tag` with attributes) replaced
// by `record` (the whole catalogue unchanged when the record is empty).
inline std::string catalogueWith(const std::filesystem::path& file, std::string_view tag, std::size_t index,
                                 std::string_view record)
{
    std::ifstream in(file, std::ios::binary);
    std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string open = "<" + std::string(tag) + " ", close = "</" + std::string(tag) + ">";
    std::size_t begin = 0;
    for (std::size_t n = 0; n <= index && begin != std::string::npos; ++n) begin = xml.find(open, begin + 1);
    const std::size_t end = begin == std::string::npos ? begin : xml.find(close, begin);
    if (record.empty() || begin == std::string::npos || end == std::string::npos) return xml;
    return xml.substr(0, begin) + std::string(record) + xml.substr(end + close.size());
}

// `root` is a scratch folder searched before the assets: the input's map and catalogue go there.
inline LevelOutcome runLevel(std::span<const std::uint8_t> input, const std::filesystem::path& root,
                             const std::filesystem::path& assets)
{
    namespace fs = std::filesystem;
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const std::size_t shipMark = bytes.find(SHIP_MARK);
    const std::string_view ship = shipMark == std::string_view::npos ? std::string_view{} : bytes.substr(shipMark + 1);
    const std::string_view level = bytes.substr(0, shipMark);
    const std::size_t mark = level.find(RECORD_MARK);
    const std::string_view map = level.substr(0, mark);
    const std::string_view record = mark == std::string_view::npos ? std::string_view{} : level.substr(mark + 1);
    const int pilot = static_cast<int>(1 + input.size() % PILOTS);

    fs::create_directories(root / "piskelLevelsPNG");
    fs::create_directories(root / "XMLs");
    std::ofstream(root / "piskelLevelsPNG" / ("Level0" + std::to_string(LEVEL) + ".png"), std::ios::binary | std::ios::trunc)
        .write(map.data(), static_cast<std::streamsize>(map.size()));
    std::ofstream(root / "XMLs" / "Profil.xml", std::ios::binary | std::ios::trunc)
        << catalogueWith(assets / "XMLs/Profil.xml", "Profil", LEVEL, record);
    std::ofstream(root / "XMLs" / "ProfilShip.xml", std::ios::binary | std::ios::trunc)
        << catalogueWith(assets / "XMLs/ProfilShip.xml", "ProfilShip", static_cast<std::size_t>(pilot), ship);

    host::resources().setRoots({root, assets});
    host::usePrefs(host::Preferences::inMemory());
    host::prefs().setInt(data::keys::currentLevel, LEVEL);
    host::prefs().setInt(data::keys::currentPERSO, pilot);
    host::Input::state() = {};

    LevelOutcome outcome;
    using Clock = std::chrono::steady_clock;
    auto timed = [&outcome](auto&& work) {
        const auto t0 = Clock::now();
        work();
        outcome.slowestFrame = std::max(outcome.slowestFrame, std::chrono::duration<double>(Clock::now() - t0).count());
    };
    {
        host::Runtime runtime;
        host::physics::PhysicsWorld physics{runtime};
        scenes::registerScenes(runtime.scenes());
        timed([&] { runtime.scenes().load("Skyvale2.0"); });
        for (int frame = 0; frame < FRAMES; ++frame) {
            if (frame == FIRST_TOUCH_FRAME) {
                const auto& s = host::Input::state();
                host::Input::state().press({0.75f * static_cast<float>(s.screenWidth), 0.5f * static_cast<float>(s.screenHeight)});
            }
            timed([&] { runtime.frame(FRAME_SECONDS); });
        }
        outcome.played = runtime.scenes().activeName() == "Skyvale2.0" && LevelController::gameState != GameState::None &&
                         LevelController::gameState != GameState::InitLevel;
    }
    host::Input::state() = {};
    return outcome;
}

} // namespace fuzz
