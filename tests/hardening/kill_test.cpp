// The game killed with SIGKILL at random moments loses nothing it had already written: the store
// stays whole, the saves complete in the order the game makes them, and keys it never writes are
// untouched. SKYVALE_KILLS sets how many kills (the soak label runs a thousand).
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/child.hpp"
#include "data/keys.hpp"
#include "host/store/preferences.hpp"
#include "store/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using data::keys::Tally;

constexpr int LEVEL = 1, PILOT = 2;
constexpr int KILLS_BY_DEFAULT = 8;
// A short level timer and long frames bring the level-end tallies within about a second.
constexpr const char* SHORT_TIMER = "<TimeInSec>2.0</TimeInSec>";
constexpr const char* FRAME_TIME = "0.3";

const std::map<std::string, std::int32_t> SENTINELS{
    {"scoreTotal5", 4321}, {"btLevel3Medal2", 1}, {"btLevel4", 1}, {"TOTAL_HUMAN7", 9}};

// The saves of one run in the order the game makes them; each key a commit of its own.
std::vector<std::string> savedKeysInOrder()
{
    std::vector<std::string> keys{std::string(data::keys::currentLevel), std::string(data::keys::currentPERSO),
                                  data::keys::MAX(LEVEL)};
    for (Tally t : {Tally::Human, Tally::Animal, Tally::ZSprotch, Tally::ZCatch, Tally::GoldCoin, Tally::ExtraTime,
                    Tally::NoDamage, Tally::NoLanding})
        keys.push_back(data::keys::tally(t, LEVEL));
    return keys;
}

int killCount()
{
    const char* text = std::getenv("SKYVALE_KILLS");
    return text ? std::max(1, std::atoi(text)) : KILLS_BY_DEFAULT;
}

struct Stored {
    std::string integrity;
    std::map<std::string, std::int32_t> values;
};

// Read with SQLite itself, as a fresh process would after the kill.
Stored readStore(const fs::path& file)
{
    Stored s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
        if (sqlite3_step(q) == SQLITE_ROW) s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
        sqlite3_prepare_v2(db, "SELECT key, value FROM preferences WHERE typeof(value) = 'integer'", -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW)
            s.values[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int(q, 1);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return s;
}

struct GameKill : ::testing::Test {
    TempDir dir;
    fs::path store() const { return dir / "data" / host::PREFERENCES_FILE; }

    void SetUp() override
    {
        // An asset root searched first, with the level catalogue's timers shortened.
        std::ifstream in(std::string(SKYVALE_ASSETS_DIR) + "/XMLs/Profil.xml");
        std::stringstream text;
        text << in.rdbuf();
        fs::create_directories(dir / "assets" / "XMLs");
        std::ofstream(dir / "assets" / "XMLs" / "Profil.xml")
            << std::regex_replace(text.str(), std::regex("<TimeInSec>[^<]*</TimeInSec>"), SHORT_TIMER);
        host::Preferences prefs = host::Preferences::open(store());
        for (const auto& [key, value] : SENTINELS) prefs.setInt(key, value);
        prefs.setFloat("BESTSCORE4", -10000000.0f);
    }

    std::vector<std::string> args() const
    {
        return {"--headless", "--mute", "--lang", "en", "--seed", "5", "--frame-time", FRAME_TIME,
                "--level", std::to_string(data::keys::buttonOfLevel(LEVEL)), "--pilot", std::to_string(PILOT), "--frames", "400",
                "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string()};
    }

    // Values no run writes, so that each save of the next run shows whether it was made.
    void forgetTheRun()
    {
        host::Preferences prefs = host::Preferences::open(store());
        prefs.setInt(data::keys::currentLevel, 29);
        prefs.setInt(data::keys::currentPERSO, 5);
        for (const auto& key : savedKeysInOrder()) {
            if (key != data::keys::currentLevel && key != data::keys::currentPERSO) prefs.deleteKey(key);
        }
    }
};

TEST_F(GameKill, NothingWrittenIsLostAndTheStoreStaysWhole)
{
    // A run left to finish gives every value the same seeded run writes.
    forgetTheRun();
    const auto began = std::chrono::steady_clock::now();
    const test::ChildResult whole = test::runGame(args());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_TRUE(whole.exited(0)) << whole.output;
    const Stored reference = readStore(store());
    const std::vector<std::string> order = savedKeysInOrder();
    for (const auto& key : order) ASSERT_TRUE(reference.values.contains(key)) << key << " was never saved";

    std::mt19937 chance(17);
    std::uniform_real_distribution<double> moment(0, seconds);
    std::map<std::size_t, int> savesReached; // how many saves were complete, over the kills
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        forgetTheRun();
        const Stored before = readStore(store());
        int output = -1;
        const pid_t pid = test::startGame(args(), output);
        const double at = moment(chance);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(output);

        SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at) + " s");
        const Stored after = readStore(store());
        ASSERT_EQ(after.integrity, "ok");
        for (const auto& [key, value] : SENTINELS) EXPECT_EQ(after.values.at(key), value) << key;
        // The saves made are a prefix of the run's saves, each with the run's own value.
        std::size_t made = 0;
        while (made < order.size() && after.values.contains(order[made]) &&
               after.values.at(order[made]) == reference.values.at(order[made]))
            ++made;
        for (std::size_t i = made; i < order.size(); ++i) {
            const auto was = before.values.find(order[i]);
            const auto now = after.values.find(order[i]);
            EXPECT_TRUE(was == before.values.end() ? now == after.values.end() : now->second == was->second)
                << order[i] << " changed though an earlier save (" << (made < order.size() ? order[made] : "") << ") is missing";
        }
        ++savesReached[made];
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(fs::is_regular_file(store()));
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    std::string spread;
    for (const auto& [made, count] : savesReached) spread += " " + std::to_string(made) + ":" + std::to_string(count);
    std::printf("%d kills over %.2f s runs; saves complete at the kill (saves:kills):%s\n", kills, seconds, spread.c_str());
}

} // namespace
