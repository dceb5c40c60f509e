/*
 * Loads and shows interstitial, rewarded and banner advertisements through AdMediationService and
 * reports back through callbacks. Awake reads the settings and may start Init; the SDK's ready
 * report then subscribes the load handlers, requests the first advertisements and creates the
 * banner. A show call either ends early or registers a Showing, whose handlers stay until a hidden
 * or display-failed event ends it, answers the caller and requests the next load. Handlers that
 * use the manager hold a Ref and test it, because an event may arrive after the manager is gone.
 * Outcomes go into a bounded journal shared by the whole process.
 */
#include "game/ads/AdManager.h"

#include <algorithm>
#include <cmath>

#include "game/tween/EventTween.h"
#include "platform/core/Application.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/storage/Settings.h"
#include "services/ServiceConfig.h"
#include "services/Services.h"

namespace {
Ref<AdManager> g_instance;

// The counter goes on rising when old requests are trimmed, so it can exceed the size of the list.
struct Journal {
    std::vector<AdManager::Request> requests;
    std::uint64_t made = 0;
};
Journal& Requests() {
    static Journal journal;
    return journal;
}

// Dropping half the list at once keeps the costly erase rare: if kMaxRequests were 100, the 101st
// note would drop the oldest 50 and leave 51.
void Note(const char* kind, const std::string& placement, const char* outcome) {
    auto& j = Requests();
    // Keep the newest: a long session must not grow memory without bound.
    if (j.requests.size() >= AdManager::kMaxRequests)
        j.requests.erase(j.requests.begin(), j.requests.begin() + AdManager::kMaxRequests / 2);
    j.requests.push_back({kind, placement.empty() ? "none" : placement, outcome});
    ++j.made;
}

// Subscribes and returns how to unsubscribe; the way back is safe after the service is gone.
template <class Signal, class Fn>
std::function<void()> Subscribe(AdMediationService& sdk, Signal& signal, Fn fn) {
    const auto token = signal.Subscribe(std::move(fn));
    Ref<AdMediationService> ref(&sdk);
    // The signal is captured by reference and is part of the service, so it may be touched only
    // while ref still holds.
    return [ref, &signal, token] {
        if (ref) signal.Unsubscribe(token);
    };
}

void Call(const AdManager::Callback& fn) {
    if (fn) fn();
}

// A setting, or the local demo's value when nothing is configured (ServiceConfig).
void ReadSetting(const char* key, std::string& field) {
    field = ServiceConfig::GetString(key, field);
}
}  // namespace

// One showing of a full-screen advertisement: its one-shot handlers and whether the reward came.
struct AdManager::Showing {
    // Set by the reward event and read by the hidden event, which decides between success and
    // fail.
    bool getReward = false;
    // Makes the ending happen once: a handler that still runs after it returns without calling
    // back.
    bool done = false;
    std::vector<std::function<void()>> unsubscribe;
};

AdManager* AdManager::Instance() {
    return g_instance.get();
}

void AdManager::Awake() {
    if (initialized) return;
    g_instance = this;
    // Keeps the manager, with its subscriptions and cooldown, alive across scene changes.
    engine().DontDestroyOnLoad(&gameObject());

    ReadSetting("AdSdkKey", sdkKey);
    ReadSetting("AdReportKey", reportKey);
    ReadSetting("AdManagementKey", managementKey);
    ReadSetting("AdAndroidInterstitialUnit", androidInterstitialAdUnit);
    ReadSetting("AdAndroidRewardedUnit", androidRewardedAdUnit);
    ReadSetting("AdAndroidBannerUnit", androidBannerAdUnit);
    ReadSetting("AdIosInterstitialUnit", iosInterstitialAdUnit);
    ReadSetting("AdIosRewardedUnit", iosRewardedAdUnit);
    ReadSetting("AdIosBannerUnit", iosBannerAdUnit);
    debugSuccess = Settings::GetInt("AdDebugSuccess", debugSuccess ? 1 : 0) != 0;
    // The two further keys serve the SDK's tooling only; say when they look wrong, never what they
    // are.
    if (!reportKey.empty() && !IsWellFormedKey(reportKey, true))
        Log::Warning("AdManager: the report key is malformed");
    if (!managementKey.empty() && !IsWellFormedKey(managementKey, true))
        Log::Warning("AdManager: the management key is malformed");

    if (autoInitialization) Initialize();
}

void AdManager::OnDestroy() {
    UnsubscribeAll();
}

// Showings cut off here are marked done before their handlers go, so none of their callbacks is
// called afterwards.
void AdManager::UnsubscribeAll() {
    for (auto& u : unsubscribe_) u();
    unsubscribe_.clear();
    for (auto& s : showings_) {
        s->done = true;
        for (auto& u : s->unsubscribe) u();
    }
    showings_.clear();
}

void AdManager::Initialize() {
    Init([] {});
}

// The callback waits for the SDK's report. The handler is subscribed before InitializeSdk, so a
// report made during that call is not missed, and the units are set before it too because
// OnSdkInitialized uses them at once.
void AdManager::Init(Callback onInit) {
    initialized = true;
    AdMediationService& sdk = AdMediationService::Get();
    Ref<AdManager> self(this);
    // One answer per Init: a later report of the SDK belongs to a later Init.
    auto answered = std::make_shared<bool>(false);
    unsubscribe_.push_back(Subscribe(sdk, sdk.OnSdkInitializedEvent, [self, onInit, answered] {
        if (!self || *answered) return;
        *answered = true;
        self->OnSdkInitialized(onInit);
    }));
    interstitialAdUnit = androidInterstitialAdUnit;
    rewardedAdUnit = androidRewardedAdUnit;
    bannerAdUnit = androidBannerAdUnit;
    sdk.SetSdkKey(sdkKey);
    sdk.InitializeSdk();
}

void AdManager::OnSdkInitialized(Callback onInit) {
    AdMediationService& sdk = AdMediationService::Get();
    // A second Init gets its own report; the units are set up once.
    if (!sdkReady_) {
        // Must be set before the first loads below, since both load methods do nothing while it is
        // false.
        sdkReady_ = true;
        Ref<AdManager> self(this);

        unsubscribe_.push_back(Subscribe(sdk, sdk.Interstitial.OnAdLoadedEvent,
                                         [self](const std::string&, const AdInfo&) {
                                             // A successful load ends the run of failures, so the
                                             // next failure waits the shortest delay again.
                                             if (self) self->intRetryAttempt = 0;
                                         }));
        unsubscribe_.push_back(Subscribe(
            sdk, sdk.Interstitial.OnAdLoadFailedEvent,
            [self](const std::string&, const AdErrorInfo&) {
                if (!self) return;
                // Counted before the delay is worked out, so the first failure waits 2 seconds
                // rather than 1.
                ++self->intRetryAttempt;
                self->Invoke("LoadInterstitial", RetryDelay(self->intRetryAttempt), [self] {
                    if (self) self->LoadInterstitial();
                });
            }));
        LoadInterstitial();

        unsubscribe_.push_back(
            Subscribe(sdk, sdk.Rewarded.OnAdLoadedEvent, [self](const std::string&, const AdInfo&) {
                if (self) self->rewardedRetryAttempt = 0;
            }));
        unsubscribe_.push_back(Subscribe(
            sdk, sdk.Rewarded.OnAdLoadFailedEvent, [self](const std::string&, const AdErrorInfo&) {
                if (!self) return;
                // Counted apart from the interstitial's failures, so trouble with one unit does
                // not lengthen the other's delay.
                ++self->rewardedRetryAttempt;
                self->Invoke("LoadRewardedAd", RetryDelay(self->rewardedRetryAttempt), [self] {
                    if (self) self->LoadRewardedAd();
                });
            }));
        LoadRewardedAd();

        sdk.CreateBanner(bannerAdUnit, BannerPosition::BottomCenter);
        sdk.SetBannerExtraParameter(bannerAdUnit, "adaptive_banner", "false");
        sdk.SetBannerBackgroundColor(bannerAdUnit, Color{0, 0, 0, 1});
    }
    initialized = true;
    // Called last, so the callback finds the banner created and the first loads already requested.
    Call(onInit);
}

void AdManager::LoadInterstitial() {
    // Nothing is requested before the SDK says it is ready.
    if (sdkReady_) AdMediationService::Get().LoadInterstitial(interstitialAdUnit);
}

void AdManager::LoadRewardedAd() {
    if (sdkReady_) AdMediationService::Get().LoadRewardedAd(rewardedAdUnit);
}

// Each path leads to close, so the game can continue from there: after one second in development
// mode or during the cooldown, at once when nothing is loaded, otherwise when the showing ends.
// Only teardown of the manager cuts this short.
void AdManager::ShowInterstitial(Callback close, bool force) {
    if (developmentMode()) {
        Note("interstitial", "", "development");
        AfterOneSecond(std::move(close));
        return;
    }
    // With a cooldown of 30 and the timer at 1000, a call at 1020 is skipped and one at 1030 goes
    // on. Force passes over this test only; an advertisement must still be loaded.
    if (NowSeconds() - interstitialTimer < interstitialCooldown && !force) {
        Note("interstitial", "", "cooldown");
        AfterOneSecond(std::move(close));
        return;
    }
    AdMediationService& sdk = AdMediationService::Get();
    if (!sdk.IsInterstitialReady(interstitialAdUnit)) {
        Note("interstitial", "", "notready");
        Call(close);
        return;
    }
    Services::gameAnalytics().NewDesignEvent("Ads:INT:Start");
    Services::appAnalytics().LogEvent("int_start");

    // Shared by the handlers and showings_, so the record lasts as long as either needs it and
    // UnsubscribeAll can still reach it.
    auto showing = std::make_shared<Showing>();
    showings_.push_back(showing);
    Ref<AdManager> self(this);
    showing->unsubscribe.push_back(
        Subscribe(sdk, sdk.Interstitial.OnAdHiddenEvent,
                  [self, showing, close](const std::string&, const AdInfo&) {
                      if (!self || showing->done) return;
                      // Ended before the callback, so close may start another showing without this
                      // one's handlers reacting to its events.
                      self->EndShowing(showing);
                      Note("interstitial", "", "shown");
                      Services::gameAnalytics().NewDesignEvent("Ads:INT:Complete");
                      Services::gameAnalytics().NewAdEvent(AdAction::Show, AdType::Interstitial,
                                                           kSdkName, "none");
                      Services::appAnalytics().LogEvent("int_complete");
                      self->ResetInterstitialTimer();
                      self->LoadInterstitial();
                      Call(close);
                  }));
    showing->unsubscribe.push_back(
        Subscribe(sdk, sdk.Interstitial.OnAdDisplayFailedEvent,
                  [self, showing, close](const std::string&, const AdErrorInfo&, const AdInfo&) {
                      if (!self || showing->done) return;
                      self->EndShowing(showing);
                      Note("interstitial", "", "failed");
                      // The timer is left alone here: an advertisement that never appeared does
                      // not start a new cooldown.
                      self->LoadInterstitial();
                      Call(close);
                  }));
    sdk.ShowInterstitial(interstitialAdUnit);
}

bool AdManager::IsRewardedReady() {
    return AdMediationService::Get().IsRewardedAdReady(rewardedAdUnit);
}

// Calls success or fail, not both. Development mode grants success after one second, and a missing
// advertisement fails at once. The interstitial cooldown does not hold this back, but an earned
// reward restarts it.
void AdManager::ShowRewarded(const std::string& placement, Callback success, Callback fail) {
    auto showing = std::make_shared<Showing>();
    if (developmentMode()) {
        Note("rewarded", placement, "development");
        AfterOneSecond(std::move(success));
        return;
    }
    if (!IsRewardedReady()) {
        Note("rewarded", placement, "notready");
        Call(fail);
        return;
    }
    AdMediationService& sdk = AdMediationService::Get();
    showings_.push_back(showing);
    Ref<AdManager> self(this);
    showing->unsubscribe.push_back(
        Subscribe(sdk, sdk.Rewarded.OnAdHiddenEvent,
                  [self, showing, success, fail, placement](const std::string&, const AdInfo&) {
                      if (!self || showing->done) return;
                      self->EndShowing(showing);
                      Note("rewarded", placement, showing->getReward ? "success" : "closeearly");
                      // Closed before the reward came: no reward, and the interstitial cooldown
                      // goes on.
                      if (showing->getReward) self->ResetInterstitialTimer();
                      // The caller hears the outcome before the next advertisement is asked for.
                      Call(showing->getReward ? success : fail);
                      // Tested again because the caller's callback may have destroyed the manager.
                      if (self) self->LoadRewardedAd();
                  }));
    showing->unsubscribe.push_back(Subscribe(
        sdk, sdk.Rewarded.OnAdDisplayFailedEvent,
        [self, showing, fail, placement](const std::string&, const AdErrorInfo&, const AdInfo&) {
            if (!self || showing->done) return;
            self->EndShowing(showing);
            Note("rewarded", placement, "fail");
            Call(fail);
            if (self) self->LoadRewardedAd();
        }));
    showing->unsubscribe.push_back(
        Subscribe(sdk, sdk.Rewarded.OnAdReceivedRewardEvent,
                  [showing](const std::string&, const AdReward&, const AdInfo&) {
                      // Only records the reward; success is called from the hidden event, once the
                      // advertisement has closed.
                      if (!showing->done) showing->getReward = true;
                  }));

    const std::string p = placement.empty() ? "none" : placement;
    Services::appAnalytics().LogEvent("rv_start", "placement", p);
    Services::gameAnalytics().NewAdEvent(AdAction::Show, AdType::RewardedVideo, kSdkName, p);
    Services::gameAnalytics().NewDesignEvent("Ads:RV:Start:" + p);

    // The word "none" is for the analytics and the journal; the SDK gets no placement at all when
    // the caller gave none.
    if (placement.empty())
        sdk.ShowRewardedAd(rewardedAdUnit);
    else
        sdk.ShowRewardedAd(rewardedAdUnit, placement);
}

// Marks the showing done before removing its handlers, then drops just this record from the list
// by pointer, leaving others in place.
void AdManager::EndShowing(const std::shared_ptr<Showing>& showing) {
    showing->done = true;
    for (auto& u : showing->unsubscribe) u();
    showing->unsubscribe.clear();
    std::erase(showings_, showing);
}

void AdManager::showBanner() {
    AdMediationService::Get().ShowBanner(bannerAdUnit);
    bannerVisible = true;
}

void AdManager::hideBanner() {
    AdMediationService::Get().HideBanner(bannerAdUnit);
    bannerVisible = false;
}

void AdManager::ResetInterstitialTimer() {
    // Holds the time at which the cooldown began, not a countdown, so nothing has to be updated
    // each frame.
    interstitialTimer = static_cast<int32_t>(NowSeconds());
}

void AdManager::AfterOneSecond(Callback fn) {
    // Real time: the delay runs out even while the game is paused.
    EventTween::Create()->SetTime(1).SetIgnoreGameSpeed(true).SetOnComplete(std::move(fn));
}

int64_t AdManager::NowSeconds() {
    return static_cast<int64_t>(DeviceClock::Now().localEpochSeconds());
}

float AdManager::RetryDelay(int32_t attempt) {
    // Doubles with each failure up to a limit: attempts 1, 2 and 3 wait 2, 4 and 8 seconds, and
    // from the sixth on the wait stays at 64.
    return std::pow(2.f, static_cast<float>(std::min(6, attempt)));
}

// Accepts exactly 86 ASCII letters, digits or underscores, plus dashes when allowed. The ranges
// are spelled out, so the locale has no influence. An empty key fails, which is why the callers
// test for that first.
bool AdManager::IsWellFormedKey(const std::string& key, bool allowDash) {
    if (key.size() != 86) return false;
    return std::all_of(key.begin(), key.end(), [allowDash](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || (allowDash && c == '-');
    });
}

bool AdManager::developmentMode() const {
    // The setting alone is not enough: outside the editor it has no effect.
    return debugSuccess && Application::isEditor();
}

const std::vector<AdManager::Request>& AdManager::requests() {
    // Returns the live list, so a later request may move or drop entries; copy what must be kept.
    return Requests().requests;
}
std::uint64_t AdManager::requestsMade() {
    return Requests().made;
}

// Clears what lives outside the manager object, including the running count, so a fresh start does
// not see the previous one's requests.
void AdManager::ResetProcessState() {
    g_instance.reset();
    Requests() = Journal{};
}
