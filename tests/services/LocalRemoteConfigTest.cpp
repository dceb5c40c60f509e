/*
 * Points LocalRemoteConfig at a regular file, a missing one or a named pipe, then checks the
 * fetch's final state, what Info() reports and what was logged. Fetch and Activate answer through
 * callbacks, so the tests pump the main thread before they look at a result. The path comes from
 * the RemoteConfigPath setting, except at the start of the demo test, which uses the default
 * place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Settings.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceConfig.h"
#include "services/ServiceFiles.h"
#include "services/Services.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ProcessTest.h"

namespace {

class LocalRemoteConfigTest : public ServicesProcessTest {
  protected:
    LocalRemoteConfigTest() : ServicesProcessTest("strut-remote-config-test") {}
    // The base goes first: it makes the folder that Path() needs and resets the process, and the
    // latency and outcome are set on top of that.
    void SetUp() override {
        ServicesProcessTest::SetUp();
        config_.SetLatency(0);
        config_.SetOutcome(LocalRemoteConfig::Outcome::Success);
    }
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }
    // One fetch from `path`, answered at once; how it ended.
    FetchTaskState FetchFrom(const std::string& path) {
        // The setting outlives this call, so later fetches in the same test keep this path until
        // it is set again.
        Settings::SetString("RemoteConfigPath", path);
        std::optional<FetchTaskState> state;
        config_.Fetch(0, [&](FetchTaskState s) { state = s; });
        MainThread::Pump();
        EXPECT_TRUE(state.has_value());
        // The check above does not stop the test. Canceled stands for a callback that never came,
        // and no test here expects it, so the caller's comparison fails too.
        return state.value_or(FetchTaskState::Canceled);
    }
    // Constructed with the fixture, before SetUp has made the folder or reset the process.
    LocalRemoteConfig config_;
};

TEST_F(LocalRemoteConfigTest, FileUpToTheSizeLimitIsFetchedAndALargerOrMissingOneFails) {
    // A sound file of exactly the limit, its one string padded to fit.
    const std::string head = R"({"int_timer":10,"pad":")", tail = R"("})";
    // With the limit at 1048576 bytes, the 23 of head and 2 of tail leave 1048551 for the padding.
    const std::string atLimit =
        head + std::string(LocalRemoteConfig::kMaxFileBytes - head.size() - tail.size(), 'x') +
        tail;
    std::ofstream(Path("at-limit.json")) << atLimit;
    // A trailing space is still valid JSON, so only the size can make this file fail. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // fetch.
    std::ofstream(Path("over-limit.json")) << atLimit << ' ';
    EXPECT_EQ(FetchFrom(Path("at-limit.json")), FetchTaskState::Completed);

    struct Case {
        const char* what;
        std::string path;
        const char* why;  // in the warning
    };
    const Case cases[] = {
        {"one byte over the limit", Path("over-limit.json"),
         "larger than the 1048576 bytes allowed"},
        {"missing", Path("none.json"), "no configuration file at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise a warning left by the case before could satisfy the checks.
        Log::Clear();
        EXPECT_EQ(FetchFrom(c.path), FetchTaskState::Faulted);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.why));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.path));
        EXPECT_EQ(config_.Info().lastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST_F(LocalRemoteConfigTest, NamedPipeIsRefusedWithoutWaiting) {
    ASSERT_TRUE(namedpipe::Make(Path("pipe.json")));
    Settings::SetString("RemoteConfigPath", Path("pipe.json"));
    std::optional<FetchTaskState> state;
    config_.Fetch(0, [&](FetchTaskState s) { state = s; });
    // Only the pump runs under the guard, on the helper's thread. The helper waits for that thread
    // to finish before it returns, so reading state afterwards needs no lock.
    EXPECT_TRUE(namedpipe::ReturnsWithoutAWriter(Path("pipe.json"), [] { MainThread::Pump(); }));
    EXPECT_EQ(state, FetchTaskState::Faulted);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not a regular file"));
}

TEST_F(LocalRemoteConfigTest, FetchAndThrottleTimesComeFromTheDeviceClock) {
    std::ofstream(Path("config.json")) << R"({"int_timer":10})";
    DeviceClock::SetFixed(1700000000);  // 2023-11-14 22:13:20 UTC
    DeviceClock::SetUtcOffset(2 * 3600);
    EXPECT_EQ(FetchFrom(Path("config.json")), FetchTaskState::Completed);
    // Two hours on from 22:13:20 passes midnight, so the date has to change along with the hour.
    EXPECT_EQ(config_.Info().fetchTime, "11/15/2023 00:13:20");

    // The same valid file is still in place, so the failure comes from the outcome alone.
    config_.SetOutcome(LocalRemoteConfig::Outcome::Throttled);
    EXPECT_EQ(FetchFrom(Path("config.json")), FetchTaskState::Faulted);
    EXPECT_EQ(config_.Info().throttledEndTime, "11/15/2023 01:13:20");  // an hour on
}

// On the local demo a missing file at the default place is the normal case: the fetch succeeds
// with no keys, so the game runs on its own defaults, and nothing is said above info. A file
// there is served as ever, and a tester's path that names no file is still their slip.
TEST_F(LocalRemoteConfigTest, OnTheDemoNoFileServesTheDefaultsQuietly) {
    ASSERT_TRUE(ServiceConfig::StartDemoUnlessConfigured());
    std::optional<FetchTaskState> state;
    auto fetch = [&] {
        // Clears the answer of the previous call, which could otherwise pass for this one's.
        state.reset();
        config_.Fetch(0, [&](FetchTaskState s) { state = s; });
        MainThread::Pump();
        bool activated = false;
        config_.Activate([&] { activated = true; });
        MainThread::Pump();
        EXPECT_TRUE(activated);
    };
    fetch();
    EXPECT_EQ(state, FetchTaskState::Completed);
    EXPECT_EQ(config_.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(config_.Keys().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "the local demo serves the game's defaults"));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, ""));

    // An output stream creates a file but not its folder, so the folder has to exist first.
    ASSERT_TRUE(ServiceFiles::EnsureFolder());
    std::ofstream(config_.FilePath()) << R"({"int_timer":10})";
    fetch();
    EXPECT_EQ(state, FetchTaskState::Completed);
    EXPECT_EQ(config_.GetValue("int_timer").LongValue(), 10);

    Log::Clear();
    // Naming a path leaves the default place, so a missing file is a failure again even with the
    // demo on.
    EXPECT_EQ(FetchFrom(Path("none.json")), FetchTaskState::Faulted);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no configuration file at"));
}

}  // namespace
