// Game folders depend one way: scenes hand each other data through the stored preferences,
// so the debrief, the menu and the interface effects never reach into the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each game folder may include besides host/, common/ and itself.
const std::map<std::string, std::set<std::string>> ALLOWED{
    {"common", {}},
    {"data", {}},
    {"level", {"data", "ui"}},
    {"ship", {"data", "ui"}},
    {"population", {"data", "ui"}},
    {"fluid", {"data", "ui"}},
    {"ui", {"data"}},
    {"menu", {"data", "ui"}},
    {"debrief", {"data", "ui", "menu"}},
    {"autopilot", {"data"}},
};

// The level, the ship, the characters and the fluid reach each other only for what they share
// by design: each include here, with what it serves.
struct Shared {
    // `file` is relative to src/ and `header` is spelled as in the include line, as both are
    // compared exactly. `serves` is read by no test: it tells the reader why the include is
    // allowed.
    std::string file, header, serves;
};
// A row allows one header in one file, not in the whole folder. Another file of the same folder
// needs its own row for the same header.
const std::vector<Shared> SHARED{
    {"fluid/fluid_field.hpp", "level/level_controller.hpp", "_GameState, _targetEngineCurve"},
    {"ship/ship_hook.cpp", "level/level_controller.hpp", "_GameState"},
    {"ship/ship.cpp", "level/level_controller.hpp", "_GameState, the hit and landing tallies, the timer the rock ends"},
    {"ship/ship.cpp", "level/camera_shake.hpp", "the crash's shake"},
    {"ship/ship.cpp", "population/character.hpp", "the character counters a crash's ejection undoes"},
    {"ship/ship.cpp", "population/rock.hpp", "the rock that pins the ship"},
    {"population/coin.cpp", "level/level_controller.hpp", "_GameState, SCORE_GOLDCOIN"},
    {"population/coin.cpp", "ship/ship.hpp", "the blink flags"},
    {"population/coin.cpp", "fluid/fluid_grid.hpp", "the fluid grid's cell of a point"},
    {"population/coin.cpp", "fluid/fluid_solver.hpp", "the fluid's velocity that carries a coin"},
    {"population/character.cpp", "fluid/fluid_grid.hpp", "the fluid grid's cell of a point"},
    {"population/character.cpp", "fluid/fluid_solver.hpp", "the fluid's velocity that scares a character"},
    {"population/character_contacts.cpp", "level/level_controller.hpp", "_GameState, the score constants"},
    {"population/character_contacts.cpp", "ship/ship_hook.hpp", "the hook head's grab flag"},
    {"population/character_contacts.cpp", "ship/ship.hpp", "the ship's passenger slots, the blink flags"},
    {"level/level_controller.cpp", "population/character.hpp", "the character counters of the end test and the tallies"},
    {"level/level_controller.cpp", "population/coin.hpp", "the coin counters of the end test and the tallies"},
    {"level/level_controller.cpp", "ship/ship.hpp", "the leaving ship's hook"},
    {"level/level_controller_construction.cpp", "fluid/fluid_field.hpp", "the field the level drives"},
    {"level/level_controller_construction.cpp", "population/character.hpp", "placing characters, zeroing their counters"},
    {"level/level_controller_construction.cpp", "population/rock.hpp", "placing rocks, the platform ranges"},
    {"level/level_controller_construction.cpp", "population/coin.hpp", "placing coins, zeroing their counters"},
    {"level/level_controller_construction.cpp", "population/points_popup.hpp", "zeroing the pop-ups' spacing"},
    {"level/level_controller_construction.cpp", "ship/ship.hpp", "tuning the ship from its record"},
    {"level/hud_clearance.cpp", "population/character.hpp", "the people the interface must not hide"},
    {"level/hud_clearance.cpp", "population/coin.hpp", "the coins the interface must not hide"},
    {"level/hud_clearance.cpp", "population/rock.hpp", "the walking strips the interface must not hide"},
    {"level/player_view.cpp", "population/character.hpp", "where the characters are, how they show, the counters"},
    {"level/player_view.cpp", "population/rock.hpp", "the rocks and the platforms people walk on"},
    {"level/player_view.cpp", "population/coin.hpp", "the coins not yet taken"},
    {"level/player_view.cpp", "ship/lying_hook.hpp", "the hook lying in the level"},
    {"level/player_view.cpp", "ship/ship.hpp", "the ship, its handling and its hook"},
    {"autopilot/autopilot.hpp", "level/player_view.hpp", "what a player sees of the level"},
    {"autopilot/flight.hpp", "level/player_view.hpp", "the ship as a player sees it"},
    {"autopilot/route.hpp", "level/player_view.hpp", "the solids and the flight area a player sees"},
};

// One quoted include found in a source. The folders of both paths decide whether it is allowed, so
// both must begin with the game folder's name.
struct Include {
    std::string file;   // relative to src/
    std::string header; // as written
};

// Takes a stream so that the same reading serves source files and the short texts of the last
// test. `file` is only copied into the results and never opened here.
std::vector<Include> includesOf(const std::string& file, std::istream& text)
{
    // Spaces are accepted before and after the #, so "  # include" counts. The pattern starts at
    // the beginning of the line, which leaves out an include behind //, and it asks for quotes,
    // which leaves out <vector> and the like. Being static, it is compiled once.
    static const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::string l;
    std::smatch m;
    while (std::getline(text, l))
        if (std::regex_search(l, m, line)) found.push_back({file, m[1]});
    return found;
}

// "host/ui/text.hpp" gives "host". A path without a slash comes back whole, which is why refused()
// tests for the slash itself.
std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// True only when file and header stand together in one row.
bool shared(const Include& i)
{
    return std::ranges::any_of(SHARED, [&](const Shared& s) { return s.file == i.file && s.header == i.header; });
}

// The includes the rule refuses.
std::vector<Include> refused(const std::vector<Include>& includes)
{
    std::vector<Include> out;
    for (const Include& i : includes) {
        const std::string from = folderOf(i.file), to = folderOf(i.header);
        // Passes what no table needs to list: a header named without a folder, the two common
        // bases and the file's own folder.
        if (i.header.find('/') == std::string::npos || to == "host" || to == "common" || to == from) continue;
        const auto rule = ALLOWED.find(from);
        // A folder without a row in ALLOWED is refused here whatever SHARED says. With a row,
        // either table is enough: fluid/fluid_field.hpp may include level/level_controller.hpp
        // through SHARED, while fluid/fluid_solver.cpp has no such row and "level" is not in
        // fluid's set, so it is refused.
        if (rule != ALLOWED.end() && (rule->second.contains(to) || shared(i))) continue;
        out.push_back(i);
    }
    return out;
}

// Walks the folders named in ALLOWED, subfolders included. A new game folder is therefore read
// only once it has a row there.
std::vector<Include> gameIncludes()
{
    const fs::path src = fs::path(SKYVALE_SOURCE_DIR) / "src";
    std::vector<Include> all;
    for (const auto& [folder, rule] : ALLOWED) {
        // The directory iterator throws on a folder that does not exist, so one that is absent is
        // skipped.
        if (!fs::exists(src / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            // The path is made relative to src/ with forward slashes, the form used in SHARED.
            // With an absolute path folderOf would not give the game folder and no row would
            // match.
            auto found = includesOf(fs::relative(entry.path(), src).generic_string(), in);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

// Gives an empty string for an empty list. Comparing the text instead of a count makes a failure
// print every refused include with its file.
std::string listed(const std::vector<Include>& includes)
{
    std::string out;
    for (const Include& i : includes) out += "\n  " + i.file + " includes " + i.header;
    return out;
}

} // namespace

TEST(IncludeRule, EveryGameFolderIncludesOnlyWhatItsRuleAllows)
{
    const auto all = gameIncludes();
    // With no sources found, the list of refused includes would be empty and the rule would seem
    // to hold without having looked at anything.
    ASSERT_GT(all.size(), 100u) << "the sources were not found under " << SKYVALE_SOURCE_DIR;
    EXPECT_EQ(listed(refused(all)), "");
}

// The opposite check to the one above: a row whose include has gone would otherwise keep
// permitting it unnoticed.
TEST(IncludeRule, EverySharedIncludeIsStillThere)
{
    const auto all = gameIncludes();
    // Each row has its own expectation, so one run names all the outdated rows.
    for (const Shared& s : SHARED)
        EXPECT_TRUE(std::ranges::any_of(all, [&](const Include& i) { return i.file == s.file && i.header == s.header; }))
            << s.file << " no longer includes " << s.header << ": take it off the table";
}

// Tries the rule itself on texts given here, without reading the named files. The cases use the
// real tables, so a change to ALLOWED or SHARED can change their outcome.
TEST(IncludeRule, RefusesTheIncludesThatWouldTieTheScenesTogether)
{
    const struct {
        const char* file;
        const char* text;
        // Whether at least one include in the text is refused. The menu case with three includes
        // expects none: ui is in the menu's set, <vector> is not matched and host is open to all.
        bool refused;
    } cases[] = {
        {"menu/menu_controller.cpp", "#include \"level/level_controller.hpp\"\n", true},
        {"debrief/debrief_controller.cpp", "  # include \"ship/ship.hpp\"\n", true},
        {"ui/pixelation.cpp", "#include \"menu/menu_controller.hpp\"\n", true},
        {"fluid/fluid_solver.cpp", "#include \"level/level_controller.hpp\"\n", true}, // the solver stands alone
        {"debrief/debrief_controller.cpp", "#include \"menu/pilot_dialog.hpp\"\n", false},
        {"menu/menu_controller.cpp", "#include \"ui/button_flicker.hpp\"\n#include <vector>\n#include \"host/ui/text.hpp\"\n", false},
        {"fluid/fluid_field.hpp", "#include \"level/level_controller.hpp\"\n", false},
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        EXPECT_EQ(!refused(includesOf(c.file, text)).empty(), c.refused) << c.file << ": " << c.text;
    }
}
