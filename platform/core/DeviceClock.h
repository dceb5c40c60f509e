#pragma once

// A reading of the device's clock as local date and time.
struct DeviceTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;            // 0..60 (leap second)
    int dayOfWeek = 4;         // 0 = Sunday
    double epochSeconds = 0;   // seconds since 1970-01-01 00:00:00 UTC
    int utcOffsetSeconds = 0;  // local time minus UTC at this instant
    // The local wall-clock time counted from 1970-01-01 00:00:00 as if it were UTC.
    double localEpochSeconds() const { return epochSeconds + utcOffsetSeconds; }
};

// The device's date and time. Reads the system clock in the system time zone unless tests or
// tools fix it (SetFixed), move it (Advance: a fixed clock jumps, the system clock gains an
// offset and keeps running) or fix the time zone (SetUtcOffset).
class DeviceClock {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static DeviceTime Now();
    static double EpochSeconds() { return Now().epochSeconds; }
    // The local breakdown of an instant under the current time-zone setting.
    static DeviceTime At(double epochSeconds);

    static void SetFixed(double epochSeconds);
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool isFixed();

    static void SetUtcOffset(int seconds);
    static void UseSystemTimeZone();
};
