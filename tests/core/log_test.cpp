/*
 * Checks that a LogCapture collects what host::log and host::logError write while it lives, and
 * that errors can be told apart.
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
        host::LogCapture inner;
        host::log("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    // The inner capture is gone by now, so this line must reach the outer one again.
    host::log("outer");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}
