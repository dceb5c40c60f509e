/*
 * Turns an instant into local date fields, with the instant and the time zone overridden
 * independently in one shared state. Now picks the fixed time or the system time plus the offset,
 * and At then applies the fixed UTC offset or the system zone. UseSystemClock leaves the zone
 * setting alone; ResetProcessState clears both.
 */
#include "platform/core/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
struct ClockState {
    bool fixed = false;
    double fixedAt = 0;
    double offset = 0;  // added to the system clock
    bool zoneFixed = false;
    int zoneOffset = 0;
};
ClockState& C() {
    static ClockState c;
    return c;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

DeviceTime DeviceClock::At(double epochSeconds) {
    DeviceTime out;
    out.epochSeconds = epochSeconds;
    // Floor, not truncation, keeps times before 1970 in the right second: -0.5 becomes -1, which
    // is 23:59:59 UTC the day before.
    std::time_t whole = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm tm{};
    if (C().zoneFixed) {
        // Shifting the instant and reading it as UTC gives local fields: instant 0 with offset
        // 3600 reads 01:00.
        std::time_t shifted = whole + C().zoneOffset;
        gmtime_r(&shifted, &tm);
        out.utcOffsetSeconds = C().zoneOffset;
    } else {
        localtime_r(&whole, &tm);
        out.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
    }
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    out.dayOfWeek = tm.tm_wday;
    return out;
}

DeviceTime DeviceClock::Now() {
    const ClockState& c = C();
    return At(c.fixed ? c.fixedAt : SystemNow() + c.offset);
}

void DeviceClock::SetFixed(double epochSeconds) {
    C().fixed = true;
    C().fixedAt = epochSeconds;
}

void DeviceClock::Advance(double seconds) {
    if (C().fixed)
        C().fixedAt += seconds;
    else
        C().offset += seconds;
}

void DeviceClock::UseSystemClock() {
    C().fixed = false;
    C().offset = 0;
}

bool DeviceClock::isFixed() {
    return C().fixed;
}

void DeviceClock::SetUtcOffset(int seconds) {
    C().zoneFixed = true;
    C().zoneOffset = seconds;
}

void DeviceClock::UseSystemTimeZone() {
    C().zoneFixed = false;
}

void DeviceClock::ResetProcessState() {
    C() = ClockState{};
}
