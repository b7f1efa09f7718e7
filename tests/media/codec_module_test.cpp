/*
 * Gives the codec module's loader lists of candidate files and checks what it returns and what it
 * writes to the log. Each test holds a log capture open across the load, so a file that is passed
 * over can be told from one that is reported. The tests are compiled only where
 * SKYVALE_VIDEO_MODULE is defined.
 */
#include "recording.hpp"

#include "host/core/log.hpp"
#include "host/video/codec_module.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#ifdef SKYVALE_VIDEO_MODULE

namespace {

namespace fs = std::filesystem;
using host::video::CodecModule;
using media_test::ScratchFile;

TEST(CodecModule, AMissingFileIsPassedOverAndTheNextOneLoads)
{
    const ScratchFile nowhere("nowhere.so");
    host::LogCapture log;
    const std::vector<fs::path> files{nowhere.path(), SKYVALE_BINARY_DIR "/" SKYVALE_VIDEO_MODULE};
    const auto* codecs = CodecModule::load(files);
    ASSERT_NE(codecs, nullptr);
    EXPECT_TRUE(codecs->writesContainer(*host::video::Container::of("clip.mp4")));
    EXPECT_FALSE(codecs->writesContainer(host::video::Container{".not", "notacontainer", false}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(CodecModule, WhatIsNotTheModuleIsOneErrorLineEachAndLoadsNothing)
{
    const ScratchFile nowhere("nowhere.so"), text("text.so", "not a library\n");
    // A real library without the entry point: the C library's own file.
    Dl_info libc{};
    // dladdr names the file an address was loaded from, so the test needs no library path of its
    // own.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::puts), &libc), 0);
    const fs::path other = libc.dli_fname;
    host::LogCapture log;
    const std::vector<fs::path> files{nowhere.path(), text.path(), other};
    EXPECT_EQ(CodecModule::load(files), nullptr);
    EXPECT_TRUE(log.containsError(text.path().string() + " does not open"));
    EXPECT_TRUE(log.containsError(other.string() + " is not the video module"));
    EXPECT_FALSE(log.contains("nowhere"));
    // Three files but two lines: the missing one leaves none.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace

#endif
