/*
 * Simulates an ad network: a load marks an ad unit ready, a show uses that readiness up and opens
 * a panel, and the results come back as events. InitializeSdk has to succeed first, since loads
 * and shows fail until its delayed callback has run. Interstitial and rewarded units share the
 * same load and show code, and the format picks the unit map, script queue and event set. The
 * events are raised from callbacks posted to MainThread, which hold a Ref to the network and do
 * nothing once it is gone. Banners take a separate path and raise no events here.
 */
#include "services/LocalAdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/storage/Settings.h"
#include "services/AdBanner.h"
#include "services/AdPanel.h"

namespace {
constexpr const char* kNetworkName = "local";

// Reads a whole-number percentage as a fraction and clamps it first: 25 gives 0.25, 150 gives 1
// and -5 gives 0.
float Percent(const char* key, int fallback) {
    return std::clamp(Settings::GetInt(key, fallback), 0, 100) / 100.f;
}
}  // namespace

// Negative times are raised to zero before use, and the latency goes from milliseconds to seconds,
// so 500 becomes 0.5. Settings are read only here; later changes go through the setters.
LocalAdNetwork::LocalAdNetwork()
    : fillRate_(Percent("AdFillPercent", 100)),
      loadLatency_(std::max(0, Settings::GetInt("AdLoadLatencyMs", 500)) / 1000.f),
      displayFailureRate_(Percent("AdDisplayFailPercent", 0)),
      countdown_(static_cast<float>(std::max(0, Settings::GetInt("AdCountdownSeconds", 5)))),
      generator_(static_cast<std::uint32_t>(Settings::GetInt("AdSeed", 1))) {}

LocalAdNetwork::~LocalAdNetwork() {
    // The panel and banners belong to the engine; take them off the screen with the network.
    MarkDead();
    // onClosed is cleared before the panel is destroyed, so that taking it down cannot report a
    // hidden advertisement on behalf of a network that is going away.
    if (AdPanel* p = panel_.get()) {
        p->onClosed = nullptr;
        p->engine().Destroy(&p->gameObject());
    }
    // The engine may have destroyed a banner already, in which case its Ref gives null and the
    // entry is skipped.
    for (auto& [unit, banner] : banners_)
        if (AdBanner* b = banner.get()) b->engine().Destroy(&b->gameObject());
}

LocalAdNetwork* LocalAdNetwork::Current() {
    return dynamic_cast<LocalAdNetwork*>(&AdMediationService::Get());
}

// The ranges are spelled out instead of using isalnum, so the answer does not depend on the
// locale.
bool LocalAdNetwork::IsWellFormedSdkKey(std::string_view key) {
    if (key.size() != kSdkKeyLength) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Compares against OutcomeName, so the two directions cannot drift apart in spelling. The match is
// exact, including case. A new outcome has to be added to this list as well as to the switch
// below, or it can be named but not parsed.
std::optional<LocalAdNetwork::Outcome> LocalAdNetwork::ParseOutcome(std::string_view name) {
    for (Outcome o : {Outcome::Shown, Outcome::NotReady, Outcome::DisplayFailed,
                      Outcome::ClosedEarly, Outcome::Rewarded})
        if (name == OutcomeName(o)) return o;
    return std::nullopt;
}

const char* LocalAdNetwork::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Shown:
            return "shown";
        case Outcome::NotReady:
            return "not_ready";
        case Outcome::DisplayFailed:
            return "display_failed";
        case Outcome::ClosedEarly:
            return "closed_early";
        case Outcome::Rewarded:
            return "rewarded";
    }
    return "";
}

// Null both for a unit that never had a banner and for one whose banner has since been destroyed.
// The banner methods below rely on this to ignore such units.
AdBanner* LocalAdNetwork::banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : it->second.get();
}

bool LocalAdNetwork::PressClose() {
    AdPanel* p = panel_.get();
    // panel_ may still point to a panel that has closed, so a non-null pointer alone does not mean
    // an advertisement is open.
    if (!p || p->closed() || !p->canClose()) return false;
    p->Close();
    return true;
}

// The generator gives 32-bit values, so dividing by 2^32 puts u in [0, 1). With the strict
// comparison a rate of 0 never succeeds and a rate of 1 always does. At 0.25, a draw of 1073741823
// passes and 1073741824, exactly 0.25, does not.
bool LocalAdNetwork::Draw(float rate) {
    // Always one draw, so the sequence of fills does not depend on the configured rates.
    const double u = generator_() / 4294967296.0;
    return u < rate;
}

// Starts the network at most once. A call after that only raises the initialised event again, and
// a call during the start-up delay adds nothing, because the pending callback will raise it. A
// missing or malformed key raises no event and leaves the state as it was, so a later call with a
// good key can still succeed.
void LocalAdNetwork::InitializeSdk() {
    ++initializeCalls_;
    Ref<LocalAdNetwork> self(this);
    if (initialized_) {
        MainThread::Post([self] {
            if (self) self->OnSdkInitializedEvent.Raise();
        });
        return;
    }
    if (initializing_) return;
    // The key itself is never written anywhere: only whether it is there and has the right shape.
    if (sdkKey_.empty()) {
        Log::Warning("Ad network: no SDK key is set; advertising stays off");
        return;
    }
    if (!IsWellFormedSdkKey(sdkKey_)) {
        Log::Error(
            "Ad network: the SDK key is malformed (expected 86 letters, digits or '_'); "
            "advertising stays off");
        return;
    }
    keyAccepted_ = true;
    initializing_ = true;
    MainThread::Post(
        [self] {
            if (!self) return;
            // The flags change before the event is raised, so a handler can request its first load
            // straight away.
            self->initializing_ = false;
            self->initialized_ = true;
            Log::Info("Ad network: initialised");
            self->OnSdkInitializedEvent.Raise();
        },
        kInitDelay);
}

// Answers each request through a posted event, except one made while the same unit is still
// loading. The request counter goes up first, so it includes requests that fail or are merged.
void LocalAdNetwork::Load(Format format, const std::string& adUnitId) {
    ++(format == Format::Interstitial ? interstitialLoads_ : rewardedLoads_);
    Ref<LocalAdNetwork> self(this);
    auto fail = [self, format, adUnitId](int code, std::string message) {
        if (self)
            self->Events(format).OnAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo{code, message});
    };
    if (!initialized_) {
        MainThread::Post([fail] { fail(kErrorNotInitialized, "The SDK is not initialised"); });
        return;
    }
    if (adUnitId.empty()) {
        MainThread::Post([fail] { fail(kErrorInvalidAdUnit, "No ad unit identifier"); },
                         loadLatency_);
        return;
    }
    UnitState& unit = Units(format)[adUnitId];
    // An advertisement already waiting is reported again without the latency and without a draw,
    // so repeated requests do not shift the sequence of fills.
    if (unit.ready) {
        MainThread::Post([self, format, adUnitId] {
            if (self)
                self->Events(format).OnAdLoadedEvent.Raise(adUnitId,
                                                           AdInfo{adUnitId, kNetworkName, ""});
        });
        return;
    }
    if (unit.loading) return;  // one request per unit at a time; its answer serves both
    unit.loading = true;
    // Drawn when the request is made, not when it is answered, so the fills follow the order of
    // requests whatever the latency is.
    const bool filled = Draw(fillRate_);
    MainThread::Post(
        [self, format, adUnitId, filled, fail] {
            if (!self) return;
            // Looked up again by name, since the callback runs later and captures no reference
            // into the map. The state is updated before the event, so a handler may show the
            // advertisement or ask for another at once.
            UnitState& u = self->Units(format)[adUnitId];
            u.loading = false;
            u.ready = filled;
            if (filled)
                self->Events(format).OnAdLoadedEvent.Raise(adUnitId,
                                                           AdInfo{adUnitId, kNetworkName, ""});
            else
                fail(kErrorNoFill, "No fill");
        },
        loadLatency_);
}

// Not a pure query: a scripted NotReady at the front of the queue is removed by the call that
// reports it. With a script of NotReady then Shown, the first call says no and the second gives
// the unit's real state. The standing outcome counts only when the queue is empty.
bool LocalAdNetwork::IsReady(Format format, const std::string& adUnitId) {
    if (!initialized_) return false;
    auto& script = Queue(format);
    if (!script.empty() && script.front() == Outcome::NotReady) {
        script.pop_front();
        return false;
    }
    if (script.empty() && Standing(format) == Outcome::NotReady) return false;
    auto& units = Units(format);
    auto it = units.find(adUnitId);
    return it != units.end() && it->second.ready;
}

void LocalAdNetwork::FailDisplay(Format format, const AdInfo& info, const std::string& why) {
    Log::Info("Ad network: an advertisement failed to display (" + why + ")");
    Ref<LocalAdNetwork> self(this);
    // The code is chosen by comparing the text, so the "not ready" literals in Show must stay
    // identical to this one. Other reasons give kErrorDisplayFailed.
    const int code = why == "not ready" ? kErrorNotReady : kErrorDisplayFailed;
    MainThread::Post([self, format, info, why, code] {
        if (self)
            self->Events(format).OnAdDisplayFailedEvent.Raise(info.adUnitId, AdErrorInfo{code, why},
                                                              info);
    });
}

// Works in two stages. The first checks can refuse without using up the loaded advertisement or a
// scripted outcome; after them the advertisement is spent, and an outcome decides whether the
// panel opens and how it closes.
void LocalAdNetwork::Show(Format format, const std::string& adUnitId,
                          const std::string& placement) {
    const AdInfo info{adUnitId, kNetworkName, placement};
    auto& units = Units(format);
    auto it = units.find(adUnitId);
    if (!initialized_ || it == units.end() || !it->second.ready) {
        FailDisplay(format, info, "not ready");
        return;
    }
    if (panel_ && !panel_->closed()) {
        FailDisplay(format, info, "another advertisement is showing");
        return;
    }
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        FailDisplay(format, info, "nothing to show it on");
        return;
    }
    // Cleared before the outcome is known, so a display failure also costs the advertisement and
    // the unit must be loaded again.
    it->second.ready = false;  // an advertisement is shown once

    // The queue comes first, then the standing outcome, then a draw against the failure rate. The
    // draw happens only when neither of the others applies, so scripted shows leave the generator
    // where it was. If outcome stays empty, the player closes the panel.
    std::optional<Outcome> outcome;
    auto& script = Queue(format);
    if (!script.empty()) {
        outcome = script.front();
        script.pop_front();
    } else if (auto standing = Standing(format)) {
        outcome = *standing;
    } else if (Draw(displayFailureRate_)) {
        outcome = Outcome::DisplayFailed;
    }
    if (outcome == Outcome::DisplayFailed || outcome == Outcome::NotReady) {
        FailDisplay(format, info, outcome == Outcome::NotReady ? "not ready" : "display failed");
        return;
    }

    // With a countdown of 5, ClosedEarly closes at 1 second and the other outcomes at 5.5; with a
    // countdown of 1 they close at 0.5 and 1.5. The extra half second lets the countdown end, and
    // a reward be posted, before the panel closes. The negative value leaves the closing to the
    // player.
    float autoClose = -1;
    if (outcome == Outcome::ClosedEarly)
        autoClose = std::min(1.f, countdown_ * 0.5f);
    else if (outcome)
        autoClose = countdown_ + 0.5f;
    const bool rewarded = format == Format::Rewarded;
    AdPanel* p =
        AdPanel::Open(*engine, rewarded ? AdPanel::Kind::Rewarded : AdPanel::Kind::Interstitial,
                      countdown_, autoClose);
    panel_ = p;
    Ref<LocalAdNetwork> self(this);
    // The reward hangs on the end of the countdown, not on the closing, so a panel closed before
    // that point earns nothing. Interstitials never get this handler, even when scripted as
    // Rewarded.
    if (rewarded)
        p->onCountdownEnd = [self, info] {
            MainThread::Post([self, info] {
                if (self)
                    self->Rewarded.OnAdReceivedRewardEvent.Raise(info.adUnitId,
                                                                 AdReward{"reward", 1}, info);
            });
        };
    p->onClosed = [self, format, info](bool) {
        MainThread::Post([self, format, info] {
            if (self) self->Events(format).OnAdHiddenEvent.Raise(info.adUnitId, info);
        });
    };
    Log::Info(
        std::string("Ad network: showing ") +
        (rewarded ? "a rewarded advertisement" : "an interstitial") +
        (outcome ? std::string(" (scripted: ") + OutcomeName(*outcome) + ")" : std::string()));
    // Posted rather than raised here, so Show has returned before handlers run.
    MainThread::Post([self, format, info] {
        if (self) self->Events(format).OnAdDisplayedEvent.Raise(info.adUnitId, info);
    });
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (adUnitId.empty()) {
        Log::Warning("Ad network: a banner without an ad unit identifier does not fill");
        return;
    }
    // A second call for a living banner changes nothing, not even its position. If the old banner
    // has been destroyed, a new one replaces its entry.
    if (banner(adUnitId)) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    banners_[adUnitId] = AdBanner::Create(*engine, adUnitId, position);
}

void LocalAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) {
    // A parameter set before CreateBanner is dropped, not remembered; the same holds for the
    // colour and for showing and hiding.
    if (AdBanner* b = banner(adUnitId)) b->extraParameters[key] = value;
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (AdBanner* b = banner(adUnitId)) b->SetBackgroundColor(color);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (AdBanner* b = banner(adUnitId)) b->Show();
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (AdBanner* b = banner(adUnitId)) b->Hide();
}
