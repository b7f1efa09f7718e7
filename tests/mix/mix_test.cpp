// The level's sound as a player hears it, read back with the game's own video reader from
// `--video` runs of the first level (First Flight) flown by the autopilot: the music alone, the effects alone (the
// engine, the pick-ups) and both. Over the first 30 seconds of flight the music stays at
// least 3 dB above the effects, the effects are heard, and the whole mix peaks below -1 dBFS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/game.hpp"
#include "app/options.hpp"
#include "data/keys.hpp"
#include "host/audio/feed.hpp"
#include "host/audio/mixer.hpp"
#include "host/store/preferences.hpp"
#include "host/video/decoder.hpp"
#include "scenes/scenes.hpp"

namespace {

constexpr double FLIGHT_FROM = 3, FLIGHT_TO = 33; // seconds of the video: the fade, then 30 s of flight
constexpr int FRAMES = 36 * 60;
constexpr double MUSIC_ABOVE_EFFECTS_DB = 3, PEAK_BELOW_DBFS = -1, EFFECTS_HEARD_DB = -45;

// The left channel of a video's sound track, as the game's reader gives it.
std::vector<float> soundOf(const std::filesystem::path& file)
{
    auto feed = std::make_shared<host::audio::Feed>(2, host::audio::kOutputSampleRate);
    host::video::Decoder decoder(file, 54, 96, feed);
    EXPECT_TRUE(decoder.hasSound()) << file;
    host::video::Frame f;
    std::vector<std::int16_t> stereo, block(4096);
    // Read as it comes: the reader holds back its sound while it is not taken.
    auto drain = [&] {
        while (const std::size_t n = feed->read(block)) // n stereo frames
            stereo.insert(stereo.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * n));
    };
    while (decoder.next(f)) drain();
    drain();
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(static_cast<float>(stereo[i]) / 32768);
    return left;
}

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

double rmsDb(const std::vector<float>& s, double from, double to)
{
    const auto a = static_cast<std::size_t>(from * host::audio::kOutputSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * host::audio::kOutputSampleRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? decibels(std::sqrt(sum / static_cast<double>(b - a))) : decibels(0);
}

double peakDb(const std::vector<float>& s)
{
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return decibels(peak);
}

struct Mix : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skyvale-mix-" + std::to_string(::getpid()));
    void TearDown() override
    {
        host::usePrefs(host::Preferences::inMemory());
        std::filesystem::remove_all(dir);
    }

    // The video of a run with the music and the effects switched on or off, as the pause would.
    std::filesystem::path record(const std::string& name, bool music, bool effects)
    {
        const auto store = dir / name;
        std::filesystem::create_directories(store);
        {
            auto prefs = host::Preferences::open(store / "preferences.sqlite3");
            prefs.setInt(data::keys::SF_MUSIC, music ? 1 : 0);
            prefs.setInt(data::keys::SF_SOUND, effects ? 1 : 0);
        }
        const auto video = dir / (name + ".mp4");
        auto parsed = app::parseOptions({"--headless", "--data-dir", store.string(), "--level", "1", "--pilot", "1", "--autopilot",
                                         "--frames", std::to_string(FRAMES), "--video", video.string()});
        EXPECT_TRUE(parsed.options) << parsed.error;
        if (parsed.options) {
            EXPECT_EQ(app::runGame(*parsed.options, scenes::registerScenes), 0);
        }
        return video;
    }
};

TEST_F(Mix, TheMusicStaysAboveTheEngineAndEffectsAndTheMixNeverClips)
{
    const auto music = soundOf(record("music", true, false));
    const auto effects = soundOf(record("effects", false, true));
    const auto both = soundOf(record("both", true, true));
    for (const auto* s : {&music, &effects, &both})
        ASSERT_GE(static_cast<double>(s->size()) / host::audio::kOutputSampleRate, FLIGHT_TO) << "the sound track is whole";
    const double m = rmsDb(music, FLIGHT_FROM, FLIGHT_TO), e = rmsDb(effects, FLIGHT_FROM, FLIGHT_TO);
    std::cout << "music " << m << " dB, effects " << e << " dB, both " << rmsDb(both, FLIGHT_FROM, FLIGHT_TO) << " dB, peak "
              << peakDb(both) << " dBFS\n";
    EXPECT_GE(m - e, MUSIC_ABOVE_EFFECTS_DB);
    EXPECT_GT(e, EFFECTS_HEARD_DB); // the engine is still there, under the tune
    EXPECT_LT(peakDb(both), PEAK_BELOW_DBFS);
}

} // namespace
