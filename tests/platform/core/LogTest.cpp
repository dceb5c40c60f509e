// The log's echo on standard error: every line by default, only those at or above the level a
// player's console asks for, none when muted; the in-memory lines keep everything either way.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

std::string Echoed(bool echo, LogLevel least) {
    Log::SetEcho(echo);
    Log::SetEchoLevel(least);
    testing::internal::CaptureStderr();
    Log::Info("an info line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    std::string out = testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    Log::SetEchoLevel(LogLevel::Info);
    return out;
}

TEST(LogTest, TheEchoKeepsToItsLevelAndTheLinesKeepEverything) {
    struct Case {
        bool echo;
        LogLevel least;
        const char* expected;
    };
    const Case cases[] = {
        {true, LogLevel::Info,
         "[info] an info line\n[warning] a warning line\n[error] an error line\n"},
        {true, LogLevel::Warning, "[warning] a warning line\n[error] an error line\n"},
        {true, LogLevel::Error, "[error] an error line\n"},
        {false, LogLevel::Info, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Log::Clear();
        EXPECT_EQ(Echoed(c.echo, c.least), c.expected);
        EXPECT_EQ(Log::Lines().size(), 3u);
        EXPECT_TRUE(Log::Contains(LogLevel::Info, "an info line"));
    }
}

}  // namespace
