#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The remote-configuration service as the game reaches it.
enum class FetchTaskState { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    std::string throttledEndTime;  // local date and time
    std::string fetchTime;         // local date and time of the last successful fetch
};

// A configured value in its stored form, with the service's conversions.
struct ConfigValue {
    std::string text;
    // "true"/"1"/"yes"/"on" (any case) are true; anything else is false.
    bool BooleanValue() const;
    // Decimal integer, optionally signed; a fractional number is truncated; otherwise 0.
    int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return text; }
};

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(std::map<std::string, ConfigValue> defaults,
                             std::function<void()> done) = 0;
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskState)> done) = 0;
    virtual FetchInfo Info() const = 0;
    virtual void Activate(std::function<void()> done) = 0;
    // Keys of the active values and the defaults.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};
