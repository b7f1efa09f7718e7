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
    // Both paths are relative to src/ and must be spelled exactly as in the sources, since they
    // are compared as plain strings. The text in serves takes no part in the matching; it records
    // why the exception exists.
    std::string file, header, serves;
};
// An entry frees one file for one header, not its whole folder: fluid/useFluid.hpp may include
// level/engine.hpp, while the same include in fluid/fluid_solver.cpp is still refused. When an
// include listed here leaves the sources, its entry has to go too, or
// EverySharedIncludeIsStillThere fails.
const std::vector<Shared> SHARED{
    {"fluid/useFluid.hpp", "level/engine.hpp", "_GameState, _targetEngineCurve"},
    {"ship/hooker.cpp", "level/engine.hpp", "_GameState"},
    {"ship/newPlayer.cpp", "level/engine.hpp", "_GameState, the hit and landing tallies, the timer the rock ends"},
    {"ship/newPlayer.cpp", "level/CameraShake.hpp", "the crash's shake"},
    {"ship/newPlayer.cpp", "population/Human2.hpp", "the character counters a crash's ejection undoes"},
    {"ship/newPlayer.cpp", "population/Rock.hpp", "the rock that pins the ship"},
    {"population/coin.cpp", "level/engine.hpp", "_GameState, SCORE_GOLDCOIN"},
    {"population/coin.cpp", "ship/newPlayer.hpp", "the blink flags"},
    {"population/coin.cpp", "fluid/fluid_grid.hpp", "the fluid grid's cell of a point"},
    {"population/coin.cpp", "fluid/fluid_solver.hpp", "the fluid's velocity that carries a coin"},
    {"population/Human2.cpp", "fluid/fluid_grid.hpp", "the fluid grid's cell of a point"},
    {"population/Human2.cpp", "fluid/fluid_solver.hpp", "the fluid's velocity that scares a character"},
    {"population/human2_contacts.cpp", "level/engine.hpp", "_GameState, the score constants"},
    {"population/human2_contacts.cpp", "ship/hooker.hpp", "the hook head's grab flag"},
    {"population/human2_contacts.cpp", "ship/newPlayer.hpp", "the ship's passenger slots, the blink flags"},
    {"level/engine.cpp", "population/Human2.hpp", "the character counters of the end test and the tallies"},
    {"level/engine.cpp", "population/coin.hpp", "the coin counters of the end test and the tallies"},
    {"level/engine.cpp", "ship/newPlayer.hpp", "the leaving ship's hook"},
    {"level/engine_construction.cpp", "fluid/useFluid.hpp", "the field the level drives"},
    {"level/engine_construction.cpp", "population/Human2.hpp", "placing characters, zeroing their counters"},
    {"level/engine_construction.cpp", "population/Rock.hpp", "placing rocks, the platform ranges"},
    {"level/engine_construction.cpp", "population/coin.hpp", "placing coins, zeroing their counters"},
    {"level/engine_construction.cpp", "population/visualFeedBackPoints.hpp", "zeroing the pop-ups' spacing"},
    {"level/engine_construction.cpp", "ship/newPlayer.hpp", "tuning the ship from its record"},
};

struct Include {
    std::string file;   // relative to src/
    std::string header; // as written
};

// Takes any stream, so the same scan serves the real sources and the short texts of the last test.
// It works line by line and knows nothing of the preprocessor: an include inside an inactive #if
// block counts as well.
std::vector<Include> includesOf(const std::string& file, std::istream& text)
{
    // Blanks may stand before and after the #, so an indented "  # include" is caught too.
    // Angle-bracket includes do not match and drop out here, and neither does a line that starts
    // with //. Group 1 is the path between the quotes.
    static const std::regex line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::string l;
    std::smatch m;
    while (std::getline(text, l))
        if (std::regex_search(l, m, line)) found.push_back({file, m[1]});
    return found;
}

// Gives "host" for "host/ui/text.hpp". Without a slash, find returns npos and the whole name comes
// back, which is why refused() tests for the slash separately.
std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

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
        // These pass from any folder. A header written without a slash names no folder, so there
        // is nothing to hold against the table.
        if (i.header.find('/') == std::string::npos || to == "host" || to == "common" || to == from) continue;
        const auto rule = ALLOWED.find(from);
        // A folder without a row in ALLOWED gets nothing past this point, not even through SHARED.
        // For menu/engineMenu.cpp including level/engine.hpp, the row of menu holds data and ui,
        // no shared entry matches, and the include is refused.
        if (rule != ALLOWED.end() && (rule->second.contains(to) || shared(i))) continue;
        out.push_back(i);
    }
    return out;
}

// Walks the folders that have a row in ALLOWED, subfolders included. A new folder under src/ is
// not checked until it is given a row.
std::vector<Include> gameIncludes()
{
    const fs::path src = fs::path(SKYVALE_SOURCE_DIR) / "src";
    std::vector<Include> all;
    for (const auto& [folder, rule] : ALLOWED) {
        // The directory iterator throws on a missing path, so an absent folder is skipped here.
        if (!fs::exists(src / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            // The path is made relative to src/ with forward slashes on every platform, because
            // folderOf() and the SHARED entries depend on that form.
            auto found = includesOf(fs::relative(entry.path(), src).generic_string(), in);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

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
    // Missing folders are skipped silently, so a wrong source path would give an empty list and
    // let the rule pass with nothing checked. The minimum count stops that.
    ASSERT_GT(all.size(), 100u) << "the sources were not found under " << SKYVALE_SOURCE_DIR;
    // Comparing the listing with an empty string, rather than testing for emptiness, makes a
    // failure print each offending file and header.
    EXPECT_EQ(listed(refused(all)), "");
}

TEST(IncludeRule, EverySharedIncludeIsStillThere)
{
    const auto all = gameIncludes();
    for (const Shared& s : SHARED)
        EXPECT_TRUE(std::ranges::any_of(all, [&](const Include& i) { return i.file == s.file && i.header == s.header; }))
            << s.file << " no longer includes " << s.header << ": take it off the table";
}

// Runs the scan and the rule on texts in memory, so both verdicts are proved even while the real
// sources hold no violation.
TEST(IncludeRule, RefusesTheIncludesThatWouldTieTheScenesTogether)
{
    const struct {
        const char* file;
        const char* text;
        bool refused;
    } cases[] = {
        {"menu/engineMenu.cpp", "#include \"level/engine.hpp\"\n", true},
        {"debrief/engineDebrief.cpp", "  # include \"ship/newPlayer.hpp\"\n", true},
        {"ui/Pixeliser.cpp", "#include \"menu/engineMenu.hpp\"\n", true},
        {"fluid/fluid_solver.cpp", "#include \"level/engine.hpp\"\n", true}, // the solver stands alone
        {"debrief/engineDebrief.cpp", "#include \"menu/EngineDialogShipChoice2.hpp\"\n", false},
        {"menu/engineMenu.cpp", "#include \"ui/btFlick.hpp\"\n#include <vector>\n#include \"host/ui/text.hpp\"\n", false},
        {"fluid/useFluid.hpp", "#include \"level/engine.hpp\"\n", false},
    };
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        // A case counts as refused when at least one of its includes is. The menu case with three
        // lines therefore passes only if the ui and host headers are both accepted and the
        // angle-bracket one is ignored.
        EXPECT_EQ(!refused(includesOf(c.file, text)).empty(), c.refused) << c.file << ": " << c.text;
    }
}
