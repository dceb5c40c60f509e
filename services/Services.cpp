/*
 * Holds one set of service objects for the process and hands out references to them through their
 * interfaces. The set is built with local implementations on the first use of an accessor or
 * setter. Replacing a service or resetting destroys the old object, so a reference or pointer
 * obtained earlier must not be used afterwards.
 */
#include "services/Services.h"

#include "services/AdMediationService.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalHaptics.h"
#include "services/LocalRemoteConfig.h"
#include "services/LocalSocial.h"
#include "services/ServiceConfig.h"

namespace {
struct All {
    std::unique_ptr<RemoteConfigService> remoteConfig = std::make_unique<LocalRemoteConfig>();
    std::unique_ptr<LocalAnalytics> analytics = std::make_unique<LocalAnalytics>();
    std::unique_ptr<SocialService> social = std::make_unique<LocalSocial>();
    std::unique_ptr<LocalAttribution> attribution = std::make_unique<LocalAttribution>();
    std::unique_ptr<LocalHaptics> haptics = std::make_unique<LocalHaptics>();
};
All& S() {
    static All all;
    return all;
}
}  // namespace

RemoteConfigService& Services::remoteConfig() {
    return *S().remoteConfig;
}
GameAnalyticsService& Services::gameAnalytics() {
    return *S().analytics;
}
// Game and app analytics are two interfaces of one object.
AppAnalyticsService& Services::appAnalytics() {
    return *S().analytics;
}
SocialService& Services::social() {
    return *S().social;
}
AttributionService& Services::attribution() {
    return *S().attribution;
}
HapticsService& Services::haptics() {
    return *S().haptics;
}

// The slot holds the interface type, so the cast yields null once some other implementation is
// installed.
LocalRemoteConfig* Services::localRemoteConfig() {
    return dynamic_cast<LocalRemoteConfig*>(S().remoteConfig.get());
}
LocalAnalytics* Services::localAnalytics() {
    return S().analytics.get();
}
LocalSocial* Services::localSocial() {
    return dynamic_cast<LocalSocial*>(S().social.get());
}
LocalAttribution* Services::localAttribution() {
    return S().attribution.get();
}
LocalHaptics* Services::localHaptics() {
    return S().haptics.get();
}

// Takes ownership and destroys the previous service. s must not be null, because remoteConfig()
// dereferences the slot.
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) {
    S().remoteConfig = std::move(s);
}
void Services::SetSocial(std::unique_ptr<SocialService> s) {
    S().social = std::move(s);
}

// Every outside service of the process back to its local implementation, as at launch.
void Services::ResetProcessState() {
    S() = All{};
    AdMediationService::ResetProcessState();
    ServiceConfig::ResetProcessState();
}
