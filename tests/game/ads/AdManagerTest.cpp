/*
 * Drives AdManager against a fake SDK and checks that a request for an advertisement ends in the
 * right callback, the right number of times. The fixture installs the fake and writes the settings
 * before a test creates the manager; FinishInit then plays the SDK's answer, on which the manager
 * loads both kinds of advertisement and creates the banner. Tests ask for a show, raise the SDK's
 * closing, failure and reward events by hand, and let time pass with Run or Wait. Outcomes are
 * read from the callback counters, the fake's call list, the analytics events, and the manager's
 * cooldown timer and retry counts.
 */
#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "platform/core/Application.h"
#include "platform/storage/Settings.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace adtest;

namespace {

// Counts how often each completion is called. The callbacks capture this, so a Counts must stay in
// place and outlive the last moment the manager could call one of them.
struct Counts {
    int close = 0, success = 0, fail = 0;
    // When set, each completion is also written here, to see where it falls among the SDK calls.
    std::vector<std::string>* trace = nullptr;
    AdManager::Callback Close() {
        return [this] {
            ++close;
            Note("close");
        };
    }
    AdManager::Callback Success() {
        return [this] {
            ++success;
            Note("success");
        };
    }
    AdManager::Callback Fail() {
        return [this] {
            ++fail;
            Note("fail");
        };
    }
    void Note(const char* what) {
        if (trace) trace->push_back(what);
    }
};

class AdManagerTest : public AdFixture {
  protected:
    // Everything the manager reads at creation has to be in place first, so this installs the SDK
    // and the settings but leaves creating the manager to the test.
    void SetUp() override {
        AdFixture::SetUp();
        auto fake = std::make_unique<FakeAdSdk>();
        // The plain pointer is taken before ownership moves to the service; it lets tests steer
        // the fake and is valid only while the service keeps it.
        sdk = fake.get();
        AdMediationService::Install(std::move(fake));
        Settings::SetString("AdSdkKey", MakeKey());
        // Six different values, so a mix-up of platform or kind shows up in the recorded calls.
        Settings::SetString("AdAndroidInterstitialUnit", "AI");
        Settings::SetString("AdAndroidRewardedUnit", "AR");
        Settings::SetString("AdAndroidBannerUnit", "AB");
        Settings::SetString("AdIosInterstitialUnit", "II");
        Settings::SetString("AdIosRewardedUnit", "IR");
        Settings::SetString("AdIosBannerUnit", "IB");
    }
    AdManager* Make() { return engine->CreateObject("AdManager")->AddComponent<AdManager>(); }
    // Initialised, with one advertisement of each kind loaded.
    AdManager* MakeReady() {
        AdManager* ads = Make();
        // Initialisation comes first because the units are loaded only on the SDK's answer. The
        // ready flags are then raised by hand, without raising the loaded events.
        sdk->FinishInit();
        sdk->interstitialReady = sdk->rewardedReady = true;
        return ads;
    }
    // Plays the SDK's report that the advertisement was closed, on the rewarded or the
    // interstitial event set.
    void Hidden(bool rewarded) {
        (rewarded ? sdk->Rewarded : sdk->Interstitial).OnAdHiddenEvent.Raise("u", AdInfo{});
    }
    void DisplayFailed(bool rewarded) {
        (rewarded ? sdk->Rewarded : sdk->Interstitial)
            .OnAdDisplayFailedEvent.Raise("u", AdErrorInfo{-23, "x"}, AdInfo{});
    }
    // A reward alone does not end the flow in these tests; they raise Hidden as well, before or
    // after it, to play the two orders.
    void Reward() { sdk->Rewarded.OnAdReceivedRewardEvent.Raise("u", AdReward{}, AdInfo{}); }

    FakeAdSdk* sdk = nullptr;
};

TEST_F(AdManagerTest, LivesInTheBootSceneInitialisesOnceAndSurvivesLoads) {
    engine->RegisterScene(
        0, "Boot", [](Engine& e) { e.CreateObject("AdManager")->AddComponent<AdManager>(); });
    engine->RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("HomeRoot"); });
    engine->LoadSceneImmediately(0);
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_EQ(sdk->sdkKey, MakeKey());
    // The Android identifiers are the ones in use.
    EXPECT_EQ(ads->interstitialAdUnit, "AI");
    EXPECT_EQ(ads->rewardedAdUnit, "AR");
    EXPECT_EQ(ads->bannerAdUnit, "AB");
    EXPECT_EQ(ads->iosRewardedAdUnit, "IR");

    // LoadScene takes effect in a later frame, hence the Run before the active scene is checked.
    // The same pointer and a single initialise call afterwards show that the manager was carried
    // over, not made again.
    engine->LoadScene(1);
    Run(0.1f);
    ASSERT_EQ(engine->activeScene().buildIndex, 1);
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(sdk->initializeCalls, 1);

    engine->Destroy(&ads->gameObject());
    Run(0.1f);
    EXPECT_EQ(AdManager::Instance(), nullptr);
    // Its handlers went with it: late SDK events reach nothing.
    sdk->FinishInit();
    // The SDK's answer was held back until now, so a handler left behind by the destroyed manager
    // would show as a first load.
    EXPECT_EQ(sdk->Count("load"), 0);
}

TEST_F(AdManagerTest, WithoutAutoInitialisationTheBootSequenceStartsIt) {
    SceneObject* obj = engine->CreateObject("AdManager");
    // The object is inactive while the component is added, so the flag can be cleared before the
    // manager wakes; on an active object it would already have initialised itself.
    obj->SetActive(false);
    AdManager* ads = obj->AddComponent<AdManager>();
    ads->autoInitialization = false;
    obj->SetActive(true);
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_FALSE(ads->initialized);
    EXPECT_EQ(sdk->initializeCalls, 0);

    int inits = 0;
    ads->Init([&] { ++inits; });
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_EQ(inits, 0);  // not before the SDK answers
    sdk->FinishInit();
    EXPECT_EQ(inits, 1);
    sdk->FinishInit();  // reported again: the same Init answers once
    EXPECT_EQ(inits, 1);
    // Adding 10 tells the two callbacks apart: 1 + 10 gives 11, whereas a first callback fired
    // again would give 12.
    ads->Init([&] { inits += 10; });
    sdk->FinishInit();
    EXPECT_EQ(inits, 11);
    EXPECT_EQ(sdk->Count("load"), 2);  // the units were set up once
}

// Requests made before the SDK's answer end at once, closing the interstitial and failing the
// rewarded one, and reach the SDK neither as a show nor as a load. The second half checks that the
// answer sets the units up exactly once.
TEST_F(AdManagerTest, NothingIsLoadedBeforeTheSdkReportsItIsInitialised) {
    AdManager* ads = Make();
    Run(3);
    EXPECT_EQ(sdk->Count("load"), 0);
    EXPECT_FALSE(ads->IsRewardedReady());

    Counts c;
    ads->ShowInterstitial(c.Close(), false);
    EXPECT_EQ(c.close, 1);  // at once
    ads->ShowRewarded("Revive", c.Success(), c.Fail());
    EXPECT_EQ(c.fail, 1);
    EXPECT_EQ(sdk->Count("show"), 0);
    ads->LoadInterstitial();
    ads->LoadRewardedAd();
    EXPECT_EQ(sdk->Count("load"), 0);
    ads->showBanner();  // no banner yet: nothing to show, but the wish is recorded
    EXPECT_TRUE(ads->bannerVisible);
    EXPECT_EQ(sdk->bannerShows, 0);

    sdk->FinishInit();
    // Comparing the whole list fixes the order of the set-up and also proves that the earlier
    // requests left no call behind.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"load int AI", "load rv AR", "banner AB"}));
    EXPECT_EQ(sdk->bannerPosition, BannerPosition::BottomCenter);
    EXPECT_EQ(sdk->bannerParameter, "adaptive_banner=false");
    EXPECT_EQ(sdk->bannerColor, (Color{0, 0, 0, 1}));

    // A second report of the SDK does not set the units up again.
    sdk->FinishInit();
    EXPECT_EQ(sdk->Count("load"), 2);
    EXPECT_EQ(sdk->Count("banner"), 1);
    // Eighty seconds is longer than the largest retry delay of 64, so a retry wrongly scheduled
    // would have fired by now.
    Run(80);
    EXPECT_EQ(sdk->Count("load"), 2);  // nothing failed, nothing retried
    // One close and one failure from the early requests: the SDK's later answer must not complete
    // them again.
    EXPECT_EQ(c.close + c.fail + c.success, 2);
}

TEST_F(AdManagerTest, BannerShowsAndHides) {
    AdManager* ads = MakeReady();
    ads->showBanner();
    EXPECT_TRUE(ads->bannerVisible);
    ads->hideBanner();
    EXPECT_FALSE(ads->bannerVisible);
    // Exactly one show also means that creating the banner in MakeReady did not display it.
    EXPECT_EQ(sdk->bannerShows, 1);
    EXPECT_EQ(sdk->bannerHides, 1);
}

// --- interstitials -------------------------------------------------------------------------

struct CooldownCase {
    const char* name;
    // Seconds of wall clock between the first advertisement's closing and the second request.
    double gap;
    // A forced request ignores the cooldown.
    bool force;
    int32_t cooldown;
    // Whether the second request reaches the SDK; if not, its close comes after a second's delay
    // instead.
    bool shows;
};

class InterstitialCooldownTest : public AdManagerTest,
                                 public ::testing::WithParamInterface<CooldownCase> {};

// Shows one interstitial to start the cooldown, then makes a second request after the case's gap.
// With a cooldown of 45, a gap of 44 is held back and a gap of 45 shows, so the limit itself
// counts as elapsed.
TEST_P(InterstitialCooldownTest, SecondRequest) {
    const CooldownCase& k = GetParam();
    AdManager* ads = MakeReady();
    ads->interstitialCooldown = k.cooldown;
    Counts first, second;

    // The first one after launch is never held back: the timer starts at 0.
    ads->ShowInterstitial(first.Close(), false);
    EXPECT_EQ(sdk->Count("show int"), 1);
    Hidden(false);
    EXPECT_EQ(first.close, 1);
    // The timer holds the time of the closing in whole seconds, and the next request is measured
    // from it.
    EXPECT_EQ(ads->interstitialTimer, static_cast<int32_t>(kStart));

    Wait(k.gap);
    sdk->interstitialReady = true;  // reloaded meanwhile
    ads->ShowInterstitial(second.Close(), k.force);
    EXPECT_EQ(sdk->Count("show int"), k.shows ? 2 : 1);
    EXPECT_EQ(second.close, 0);
    if (k.shows) {
        Hidden(false);
        EXPECT_EQ(second.close, 1);
    } else {
        // 0.95 and then 0.1 more straddle the one-second mark, so both an early and a late close
        // would fail.
        Run(0.95f);
        EXPECT_EQ(second.close, 0);
        Run(0.1f);
        EXPECT_EQ(second.close, 1);  // after one second, without showing
    }
    // Two more seconds would reveal a close delivered twice, by the event and by the delay.
    Run(2);
    EXPECT_EQ(second.close, 1);
    EXPECT_EQ(first.close, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialCooldownTest,
    ::testing::Values(CooldownCase{"ThirtySecondsApart", 30, false, 45, false},
                      CooldownCase{"ThirtySecondsApartForced", 30, true, 45, true},
                      CooldownCase{"OneSecondShortOfTheCooldown", 44, false, 45, false},
                      CooldownCase{"AWholeCooldownApart", 45, false, 45, true},
                      CooldownCase{"ConfiguredCooldownOfTen", 30, false, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every way an interstitial request can end calls close exactly once.
enum class IntPath {
    // The SDK has nothing to show: close comes at once and no analytics are sent.
    NotReady,
    ShownAndClosed,
    // The closing is reported twice and followed by a display failure; the extra events must
    // change nothing.
    EventsRepeated,
    DisplayFailed,
    // The timer is stamped just before, so the request falls inside the cooldown.
    CoolingDown,
    // No advertisement is shown even for a forced request; close follows after the same short
    // delay.
    DevelopmentMode
};
struct IntCase {
    const char* name;
    IntPath path;
};

class InterstitialPathTest : public AdManagerTest, public ::testing::WithParamInterface<IntCase> {};

// Sets the manager up for one path, makes the request, plays the SDK's part in the switch, and
// then applies the one rule shared by all paths: a single close.
TEST_P(InterstitialPathTest, CloseIsCalledOnce) {
    const IntPath path = GetParam().path;
    AdManager* ads = MakeReady();
    // A timer of 0 lies far enough back that the cooldown cannot interfere, except where the next
    // lines restart it.
    ads->interstitialTimer = 0;
    if (path == IntPath::NotReady) sdk->interstitialReady = false;
    if (path == IntPath::CoolingDown) ads->ResetInterstitialTimer();
    if (path == IntPath::DevelopmentMode) ads->debugSuccess = true;
    const int32_t timerBefore = ads->interstitialTimer;
    const int loadsBefore = sdk->Count("load int");
    // Drops the analytics of the set-up, so the lists below hold this request's events alone and
    // can be indexed.
    ClearEvents();
    // Moves the clock off kStart, so a timer stamped at the closing reads kStart + 5 and cannot be
    // confused with one stamped earlier. Five seconds still leaves the cooling-down case inside
    // its cooldown.
    Wait(5);

    Counts c;
    ads->ShowInterstitial(c.Close(), path == IntPath::DevelopmentMode);
    switch (path) {
        case IntPath::NotReady:
            EXPECT_EQ(c.close, 1);
            EXPECT_TRUE(Events().empty());
            break;
        case IntPath::ShownAndClosed:
        case IntPath::EventsRepeated:
            EXPECT_EQ(Events(), (std::vector<std::string>{"Ads:INT:Start", "int_start"}));
            EXPECT_EQ(c.close, 0);
            Hidden(false);
            if (path == IntPath::EventsRepeated) {
                Hidden(false);
                DisplayFailed(false);
            }
            EXPECT_EQ(Events(),
                      (std::vector<std::string>{"Ads:INT:Start", "int_start", "Ads:INT:Complete",
                                                "Show:Interstitial", "int_complete"}));
            // Index 3 is Show:Interstitial in the list just compared. It carries the placement
            // none, since an interstitial request names no placement.
            EXPECT_EQ(
                Services::localAnalytics()->events()[3].fields.Dump(),
                R"({"action":"Show","adType":"Interstitial","adSdk":"strutads","placement":"none"})");
            EXPECT_EQ(ads->interstitialTimer, static_cast<int32_t>(kStart + 5));
            // One reload in total, although the repeated path raised three ending events.
            EXPECT_EQ(sdk->Count("load int"), loadsBefore + 1);
            break;
        case IntPath::DisplayFailed:
            // The failure ends the request; the closing raised after it must neither call close
            // again nor restart the timer.
            DisplayFailed(false);
            Hidden(false);
            EXPECT_EQ(Events(), (std::vector<std::string>{"Ads:INT:Start", "int_start"}));
            // An advertisement that never appeared does not start the cooldown, yet it is replaced
            // by a fresh load.
            EXPECT_EQ(ads->interstitialTimer, timerBefore);
            EXPECT_EQ(sdk->Count("load int"), loadsBefore + 1);
            break;
        case IntPath::CoolingDown:
        case IntPath::DevelopmentMode:
            EXPECT_EQ(c.close, 0);
            Run(1.05f);
            EXPECT_EQ(sdk->Count("show"), 0);
            break;
    }
    Run(2);
    EXPECT_EQ(c.close, 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, InterstitialPathTest,
                         ::testing::Values(IntCase{"NotReady", IntPath::NotReady},
                                           IntCase{"ShownAndClosed", IntPath::ShownAndClosed},
                                           IntCase{"EventsRepeated", IntPath::EventsRepeated},
                                           IntCase{"DisplayFailed", IntPath::DisplayFailed},
                                           IntCase{"CoolingDown", IntPath::CoolingDown},
                                           IntCase{"DevelopmentMode", IntPath::DevelopmentMode}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one documented exception: the cooling-down second belongs to the scene that asked.
TEST_F(AdManagerTest, ASceneChangeWithinTheCoolingSecondDropsTheClose) {
    // The manager is made by the boot scene here, as only then does it have a scene change to
    // survive.
    engine->RegisterScene(
        0, "Boot", [](Engine& e) { e.CreateObject("AdManager")->AddComponent<AdManager>(); });
    engine->RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("HomeRoot"); });
    engine->LoadSceneImmediately(0);
    AdManager* ads = AdManager::Instance();
    sdk->FinishInit();
    // Starts the cooldown, so that the request below takes the delayed path instead of showing.
    ads->ResetInterstitialTimer();
    Counts c;
    ads->ShowInterstitial(c.Close(), false);
    // Half a second is inside the one-second delay, so the close is still pending when the scene
    // changes.
    Run(0.5f);
    engine->LoadScene(1);
    Run(2);
    EXPECT_EQ(c.close, 0);
    // The manager itself carries on in the new scene.
    ads->ShowInterstitial(c.Close(), false);
    Run(1.1f);
    // The same counter serves both requests: going from 0 to 1 shows that the first close was
    // dropped for good, not merely late.
    EXPECT_EQ(c.close, 1);
}

// --- rewarded ------------------------------------------------------------------------------

enum class RvPath {
    NotReady,
    DisplayFailed,
    RewardThenClosed,
    // The advertisement closes before any reward, which counts as a failure even if a reward
    // follows.
    ClosedEarly,
    EventsRepeated,
    DevelopmentMode
};
struct RvCase {
    const char* name;
    RvPath path;
    // Which of the two callbacks is expected; the other must stay at zero.
    bool success;
};

class RewardedPathTest : public AdManagerTest, public ::testing::WithParamInterface<RvCase> {};

// Plays one ending of a rewarded request and checks that exactly one of success and fail is
// called. It also checks the follow-up: the interstitial timer, the reload and the removal of the
// handlers.
TEST_P(RewardedPathTest, SuccessOrFailIsCalledOnce) {
    const RvCase& k = GetParam();
    AdManager* ads = MakeReady();
    if (k.path == RvPath::NotReady) sdk->rewardedReady = false;
    if (k.path == RvPath::DevelopmentMode) ads->debugSuccess = true;
    const int loadsBefore = sdk->Count("load rv");
    // Moves the clock so that a timer set by the reward reads kStart + 100, while an untouched one
    // is still 0.
    Wait(100);

    Counts c;
    // Writes the callbacks into the fake's own call list, which puts them in one sequence with the
    // loads and makes their order checkable.
    c.trace = &sdk->calls;
    ads->ShowRewarded("Revive", c.Success(), c.Fail());
    // The two paths that never reach the SDK; the expectations on shows, reloads and call order
    // below depend on this.
    const bool shown = k.path != RvPath::NotReady && k.path != RvPath::DevelopmentMode;
    EXPECT_EQ(sdk->Count("show rv"), shown ? 1 : 0);
    if (shown) {
        EXPECT_EQ(c.success + c.fail, 0);  // nothing before the SDK answers
    }
    switch (k.path) {
        case RvPath::NotReady:
            EXPECT_EQ(c.fail, 1);  // at once
            EXPECT_TRUE(Events().empty());
            break;
        case RvPath::DisplayFailed:
            DisplayFailed(true);
            break;
        case RvPath::RewardThenClosed:
            Reward();
            Hidden(true);
            break;
        case RvPath::ClosedEarly:
            Hidden(true);
            Reward();  // too late
            break;
        case RvPath::EventsRepeated:
            Reward();
            Hidden(true);
            Hidden(true);
            DisplayFailed(true);
            break;
        case RvPath::DevelopmentMode:
            // The development success is delayed by about a second: not yet here, but within the
            // two seconds run after the switch.
            Run(0.95f);
            EXPECT_EQ(c.success, 0);
            break;
    }
    Run(2);
    EXPECT_EQ(c.success, k.success ? 1 : 0);
    EXPECT_EQ(c.fail, k.success ? 0 : 1);
    // Only a granted reward restarts the interstitial cooldown.
    const bool granted = k.success && shown;
    EXPECT_EQ(ads->interstitialTimer, granted ? static_cast<int32_t>(kStart + 100) : 0);
    EXPECT_EQ(sdk->Count("load rv"), loadsBefore + (shown ? 1 : 0));
    if (shown) {
        // The caller hears the outcome first; only then is the next advertisement asked for.
        const std::vector<std::string> tail(sdk->calls.end() - 2, sdk->calls.end());
        EXPECT_EQ(tail, (std::vector<std::string>{k.success ? "success" : "fail", "load rv AR"}));
    }
    // Holds on every path, including those that showed nothing. A handler left over would answer
    // for the next request with this one's callbacks.
    EXPECT_EQ(sdk->Rewarded.OnAdHiddenEvent.count(), 0u);  // the one-shot handlers are gone
    EXPECT_EQ(sdk->Rewarded.OnAdReceivedRewardEvent.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedPathTest,
    ::testing::Values(RvCase{"NotReady", RvPath::NotReady, false},
                      RvCase{"DisplayFailed", RvPath::DisplayFailed, false},
                      RvCase{"RewardThenClosed", RvPath::RewardThenClosed, true},
                      RvCase{"ClosedBeforeTheReward", RvPath::ClosedEarly, false},
                      RvCase{"EventsRepeated", RvPath::EventsRepeated, true},
                      RvCase{"DevelopmentMode", RvPath::DevelopmentMode, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The reward stamps the timer at 1000 seconds after the start. A request 30 seconds later is held
// back and closes after a second; 15 more seconds complete the 45 and the next one shows.
TEST_F(AdManagerTest, AGrantedRewardHoldsTheNextInterstitialBack) {
    AdManager* ads = MakeReady();
    Wait(1000);
    Counts rv, first, second;
    ads->ShowRewarded("RewardMultiplier", rv.Success(), rv.Fail());
    Reward();
    Hidden(true);
    ASSERT_EQ(rv.success, 1);

    Wait(30);
    ads->ShowInterstitial(first.Close(), false);
    EXPECT_EQ(sdk->Count("show int"), 0);
    Run(1.1f);
    EXPECT_EQ(first.close, 1);

    Wait(15);
    ads->ShowInterstitial(second.Close(), false);
    EXPECT_EQ(sdk->Count("show int"), 1);
}

struct PlacementCase {
    const char* name;
    const char* placement;
    // The placement as analytics should report it.
    const char* sent;
    const char* sdkCall;
};

class RewardedPlacementTest : public AdManagerTest,
                              public ::testing::WithParamInterface<PlacementCase> {};

// An empty placement becomes none in analytics but is left out of the SDK call, which then ends
// with the unit's name.
TEST_P(RewardedPlacementTest, AnalyticsAndTheSdkGetThePlacement) {
    const PlacementCase& k = GetParam();
    AdManager* ads = MakeReady();
    ClearEvents();
    ads->ShowRewarded(k.placement, nullptr, nullptr);
    const std::string p = k.sent;
    // Unlike an interstitial, whose Show event is sent after the closing, a rewarded request sends
    // its Show event at the start.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"rv_start", "Show:RewardedVideo", "Ads:RV:Start:" + p}));
    const auto& ev = Services::localAnalytics()->events();
    EXPECT_EQ(ev[0].fields.Dump(), R"({"placement":")" + p + R"("})");
    EXPECT_EQ(ev[1].fields.Dump(),
              R"({"action":"Show","adType":"RewardedVideo","adSdk":"strutads","placement":")" + p +
                  R"("})");
    EXPECT_EQ(sdk->calls.back(), k.sdkCall);
    // No callbacks given: the flow still ends cleanly.
    Hidden(true);
    EXPECT_EQ(sdk->Rewarded.OnAdHiddenEvent.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedPlacementTest,
                         ::testing::Values(PlacementCase{"None", "", "none", "show rv AR"},
                                           PlacementCase{"Revive", "Revive", "Revive",
                                                         "show rv AR Revive"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- load retries --------------------------------------------------------------------------

TEST_F(AdManagerTest, RetryDelayDoublesUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the attempt, capped at 64: attempt 5 gives 32, attempt 6
    // gives 64 and attempt 7 stays there. Attempt 1000 checks that a huge count still meets the
    // cap instead of overflowing.
    const std::vector<std::pair<int32_t, float>> table{{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                       {5, 32}, {6, 64}, {7, 64}, {1000, 64}};
    for (auto [n, seconds] : table) EXPECT_EQ(AdManager::RetryDelay(n), seconds) << n;
}

// Raises load failures by hand and measures how long the manager waits before each new load. The
// waits grow with consecutive failures, and one successful load starts the series again.
TEST_F(AdManagerTest, LoadFailuresRetryAfterTwoFourEightThenResetToTwo) {
    AdManager* ads = Make();
    sdk->FinishInit();
    ASSERT_EQ(sdk->interstitialLoads.size(), 1u);
    auto failInterstitial = [&] {
        sdk->Interstitial.OnAdLoadFailedEvent.Raise("AI", AdErrorInfo{204, "No fill"});
    };
    // Steps until the next interstitial load; returns how long that took.
    auto nextLoad = [&]() -> double {
        const size_t before = sdk->interstitialLoads.size();
        const double from = Time::unscaledTimeAsDouble();
        // Gives up after 6000 frames of a sixtieth, about 100 seconds. That exceeds the longest
        // delay, so a missing retry ends the loop and returns -1 instead of hanging.
        for (int i = 0; i < 100 * 60 && sdk->interstitialLoads.size() == before; ++i)
            engine->Step(1.f / 60);
        return sdk->interstitialLoads.size() > before ? sdk->interstitialLoads.back() - from : -1;
    };

    std::vector<double> gaps;
    for (int i = 0; i < 3; ++i) {
        failInterstitial();
        gaps.push_back(nextLoad());
    }
    ASSERT_EQ(gaps.size(), 3u);
    // The tolerance is slightly more than one frame, about 0.0167 seconds, since a retry can only
    // fire on a step.
    EXPECT_NEAR(gaps[0], 2, 0.02);
    EXPECT_NEAR(gaps[1], 4, 0.02);
    EXPECT_NEAR(gaps[2], 8, 0.02);
    EXPECT_EQ(ads->intRetryAttempt, 3);

    // The kinds retry on their own: a rewarded failure starts its own count at 2 seconds.
    sdk->Rewarded.OnAdLoadFailedEvent.Raise("AR", AdErrorInfo{204, "No fill"});
    EXPECT_EQ(ads->rewardedRetryAttempt, 1);
    EXPECT_EQ(ads->intRetryAttempt, 3);
    Run(2.05f);
    // The load at initialisation plus one retry.
    EXPECT_EQ(sdk->rewardedLoads.size(), 2u);

    // A successful load clears the count, so the next failure is attempt 1 again and waits 2
    // seconds, not the 16 of a fourth failure.
    sdk->Interstitial.OnAdLoadedEvent.Raise("AI", AdInfo{});
    EXPECT_EQ(ads->intRetryAttempt, 0);
    failInterstitial();
    EXPECT_NEAR(nextLoad(), 2, 0.02);
}

// --- configuration -------------------------------------------------------------------------

TEST_F(AdManagerTest, KeysAreSettingsAndNeverLogged) {
    // A distinctive text inside the key, so that even a part of it quoted in a log line is found.
    const std::string marker = "QZXMARKERQZX";
    // Malformed on purpose: the warning path is the one most tempted to print the key, and it may
    // name only which key is wrong.
    Settings::SetString("AdReportKey", "short-" + marker);
    Settings::SetString("AdManagementKey", std::string(86, 'm'));
    AdManager* ads = Make();
    EXPECT_EQ(ads->sdkKey, MakeKey());
    EXPECT_EQ(ads->reportKey, "short-" + marker);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "report key is malformed"));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "management key"));
    for (const auto& line : Log::Lines()) {
        EXPECT_EQ(line.text.find(marker), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(MakeKey()), std::string::npos) << line.text;
    }
}

// The length must be exact: one character fewer or one more is refused even where dashes are
// allowed. The flag decides only whether a dash is accepted.
TEST_F(AdManagerTest, KeyShapes) {
    std::string dashed = MakeKey();
    dashed[10] = '-';
    EXPECT_TRUE(AdManager::IsWellFormedKey(MakeKey(), false));
    EXPECT_FALSE(AdManager::IsWellFormedKey(dashed, false));
    EXPECT_TRUE(AdManager::IsWellFormedKey(dashed, true));
    EXPECT_FALSE(AdManager::IsWellFormedKey(MakeKey().substr(1), true));
    EXPECT_FALSE(AdManager::IsWellFormedKey(MakeKey() + "a", true));
    EXPECT_FALSE(AdManager::IsWellFormedKey("", true));
}

// The fraction is cut off, not rounded, so 0.9 adds nothing, and the offset from UTC is added in
// full.
TEST_F(AdManagerTest, NowIsLocalWallClockSeconds) {
    DeviceClock::SetFixed(kStart + 0.9);
    DeviceClock::SetUtcOffset(3600);
    EXPECT_EQ(AdManager::NowSeconds(), static_cast<int64_t>(kStart) + 3600);
}

TEST_F(AdManagerTest, DevelopmentModeNeedsTheDesktopBuild) {
    // Written before the manager is made, because it takes its debug flag from the settings then.
    Settings::SetInt("AdDebugSuccess", 1);
    AdManager* ads = MakeReady();
    EXPECT_TRUE(ads->debugSuccess);
    EXPECT_TRUE(ads->developmentMode());
    // The debug flag stays set; the platform alone turns development mode off, and it is asked
    // afresh at each call.
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_FALSE(ads->developmentMode());
    Counts c;
    ads->ShowRewarded("Cheats", c.Success(), c.Fail());
    EXPECT_EQ(sdk->Count("show rv"), 1);  // a phone shows the real thing
}

}  // namespace
