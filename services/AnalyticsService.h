/*
 * Two abstract interfaces through which game code reports events without knowing what receives
 * them. One takes design, progression and advertisement events, the other named events with at
 * most one parameter.
 */
#pragma once
#include <cstdint>
#include <string>

// The two analytics SDKs as the game reaches them.
enum class ProgressionStatus { Start, Complete, Fail };
// LocalAnalytics turns each value into text with a switch, so a value added here needs a name
// there or it is written as "?".
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

class GameAnalyticsService {
  public:
    virtual ~GameAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventName) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement) = 0;
};

class AppAnalyticsService {
  public:
    virtual ~AppAnalyticsService() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;
};
