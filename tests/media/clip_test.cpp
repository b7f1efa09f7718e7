/*
 * Loads clips from small fixture files, from damaged copies of them and by resource name, mostly
 * in both loading modes. A file that can't be used must give a null clip and a logged error, while
 * a shortened one still plays as far as it goes.
 */
#include "recording.hpp"

#include "host/audio/clip.hpp"
#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <gtest/gtest.h>

using namespace host::audio;
using media_test::BadFile;
using media_test::bytesOf;
using media_test::fixture;
using media_test::ScratchFile;

namespace {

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
        // A streamed clip knows its length but holds no samples in memory, so samples() is empty.
        EXPECT_EQ(clip->samples().size(), loading == Clip::Loading::Decoded ? std::size_t(kOutputSampleRate) : 0u);
    }
}

class UnreadableClip : public ::testing::TestWithParam<BadFile> {};

// A load that fails must name the file in the log, since the null result says nothing about the
// cause.
TEST_P(UnreadableClip, IsLoggedAndGivesNoClip)
{
    const ScratchFile file(GetParam().name, GetParam().content);
    host::LogCapture log;
    for (const auto loading : {Clip::Loading::Decoded, Clip::Loading::Streamed}) {
        EXPECT_EQ(Clip::load(file.path(), loading), nullptr);
    }
    EXPECT_TRUE(log.containsError(file.path().string()));
}

// The tone cut to 30 bytes ends inside the WAV header; cut to 44 it has a plain header and no
// sound after it.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableClip,
    ::testing::Values(BadFile{"missing.wav", std::nullopt}, BadFile{"empty.wav", ""},
                      BadFile{"noise.ogg", std::string(5000, '\x5a')}, BadFile{"header.wav", bytesOf(fixture("tone.wav")).substr(0, 30)},
                      BadFile{"nodata.wav", bytesOf(fixture("tone.wav")).substr(0, 44)}),
    media_test::nameOf);

TEST(Clip, ATruncatedFileGivesWhatItHolds)
{
    const auto whole = bytesOf(fixture("tone.wav"));
    // The header still announces the full second, so the length must come from the data present.
    // The header's own bytes account for part of the tolerance.
    const ScratchFile file("half.wav", whole.substr(0, whole.size() / 2));
    host::LogCapture log;
    const auto clip = Clip::load(file.path());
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
    // The roots are shared by the whole program, so they are restored before the ASSERT, which
    // would leave the test early on failure.
    host::resources().setRoots(roots);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file().extension(), ".ogg");
    EXPECT_TRUE(found->streamed());
    EXPECT_EQ(outside, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.containsError("../fixtures/loop"));
    EXPECT_TRUE(log.containsError("nothing"));
}

TEST(Clip, AResourceInUseIsShared)
{
    host::LogCapture log;
    const auto roots = host::resources().roots();
    host::resources().setRoots({MEDIA_FIXTURES});
    // first stays alive during the later calls, so the clip is in use when it is asked for again.
    auto first = Clip::fromResource("click");
    const auto again = Clip::fromResource("click");
    const auto streamed = Clip::fromResource("click", Clip::Loading::Streamed);
    host::resources().setRoots(roots);
    EXPECT_EQ(first, again);
    // The loading mode is part of what is shared. This also fails if "click" is not found, as both
    // pointers would then be null.
    EXPECT_NE(first, streamed);
}

} // namespace
