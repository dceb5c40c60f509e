#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/AdMediationService.h"

// The game's one gateway to the ad mediation SDK. It lives in the boot scene and survives every
// scene load; later scenes reach it through Instance(). It initialises the SDK, keeps one
// interstitial and one rewarded advertisement loaded (reloading after a failure with a back-off
// of 2, 4, 8 ... 64 seconds), holds interstitials back for interstitialCooldown seconds, runs the
// rewarded flow, shows and hides the banner, and sends the advertising analytics.
//
// Every caller's completion is called exactly once: close after an interstitial (at once when
// none is ready, after a second while cooling down), success or fail after a rewarded one. The
// one exception: the one-second delays ride on a tween of the active scene, and a scene change
// within that second discards them together with the scene that asked.
//
// Keys and identifiers are build configuration, read from the stored settings when the component
// is created (an authored value stays when its setting is absent); none is ever logged:
//   "AdSdkKey"                  the SDK key: 86 letters, digits or "_"
//   "AdReportKey"               86 letters, digits, "-" or "_" (not used by any operation)
//   "AdManagementKey"           86 letters, digits, "-" or "_" (not used by any operation)
//   "AdAndroidInterstitialUnit", "AdAndroidRewardedUnit", "AdAndroidBannerUnit"
//   "AdIosInterstitialUnit", "AdIosRewardedUnit", "AdIosBannerUnit"
//   "AdDebugSuccess"            1: in the desktop (editor) build every advertisement is
//                               simulated as a success after a second
class AdManager : public Component {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    using Callback = std::function<void()>;

    // The short name of the mediation SDK in the game-analytics ad events.
    static constexpr const char* kSdkName = "strutads";

    // The live instance; null once it is destroyed.
    static AdManager* Instance();

    // Every show asked of the manager and how it ended, newest last (the newest kMaxRequests):
    // kind "interstitial" or "rewarded"; outcome for an interstitial "shown", "failed",
    // "notready", "cooldown"; for a rewarded one "success", "closeearly", "fail", "notready";
    // "development" for either in development mode. For testers, tools and the developer menu.
    struct Request {
        std::string kind;
        std::string placement;
        std::string outcome;
    };
    static constexpr size_t kMaxRequests = 1000;
    static const std::vector<Request>& requests();
    // Shows ever asked: a reader that remembers the count finds what came since.
    static std::uint64_t requestsMade();

    bool autoInitialization = true;
    std::string sdkKey;
    std::string reportKey;
    std::string managementKey;
    std::string iosInterstitialAdUnit, iosRewardedAdUnit, iosBannerAdUnit;
    std::string androidInterstitialAdUnit, androidRewardedAdUnit, androidBannerAdUnit;
    bool initialized = false;  // initialisation has been started
    std::string interstitialAdUnit, rewardedAdUnit, bannerAdUnit;
    int32_t intRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t interstitialTimer =
        0;  // clock reading at the end of the last interstitial or granted reward
    int32_t interstitialCooldown = 45;
    // The clock's origin is 1970-01-01 00:00:00 (local wall-clock time, counted as UTC).
    bool debugSuccess = false;
    bool bannerVisible = false;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    void Init(Callback onInit);

    void ShowInterstitial(Callback close, bool force);
    bool IsRewardedReady();
    void ShowRewarded(const std::string& placement, Callback success, Callback fail);
    void showBanner();
    void hideBanner();
    void ResetInterstitialTimer();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Whole seconds from the epoch to the device's local date and time (truncated).
    static int64_t NowSeconds();
    // Seconds before the reload after the n-th consecutive load failure: 2^min(6, n).
    static float RetryDelay(int32_t attempt);
    // 86 characters of letters, digits and "_" (and "-" when allowDash).
    static bool IsWellFormedKey(const std::string& key, bool allowDash);
    // The development host (the desktop editor build) with debugSuccess set.
    bool developmentMode() const;

  private:
    struct Showing;
    void OnSdkInitialized(Callback onInit);
    void AfterOneSecond(Callback fn);
    void EndShowing(const std::shared_ptr<Showing>& showing);
    void UnsubscribeAll();

    bool sdkReady_ = false;
    // Handlers that live as long as the manager, by signal.
    std::vector<std::function<void()>> unsubscribe_;
    std::vector<std::shared_ptr<Showing>> showings_;
};
