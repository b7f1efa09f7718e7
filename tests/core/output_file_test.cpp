/*
 * Checks file writing at its two ends: a full device, reported once per file, and a normal file
 * read back byte for byte. Linux's /dev/full opens normally and fails writes for lack of space.
 */
#include "host/core/output_file.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/core/log.hpp"

TEST(OutputFile, AFailedWriteIsOneLineNamingTheFileAndTheReason)
{
    host::LogCapture log;
    EXPECT_FALSE(host::writeFile("/dev/full", "bytes that find no room"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(host::shown(log.lines()[0]), "ERROR: could not write /dev/full: no space left on the device");
    host::OutputFile out("/dev/full");
    EXPECT_FALSE(out.write("one"));
    EXPECT_FALSE(out.write("two")) << "a failed file takes no more";
    EXPECT_FALSE(out.close());
    // One line came from writeFile and one from `out`; its second write and its close fail
    // silently.
    EXPECT_EQ(log.lines().size(), 2u) << "one line for the file, however many writes failed";
}

TEST(OutputFile, WritesEveryByteAndSaysSo)
{
    // The process id keeps test processes running side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("skyvale-output-" + std::to_string(::getpid()));
    host::LogCapture log;
    EXPECT_TRUE(host::writeFile(file, "all of it\n"));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "all of it\n");
    EXPECT_TRUE(log.lines().empty());
    std::filesystem::remove(file);
}
