// Each look's music lasts a level: it plays at least 90 seconds before any stretch of it comes
// back, its loop point joins without a click, and the file the game plays is the whole of it.
#include "synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/audio/clip.hpp"
#include "host/store/resources.hpp"

namespace {

constexpr double LEAST_SECONDS = 90;
constexpr double WINDOW_SECONDS = 2;   // compared at each section's start
constexpr double SECTION_BEATS = 16;
constexpr float UNLIKE = 0.2f;         // a stretch differs from another by this share of its level

const char* const LOOKS[] = {"Music_Meadow", "Music_Savanna", "Music_Bamboo", "Music_Forest", "Music_Outback", "Music_Ice"};

synth::Score scoreOf(const std::string& look)
{
    std::ifstream in(std::string(SKYVALE_SOURCE_DIR) + "/tools/sound/music/" + look + ".snd");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = synth::parse(text.str());
    if (auto* e = std::get_if<synth::ParseError>(&parsed)) ADD_FAILURE() << look << ":" << e->line << ": " << e->message;
    return std::get_if<synth::Score>(&parsed) ? std::get<synth::Score>(parsed) : synth::Score{};
}

// The beat of the source's first tempo line.
double secondsPerBeat(const std::string& look)
{
    std::ifstream in(std::string(SKYVALE_SOURCE_DIR) + "/tools/sound/music/" + look + ".snd");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("tempo ", 0) == 0) return 60 / std::stod(line.substr(6));
    return 0.5;
}

// How far the stretch at `a` is from the one at `b` (samples wrap round the loop), as a share
// of the first one's level; the best of a sample either way, as notes start on whole samples.
float unlike(const std::vector<float>& s, std::size_t a, std::size_t b, std::size_t length)
{
    float best = 1e9f;
    for (std::size_t shift : {s.size() - 1, std::size_t{0}, std::size_t{1}}) {
        double apart = 0, level = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const float x = s[(a + i) % s.size()], y = s[(b + shift + i) % s.size()];
            apart += std::abs(x - y);
            level += std::abs(x);
        }
        best = std::min(best, static_cast<float>(apart / std::max(level, 1e-9)));
    }
    return best;
}

class LookMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(LookMusic, LastsNinetySecondsBeforeAnyStretchComesBackAndLoopsWithoutAClick)
{
    const std::string look = GetParam();
    const synth::Score score = scoreOf(look);
    ASSERT_TRUE(score.loop) << look;
    EXPECT_GE(score.seconds(), LEAST_SECONDS) << look;
    const std::vector<float> s = synth::render(score);
    ASSERT_FALSE(s.empty());

    // At its loop point the music steps no further than it does anywhere inside.
    float steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest) << look;

    // No section's opening comes back, in any key, within 90 seconds.
    const double rate = score.sampleRate;
    const auto section = static_cast<std::size_t>(SECTION_BEATS * secondsPerBeat(look) * rate);
    const auto window = static_cast<std::size_t>(WINDOW_SECONDS * rate);
    for (std::size_t a = 0; a + section <= s.size(); a += section)
        for (std::size_t lag = section; lag < LEAST_SECONDS * rate && lag < s.size(); lag += section)
            EXPECT_GT(unlike(s, a, a + lag, window), UNLIKE) << look << ": the section at " << a / rate << " s comes back "
                                                             << lag / rate << " s later";

    // The game plays all of it.
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    const auto clip = host::audio::Clip::fromResource("BackgroundMusics/" + look, host::audio::Clip::Loading::Streamed);
    ASSERT_TRUE(clip) << look;
    EXPECT_NEAR(clip->duration(), score.seconds(), 0.05) << look;
}

INSTANTIATE_TEST_SUITE_P(Looks, LookMusic, ::testing::ValuesIn(LOOKS));

} // namespace
