/*
 * Checks the game's real sound files through the same Clip loader that the game code offers: the
 * music named by the catalogues, the short effects and the looping engine hum. The fixture points
 * the shared resource roots at the assets for each test and puts the old ones back afterwards.
 */
#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

using host::audio::Clip;

namespace {

const std::filesystem::path kAssets = SKYVALE_ASSETS_DIR;

class GameSounds : public ::testing::Test {
protected:
    void SetUp() override { host::resources().setRoots({kAssets}); }
    void TearDown() override { host::resources().setRoots(previous); }

    // Initialised when the fixture is built, before SetUp replaces the roots.
    std::vector<std::filesystem::path> previous = host::resources().roots();
    host::LogCapture log;
};

// Collects the text of each BkgMusic element; a track used by several levels is kept once.
std::set<std::string> cataloguedMusic()
{
    std::set<std::string> names;
    const std::regex music("<BkgMusic>([^<]+)</BkgMusic>");
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "XMLs")) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (std::sregex_iterator m(text.begin(), text.end(), music), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}

TEST_F(GameSounds, EveryLevelMusicOfTheCataloguesStreams)
{
    if (!std::filesystem::exists(kAssets / "XMLs")) GTEST_SKIP() << "no catalogues yet";
    const auto names = cataloguedMusic();
    // Without this, a pattern that matched nothing would let the loop below pass untested.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        const auto clip = Clip::fromResource("BackgroundMusics/" + name, Clip::Loading::Streamed);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->duration(), 8.0) << name;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameSounds, EveryEffectIsAShortDecodedClip)
{
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Sounds")) {
        const auto clip = Clip::load(entry.path());
        ASSERT_TRUE(clip) << entry.path();
        EXPECT_LT(clip->duration(), 3.0) << entry.path();
        ++effects;
    }
    EXPECT_GE(effects, 10);
}

// The hum plays in a loop for the whole level: its end must run into its start.
TEST_F(GameSounds, TheEngineHumLoopsWithoutAStep)
{
    const auto clip = Clip::fromResource("Sounds/EngineHum");
    ASSERT_TRUE(clip);
    const auto s = clip->samples();
    int largestStep = 0;
    // The largest jump between neighbouring samples is the measure for the seam. If it is 300, a
    // hum ending at 120 and starting at -100 passes with a jump of 220.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

} // namespace
