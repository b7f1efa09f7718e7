#include "recording.hpp"

#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace host::audio;
using media_test::fixture;

namespace {

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Clip, KnowsItsFormat)
{
    host::LogCapture log;
    for (const auto loading : {Clip::Loading::Decoded, Clip::Loading::Streamed}) {
        const auto clip = Clip::load(fixture("tone.wav"), loading);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), kOutputSampleRate);
        EXPECT_EQ(clip->frames(), kOutputSampleRate);
        EXPECT_DOUBLE_EQ(clip->duration(), 1.0);
        EXPECT_EQ(clip->samples().size(), loading == Clip::Loading::Decoded ? std::size_t(kOutputSampleRate) : 0u);
    }
}

struct BadFile {
    const char* name;
    std::string content; // none: the file does not exist
    bool exists = true;
};

class UnreadableClip : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableClip, IsLoggedAndGivesNoClip)
{
    const auto& bad = GetParam();
    const auto file = std::filesystem::path(testing::TempDir()) / bad.name;
    std::filesystem::remove(file);
    if (bad.exists) std::ofstream(file, std::ios::binary) << bad.content;
    host::LogCapture log;
    for (const auto loading : {Clip::Loading::Decoded, Clip::Loading::Streamed}) {
        EXPECT_EQ(Clip::load(file, loading), nullptr);
    }
    EXPECT_TRUE(log.containsError(file.string()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableClip,
    ::testing::Values(BadFile{"missing.wav", "", false}, BadFile{"empty.wav", ""},
                      BadFile{"noise.ogg", std::string(5000, '\x5a')}, BadFile{"header.wav", bytesOf(fixture("tone.wav")).substr(0, 30)},
                      BadFile{"nodata.wav", bytesOf(fixture("tone.wav")).substr(0, 44)}),
    [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

TEST(Clip, ATruncatedFileGivesWhatItHolds)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "half.wav";
    const auto whole = bytesOf(fixture("tone.wav"));
    std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() / 2);
    host::LogCapture log;
    const auto clip = Clip::load(file);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->duration(), 0.5, 0.01);
}

TEST(Clip, FromAResourceNameUnderTheAssetRoots)
{
    host::LogCapture log;
    const auto roots = host::resources().roots();
    host::resources().setRoots({MEDIA_FIXTURES});
    const auto found = Clip::fromResource("loop", Clip::Loading::Streamed);
    const auto outside = Clip::fromResource("../fixtures/loop");
    const auto missing = Clip::fromResource("nothing");
    host::resources().setRoots(roots);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file().extension(), ".ogg");
    EXPECT_TRUE(found->streamed());
    EXPECT_EQ(outside, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.containsError("../fixtures/loop"));
    EXPECT_TRUE(log.containsError("nothing"));
}

} // namespace
