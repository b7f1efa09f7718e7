/*
 * Checks that captures collect log lines by level, that they nest, and that the console's level
 * does not limit what they keep. The innermost live capture receives the lines, and its
 * destruction hands them back to the one around it.
 */
#include "host/core/log.hpp"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesPlainAndErrorLinesSeparately)
{
    host::LogCapture capture;
    host::log("found UNKNOWN piskel: 12");
    host::logError("PB INITIALIZATION LEVEL IN XML LOAD !");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("UNKNOWN piskel"));
    EXPECT_FALSE(capture.containsError("UNKNOWN piskel"));
    EXPECT_TRUE(capture.containsError("PB INITIALIZATION"));
}

TEST(Log, NestedCapturesRestoreTheOuterOne)
{
    host::LogCapture outer;
    {
        // While this one lives the outer capture gets nothing, not even a copy, hence the check
        // that it never saw "inner".
        host::LogCapture inner;
        host::log("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    host::log("outer");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}

// The console shows what the person at it needs (notices, warnings, errors); a lower level shows
// every line; a capture keeps every line whatever the console shows.
TEST(Log, TheConsoleShowsLinesFromItsLevelUpAndACaptureKeepsThemAll)
{
    struct Case {
        host::LogLevel lowest;
        std::string console;
    };
    const Case cases[] = {
        {host::LogLevel::Notice, "told\nWARNING: low\nERROR: broken\n"},
        {host::LogLevel::Debug, "debug: library\ndoing\ntold\nWARNING: low\nERROR: broken\n"},
    };
    for (const Case& c : cases) {
        host::setConsoleLevel(c.lowest);
        // With false the lines still go on to stderr, where the comparison below reads them.
        host::LogCapture capture(false);
        ::testing::internal::CaptureStderr();
        host::logDebug("library");
        host::log("doing");
        host::notice("told");
        host::logWarning("low");
        host::logError("broken");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.console);
        // At Notice the console prints three of the five lines, yet the capture holds all five.
        ASSERT_EQ(capture.lines().size(), 5u);
        EXPECT_EQ(host::shown(capture.lines()[0]), "debug: library");
        EXPECT_EQ(host::shown(capture.lines()[4]), "ERROR: broken");
    }
    // The level outlives the test, so it is put back for the tests that run after this one.
    host::setConsoleLevel(host::LogLevel::Notice);
}
