/*
 * Loads three interface sounds from the asset folder and measures their samples, so that a bad
 * replacement is noticed without listening. The fixture points the global resource roots at the
 * assets for each test and puts the old ones back afterwards. One test holds each sound to limits
 * of length and loudness, the other compares the pitch of two clicks by counting sign changes.
 */
#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using host::audio::Clip;

// The pause overlay's sounds, checked by ear's proxies: length, loudness, a clean end, pitch.
namespace {

class PauseSounds : public ::testing::Test {
protected:
    void SetUp() override { host::resources().setRoots({SKYVALE_ASSETS_DIR}); }
    void TearDown() override { host::resources().setRoots(previous); }

    // Initialised when the fixture is constructed, before SetUp changes the roots, so it holds the
    // ones to restore.
    std::vector<std::filesystem::path> previous = host::resources().roots();
    host::LogCapture log;
};

constexpr int FULL_SCALE = 32768;

double peak(const Clip& clip)
{
    int largest = 0;
    // The extreme -32768 gives a peak of exactly 1, and a clip with no samples gives 0.
    for (const auto s : clip.samples()) largest = std::max(largest, std::abs(static_cast<int>(s)));
    return static_cast<double>(largest) / FULL_SCALE;
}

// Sign changes a second: a rough measure of how high a short sound sits.
double crossingsPerSecond(const Clip& clip)
{
    // Zero counts as positive, so a wave that only touches zero from above adds nothing. A 1000 Hz
    // sine in one channel gives about 2000 a second, two for each cycle.
    const auto s = clip.samples();
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / clip.duration();
}

struct Expected {
    const char* name;
    double shortest, longest; // seconds
};

const Expected SOUNDS[] = {
    {"Sounds/ButtonSelect", 0.03, 0.15},
    {"Sounds/ButtonCancel", 0.03, 0.15},
    {"Sounds/RuzuHit", 0.3, 1.0},
};

TEST_F(PauseSounds, EachIsShortAudibleUnclippedAndEndsInSilence)
{
    for (const auto& e : SOUNDS) {
        const auto clip = Clip::fromResource(e.name);
        ASSERT_TRUE(clip) << e.name;
        EXPECT_GE(clip->duration(), e.shortest) << e.name;
        EXPECT_LE(clip->duration(), e.longest) << e.name;
        EXPECT_GT(peak(*clip), 0.2) << e.name;
        EXPECT_LT(peak(*clip), 0.95) << e.name;
        // The last sample must stay below 327, about one percent of full scale.
        EXPECT_LT(std::abs(clip->samples().back()), FULL_SCALE / 100) << e.name << " ends in a click";
    }
    // Any captured line fails the test, not just an error.
    EXPECT_TRUE(log.lines().empty());
}

// Confirm is the bright one, going back the lower one.
TEST_F(PauseSounds, TheConfirmClickSitsAboveTheBackClick)
{
    const auto select = Clip::fromResource("Sounds/ButtonSelect");
    const auto cancel = Clip::fromResource("Sounds/ButtonCancel");
    ASSERT_TRUE(select && cancel);
    // Twice the crossings means more than an octave between the two clicks.
    EXPECT_GT(crossingsPerSecond(*select), 2 * crossingsPerSecond(*cancel));
}

} // namespace
