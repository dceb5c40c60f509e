#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "services/AdMediationService.h"

class AdBanner;
class AdPanel;

// The ad network of this build, behind the mediation interface: a working local network, not a
// stand-in. It checks the SDK key's shape, initialises after a short delay, fills loads by a
// configured rate after a configured latency, shows full-screen advertisements on an AdPanel
// (sit out the countdown of a rewarded one to earn the reward, close early to lose it) and keeps
// one AdBanner per banner unit. Its answers come through MainThread, like a real SDK's.
//
// Fill and display failures are drawn from the network's own generator, seeded once, so the same
// seed gives the same fills and the game's random source is never touched.
//
// Headless runs script what each show does: a queue of outcomes per kind, one consumed by each
// show (a NotReady at the front is consumed by the ready check instead, which then says no, so
// nothing should poll the ready check while a script runs). Shown and Rewarded sit the countdown
// out and close; ClosedEarly closes after at most a second; DisplayFailed never opens the panel.
// Without a script the panel waits for the player's close button (or PressClose).
//
// Settings read when the network is made (all optional):
//   "AdFillPercent"        loads that fill, 0..100 (100)
//   "AdLoadLatencyMs"      time a load takes (500)
//   "AdDisplayFailPercent" shows that fail to display, 0..100 (0)
//   "AdCountdownSeconds"   length of a full-screen advertisement (5)
//   "AdSeed"               the generator's seed (1)
class LocalAdNetwork : public AdMediationService {
  public:
    enum class Format { Interstitial, Rewarded };
    enum class Outcome { Shown, NotReady, DisplayFailed, ClosedEarly, Rewarded };

    static constexpr float kInitDelay = 0.3f;
    static constexpr size_t kSdkKeyLength = 86;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorInvalidAdUnit = -5603;
    static constexpr int kErrorNotInitialized = -5601;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplayFailed = -23;

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    // The installed service when it is the local network, else null.
    static LocalAdNetwork* Current();
    // An SDK key of the accepted shape: 86 letters, digits or "_".
    static bool IsWellFormedSdkKey(std::string_view key);
    // "shown", "not_ready", "display_failed", "closed_early", "rewarded".
    static std::optional<Outcome> ParseOutcome(std::string_view name);
    static const char* OutcomeName(Outcome o);

    // --- configuration ---
    void SetFillRate(float rate) { fillRate_ = rate; }
    void SetLoadLatency(float seconds) { loadLatency_ = seconds; }
    void SetDisplayFailureRate(float rate) { displayFailureRate_ = rate; }
    void SetCountdown(float seconds) { countdown_ = seconds; }
    void SetSeed(std::uint32_t seed) { generator_.seed(seed); }
    float fillRate() const { return fillRate_; }
    float loadLatency() const { return loadLatency_; }
    float countdown() const { return countdown_; }

    // --- scripted outcomes ---
    void Script(Format format, Outcome outcome) { Queue(format).push_back(outcome); }
    void ClearScript() {
        scriptInterstitial_.clear();
        scriptRewarded_.clear();
    }
    size_t scripted(Format format) const {
        return format == Format::Interstitial ? scriptInterstitial_.size() : scriptRewarded_.size();
    }
    // What every show of that kind does once the queue is empty, until changed (none: the
    // network's settings decide). A standing NotReady makes the ready check say no.
    void SetStandingOutcome(Format format, std::optional<Outcome> outcome) {
        (format == Format::Interstitial ? standingInterstitial_ : standingRewarded_) = outcome;
    }

    // --- what it is doing ---
    bool sdkKeyAccepted() const { return keyAccepted_; }
    int initializeCalls() const { return initializeCalls_; }
    int loadRequests(Format format) const {
        return format == Format::Interstitial ? interstitialLoads_ : rewardedLoads_;
    }
    AdPanel* panel() const { return panel_.get(); }
    AdBanner* banner(const std::string& adUnitId) const;
    // The player's close button on the open advertisement; false when none is open or it cannot
    // be closed yet.
    bool PressClose();

    // --- AdMediationService ---
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial(const std::string& adUnitId) override {
        Load(Format::Interstitial, adUnitId);
    }
    bool IsInterstitialReady(const std::string& adUnitId) override {
        return IsReady(Format::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override {
        Show(Format::Interstitial, adUnitId, "");
    }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) override {
        return IsReady(Format::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) override {
        Show(Format::Rewarded, adUnitId, "");
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        Show(Format::Rewarded, adUnitId, placement);
    }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

  private:
    struct UnitState {
        bool loading = false;
        bool ready = false;
    };
    std::deque<Outcome>& Queue(Format f) {
        return f == Format::Interstitial ? scriptInterstitial_ : scriptRewarded_;
    }
    FullscreenAdEvents& Events(Format f) {
        return f == Format::Interstitial ? Interstitial
                                         : static_cast<FullscreenAdEvents&>(Rewarded);
    }
    std::map<std::string, UnitState>& Units(Format f) {
        return f == Format::Interstitial ? interstitialUnits_ : rewardedUnits_;
    }
    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId);
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void FailDisplay(Format format, const AdInfo& info, const std::string& why);
    bool Draw(float rate);

    std::string sdkKey_;
    bool keyAccepted_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    int initializeCalls_ = 0;
    int interstitialLoads_ = 0, rewardedLoads_ = 0;
    float fillRate_ = 1;
    float loadLatency_ = 0.5f;
    float displayFailureRate_ = 0;
    float countdown_ = 5;
    std::mt19937 generator_;
    std::deque<Outcome> scriptInterstitial_, scriptRewarded_;
    std::optional<Outcome> standingInterstitial_, standingRewarded_;
    std::optional<Outcome> Standing(Format f) const {
        return f == Format::Interstitial ? standingInterstitial_ : standingRewarded_;
    }
    std::map<std::string, UnitState> interstitialUnits_, rewardedUnits_;
    std::map<std::string, Ref<AdBanner>> banners_;
    Ref<AdPanel> panel_;
};
