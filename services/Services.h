#pragma once
#include <memory>

#include "services/AnalyticsService.h"
#include "services/AttributionService.h"
#include "services/HapticsService.h"
#include "services/RemoteConfigService.h"
#include "services/SocialService.h"

class LocalAnalytics;
class LocalAttribution;
class LocalHaptics;
class LocalRemoteConfig;
class LocalSocial;

// The outside services of this process. Each starts as its local implementation; a build with a
// real SDK (or a test) installs another behind the same interface.
class Services {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static RemoteConfigService& remoteConfig();
    static GameAnalyticsService& gameAnalytics();
    static AppAnalyticsService& appAnalytics();
    static SocialService& social();
    static AttributionService& attribution();
    static HapticsService& haptics();

    // The local implementations (null once replaced).
    static LocalRemoteConfig* localRemoteConfig();
    static LocalAnalytics* localAnalytics();
    static LocalSocial* localSocial();
    static LocalAttribution* localAttribution();
    static LocalHaptics* localHaptics();

    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> s);
    static void SetSocial(std::unique_ptr<SocialService> s);
};
