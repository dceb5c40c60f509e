/*
 * Logs events through a LocalAnalytics made in each test and checks the result from two sides: the
 * JSON lines in analytics.jsonl and the names held in memory. The clock test reads the file back
 * through FileLines, the bound test turns file writing off and asks only for the names, and the
 * pipe test puts a named pipe where the file belongs. The base fixture makes the data folder and
 * resets the process before each body runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceFiles.h"
#include "services/Services.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ProcessTest.h"

namespace {

class LocalAnalyticsTest : public ServicesProcessTest {
  protected:
    LocalAnalyticsTest() : ServicesProcessTest("strut-analytics-test") {}
    // Lines come back in file order, so an index is the order of logging. A line that does not
    // parse fails the test but is still pushed, so the count matches the file.
    static std::vector<Json> FileLines() {
        std::vector<Json> lines;
        std::ifstream in(ServiceFiles::Path("analytics.jsonl"));
        for (std::string text; std::getline(in, text);) {
            Json line;
            JsonError error;
            EXPECT_TRUE(Json::Parse(text, line, error)) << text;
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(LocalAnalyticsTest, EventTimesComeFromTheDeviceClock) {
    LocalAnalytics analytics;
    DeviceClock::SetFixed(1700000000.25);
    analytics.NewDesignEvent("first");
    DeviceClock::Advance(90);
    analytics.LogEvent("second");
    const auto lines = FileLines();
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Find("time")->asDouble(), 1700000000.25);
    EXPECT_EQ(lines[1].Find("time")->asDouble(), 1700000090.25);
}

TEST_F(LocalAnalyticsTest, KeptEventsAreBoundedAndTheOldestGoFirst) {
    LocalAnalytics analytics;
    analytics.SetWriteFile(false);
    // One event more than may be kept. With a bound of 3, e0 to e3 are logged, and if three names
    // remain they must be e1, e2, e3.
    const size_t total = LocalAnalytics::kMaxKeptEvents + 1;
    for (size_t i = 0; i < total; ++i) analytics.NewDesignEvent("e" + std::to_string(i));
    const auto names = analytics.Names();
    ASSERT_LE(names.size(), LocalAnalytics::kMaxKeptEvents);
    ASSERT_FALSE(names.empty());
    // The newest, in order, up to the last one.
    for (size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(names[k], "e" + std::to_string(total - names.size() + k));
}

// The events file is appended to on every event: something other than a file in its place must
// neither hold the game nor lose the event.
TEST_F(LocalAnalyticsTest, ANamedPipeInPlaceOfTheEventsFileIsRefusedWithoutWaiting) {
    ASSERT_TRUE(ServiceFiles::EnsureFolder());
    const std::string path = ServiceFiles::Path("analytics.jsonl");
    ASSERT_TRUE(namedpipe::Make(path));
    LocalAnalytics analytics;
    EXPECT_TRUE(
        namedpipe::ReturnsWithoutAReader(path, [&] { analytics.NewDesignEvent("AppOpen"); }));
    EXPECT_TRUE(analytics.Has("AppOpen")) << "kept in memory all the same";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot append to"));
}

}  // namespace
