#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

// The ad mediation SDK as the game reaches it: an SDK key, an initialisation that answers with
// an event, and per kind of advertisement (interstitial, rewarded) loading, a ready check, showing
// and the events of each unit; a banner made once per unit and shown or hidden. Every event is
// delivered on the main thread.
//
// The process has one installed service (the local ad network until another is installed).

// What the SDK reports about the advertisement an event is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;  // the placement given to the show, empty when none
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// A list of handlers that can be added and removed by token. Handlers added or removed while the
// signal is raised take effect from the next raise (a removed one is not called again even in the
// current raise), so a handler may safely unsubscribe itself or others.
template <class... Args>
class AdSignal {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long;

    Token Subscribe(Handler h) {
        handlers_.emplace_back(++last_, std::move(h));
        return last_;
    }
    // Does nothing for a token that is not subscribed (0 included).
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
    }
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

    void Raise(Args... args) const {
        std::vector<Token> tokens;
        tokens.reserve(handlers_.size());
        for (auto& e : handlers_) tokens.push_back(e.first);
        for (Token t : tokens) {
            Handler h;
            for (auto& e : handlers_)
                if (e.first == t) h = e.second;
            if (h) h(args...);
        }
    }

  private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token last_ = 0;
};

// The events of one full-screen kind (interstitial or rewarded); the first argument is the unit.
struct FullscreenAdEvents {
    AdSignal<const std::string&, const AdInfo&> OnAdLoadedEvent;
    AdSignal<const std::string&, const AdErrorInfo&> OnAdLoadFailedEvent;
    AdSignal<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    AdSignal<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    AdSignal<const std::string&, const AdInfo&> OnAdClickedEvent;
    AdSignal<const std::string&, const AdInfo&> OnAdHiddenEvent;
};

struct RewardedAdEvents : FullscreenAdEvents {
    AdSignal<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
};

enum class BannerPosition { TopCenter, BottomCenter };

// A Lifetime, so that handlers and pending answers can hold a Ref and notice when the service is
// replaced or the process state reset.
class AdMediationService : public Lifetime {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    ~AdMediationService() override = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the initialisation; OnSdkInitializedEvent follows once it is done.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    AdSignal<> OnSdkInitializedEvent;
    FullscreenAdEvents Interstitial;
    RewardedAdEvents Rewarded;

    // The installed service; the local ad network is made on first use.
    static AdMediationService& Get();
    // Replaces the installed service (a real SDK's gateway, or a test double).
    static void Install(std::unique_ptr<AdMediationService> service);
};
