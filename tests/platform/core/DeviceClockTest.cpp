/*
 * Tests a process-wide clock that is set through static calls and read either as broken-down local
 * time or as epoch seconds. The clock runs in one of two modes, pinned to a given epoch or
 * following the system clock, and Advance moves it forward in both. The UTC offset changes the
 * local fields but leaves epochSeconds alone. Each test sets the offset it relies on before
 * reading date fields, because the state is shared by the whole process until ProcessState::Reset.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ProcessState.h"
#include "platform/core/DeviceClock.h"
#include "tests/support/ProcessTest.h"

namespace {

double SystemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

class DeviceClockTest : public EngineProcessTest {};

TEST_F(DeviceClockTest, FixedClockGivesLocalDateAndTime) {
    struct Case {
        const char* what;
        double epoch;
        int utcOffset;
        int year, month, day, hour, minute, second, dayOfWeek;
    };
    const Case cases[] = {
        {"UTC", 1614834367, 0, 2021, 3, 4, 5, 6, 7, 4},
        {"an hour east", 1614834367, 3600, 2021, 3, 4, 6, 6, 7, 4},
        {"back across midnight", 1614834367, -6 * 3600, 2021, 3, 3, 23, 6, 7, 3},
        {"leap day", 1709164770 + 60, 0, 2024, 2, 29, 0, 0, 30, 4},
        {"epoch", 0, 0, 1970, 1, 1, 0, 0, 0, 4},
        {"fraction truncated", 59.75, 0, 1970, 1, 1, 0, 0, 59, 4},
    };
    for (const Case& c : cases) {
        DeviceClock::SetUtcOffset(c.utcOffset);
        DeviceClock::SetFixed(c.epoch);
        DeviceTime t = DeviceClock::Now();
        EXPECT_EQ(t.year, c.year) << c.what;
        EXPECT_EQ(t.month, c.month) << c.what;
        EXPECT_EQ(t.day, c.day) << c.what;
        EXPECT_EQ(t.hour, c.hour) << c.what;
        EXPECT_EQ(t.minute, c.minute) << c.what;
        EXPECT_EQ(t.second, c.second) << c.what;
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek) << c.what;
        // The fraction is cut only from the second field: 59.75 gives second 59, while
        // epochSeconds stays 59.75.
        EXPECT_EQ(t.epochSeconds, c.epoch) << c.what;
        EXPECT_EQ(t.localEpochSeconds(), c.epoch + c.utcOffset) << c.what;
    }
}

TEST_F(DeviceClockTest, AdvanceMovesFixedAndSystemClocks) {
    DeviceClock::SetUtcOffset(0);
    DeviceClock::SetFixed(1709164770);  // 2024-02-28 23:59:30
    DeviceClock::Advance(30);
    EXPECT_EQ(DeviceClock::Now().day, 29);
    DeviceClock::Advance(86400);
    EXPECT_EQ(DeviceClock::Now().month, 3);
    EXPECT_EQ(DeviceClock::Now().day, 1);
    EXPECT_EQ(DeviceClock::EpochSeconds(), 1709164770.0 + 30 + 86400);

    // The 86430 seconds advanced while fixed must not carry over to the system clock.
    DeviceClock::UseSystemClock();
    EXPECT_FALSE(DeviceClock::isFixed());
    EXPECT_NEAR(DeviceClock::EpochSeconds(), SystemSeconds(), 5);
    DeviceClock::Advance(3600);  // the system clock keeps running, an hour ahead
    EXPECT_NEAR(DeviceClock::EpochSeconds(), SystemSeconds() + 3600, 5);

    DeviceClock::SetFixed(100);
    // The reset has to drop both the fixed time and the hour added above.
    ProcessState::Reset();
    EXPECT_FALSE(DeviceClock::isFixed());
    EXPECT_NEAR(DeviceClock::EpochSeconds(), SystemSeconds(), 5);
}

}  // namespace
