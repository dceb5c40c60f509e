#pragma once
#include <map>
#include <optional>

#include "platform/core/Ref.h"
#include "services/RemoteConfigService.h"

// Remote configuration served from a local JSON file of key to value (path from the setting
// "RemoteConfigPath", by default remote_config.json beside the save folder). Only a regular file
// of up to kMaxFileBytes is read; anything else fails the fetch with a warning, and the defaults
// stay.
//
// How a fetch ends can be steered, for testers and tests, by the setting "RemoteConfigOutcome"
// or by SetOutcome: "success" (the default; a missing file is an error), "throttled", "error",
// "pending", "other" (a failure of no known reason), "canceled" and "never" (the fetch never
// completes). Every answer arrives on the main thread after the latency ("RemoteConfigLatencyMs",
// default 150).
// Answers still queued when the service is replaced are dropped (Lifetime + Ref).
//
// On the local demo (ServiceConfig) with no file at the default place, a successful fetch serves
// no keys, so every accessor takes the game's own default; a file there is served as ever.
class LocalRemoteConfig : public RemoteConfigService, public Lifetime {
  public:
    enum class Outcome { Success, Throttled, Error, Pending, Other, Canceled, Never };
    // A configuration is a few dozen keys; a file larger than this is refused unread.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    void SetDefaults(std::map<std::string, ConfigValue> defaults,
                     std::function<void()> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchTaskState)> done) override;
    FetchInfo Info() const override { return info_; }
    void Activate(std::function<void()> done) override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;

    void SetOutcome(Outcome o) { outcome_ = o; }
    void SetLatency(float seconds) { latency_ = seconds; }
    static std::optional<Outcome> ParseOutcome(const std::string& name);
    std::string FilePath() const;
    int fetchCount() const { return fetchCount_; }

  private:
    Outcome CurrentOutcome() const;
    bool ServesDemo() const;
    float CurrentLatency() const;
    bool ReadFile(std::map<std::string, ConfigValue>& out, std::string& why) const;
    FetchTaskState Conclude(Outcome outcome);  // how a fetch answered ends

    std::map<std::string, ConfigValue> defaults_, fetched_, active_;
    FetchInfo info_;
    std::optional<Outcome> outcome_;
    std::optional<float> latency_;
    int fetchCount_ = 0;
};
