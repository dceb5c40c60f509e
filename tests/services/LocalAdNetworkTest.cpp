/*
 * Tests of the local ad network, mostly through the game's ad manager as the game itself would use
 * it. The settings are written first, then the network is made from them and installed, and the
 * engine is stepped so that initialisation, load latency and countdowns run on engine time. The
 * tests count the callbacks and events that come back and look at the panel or banner the network
 * puts up. A request that has ended is often run on for some seconds, to catch a second callback.
 * Scripted outcomes replace the player's part where an advertisement has to end by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ads/AdManager.h"
#include "platform/core/Random.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdBanner.h"
#include "services/AdPanel.h"
#include "services/LocalAdNetwork.h"
#include "tests/game/ads/AdTestSupport.h"

using namespace adtest;
using Format = LocalAdNetwork::Format;
using Outcome = LocalAdNetwork::Outcome;

namespace {

class LocalAdNetworkTest : public AdFixture {
  protected:
    // A fresh network made from the current settings.
    LocalAdNetwork& Network() {
        // The service takes ownership of the network, so it is fetched back through Current.
        // Settings have to be written before this call, because the network reads them as it is
        // made.
        AdMediationService::Install(std::make_unique<LocalAdNetwork>());
        return *LocalAdNetwork::Current();
    }
    // The game's configuration and an ad manager on the local network, run until both kinds loaded.
    AdManager* Game(const std::string& bannerUnit = "local-banner") {
        Settings::SetString("AdSdkKey", MakeKey());
        Settings::SetString("AdAndroidInterstitialUnit", "local-int");
        Settings::SetString("AdAndroidRewardedUnit", "local-rv");
        Settings::SetString("AdAndroidBannerUnit", bannerUnit);
        // Short, known times for the tests to count with: a countdown of three seconds and a load
        // latency of a tenth.
        Settings::SetInt("AdCountdownSeconds", 3);
        Settings::SetInt("AdLoadLatencyMs", 100);
        net = &Network();
        AdManager* ads = engine->CreateObject("AdManager")->AddComponent<AdManager>();
        // Covers the initialisation, which takes about 0.3 seconds, and then the 0.1 second load,
        // with some room to spare.
        Run(0.6f);
        return ads;
    }
    // Steps the engine at 60 frames a second until the condition holds, at most 900 steps for the
    // default 15 seconds. The condition is tested before each step, so one that already holds
    // costs no time, and once more after the last step.
    bool RunUntil(const std::function<bool()>& pred, float seconds = 15) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (pred()) return true;
            engine->Step(1.f / 60);
        }
        return pred();
    }

    // Set by Game and borrowed from the service. Tests that call Network directly keep their own
    // reference.
    LocalAdNetwork* net = nullptr;
};

// How often each callback of one request ran. The total tells whether the request has ended, and a
// total of 1 that it ended once.
struct Counts {
    int close = 0, success = 0, fail = 0;
    int total() const { return close + success + fail; }
};

// --- the SDK key ---------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::string key;
    bool accepted;
    // Part of the line expected in the log; empty when no line is expected.
    const char* logged;
};

class SdkKeyTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdkKeyTest, OnlyAWellFormedKeyInitialises) {
    const KeyCase& k = GetParam();
    LocalAdNetwork& n = Network();
    int reports = 0;
    // Subscribed before the initialisation starts, so that a report at any point is counted.
    n.OnSdkInitializedEvent.Subscribe([&] { ++reports; });
    n.SetSdkKey(k.key);
    n.InitializeSdk();
    // The verdict on the key is there at once, while the initialised state is reported later,
    // after the delay that the run below covers.
    EXPECT_EQ(LocalAdNetwork::IsWellFormedSdkKey(k.key), k.accepted);
    EXPECT_EQ(n.sdkKeyAccepted(), k.accepted);
    Run(1);
    EXPECT_EQ(n.IsInitialized(), k.accepted);
    EXPECT_EQ(reports, k.accepted ? 1 : 0);
    if (*k.logged) {
        // A missing key is only a warning; a key of the wrong form is an error.
        EXPECT_TRUE(Log::Contains(k.key.empty() ? LogLevel::Warning : LogLevel::Error, k.logged));
    }
    // Whatever it was, the key itself is written nowhere.
    if (!k.key.empty()) {
        // Searching for the first 20 characters also finds a key that was logged cut short. An
        // empty key is left out because an empty string is found in any line.
        for (const auto& line : Log::Lines()) {
            EXPECT_EQ(line.text.find(k.key.substr(0, 20)), std::string::npos) << line.text;
        }
    }
}

// Works on its own copy of the string, so the caller's key stays as it was. The index must lie
// inside the string.
std::string Replace(std::string s, size_t at, char c) {
    s[at] = c;
    return s;
}

// The malformed keys are each one step away from a good one: a character too few, one too many, or
// the right length with one character that is not allowed. The case names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdkKeyTest,
    ::testing::Values(KeyCase{"WellFormed", MakeKey(), true, ""},
                      KeyCase{"Missing", "", false, "no SDK key"},
                      KeyCase{"OneShort", MakeKey('q').substr(1), false, "malformed"},
                      KeyCase{"OneLong", MakeKey('q') + "q", false, "malformed"},
                      KeyCase{"WithADash", Replace(MakeKey('q'), 50, '-'), false, "malformed"},
                      KeyCase{"WithASpace", Replace(MakeKey('q'), 0, ' '), false, "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, InitialisationTakesAShortDelayAndNothingLoadsBeforeIt) {
    AdManager* ads = nullptr;
    Settings::SetString("AdSdkKey", MakeKey());
    Settings::SetString("AdAndroidRewardedUnit", "local-rv");
    net = &Network();
    ads = engine->CreateObject("AdManager")->AddComponent<AdManager>();
    // The two runs bracket the delay: still not initialised after 0.25 seconds, initialised after
    // 0.35.
    Run(0.25f);
    EXPECT_FALSE(net->IsInitialized());
    EXPECT_EQ(net->loadRequests(Format::Interstitial) + net->loadRequests(Format::Rewarded), 0);
    EXPECT_FALSE(ads->IsRewardedReady());
    Run(0.1f);
    EXPECT_TRUE(net->IsInitialized());
    // The manager asks for one load of each kind as soon as the network is up, without waiting for
    // a request from the game.
    EXPECT_EQ(net->loadRequests(Format::Interstitial), 1);
    EXPECT_EQ(net->loadRequests(Format::Rewarded), 1);
    EXPECT_FALSE(ads->IsRewardedReady());  // still loading
    // Long enough for the load latency, which this test leaves at its default.
    Run(0.6f);
    EXPECT_TRUE(ads->IsRewardedReady());
}

// --- loads ---------------------------------------------------------------------------------

// Which of 40 loads (one per unit, all at once) fill.
std::vector<bool> Fills(LocalAdNetwork& n, const std::function<void(float)>& run) {
    // Counts the answers per unit instead of keeping a flag, so that a unit answered twice shows
    // up as 2 and fails the check for exactly 1.
    std::vector<int> answered(40, 0);
    std::vector<bool> filled(40, false);
    // The handlers hold references to the local vectors, so all loads must be answered before the
    // function returns, and each network is passed through here once.
    n.Interstitial.OnAdLoadedEvent.Subscribe([&](const std::string& u, const AdInfo&) {
        // The number after the letter is the index: unit u17 fills slot 17.
        int i = std::stoi(u.substr(1));
        ++answered[i];
        filled[i] = true;
    });
    n.Interstitial.OnAdLoadFailedEvent.Subscribe([&](const std::string& u, const AdErrorInfo& e) {
        EXPECT_EQ(e.code, LocalAdNetwork::kErrorNoFill);
        ++answered[std::stoi(u.substr(1))];
    });
    for (int i = 0; i < 40; ++i) n.LoadInterstitial("u" + std::to_string(i));
    // The caller sets a latency of 0.25 seconds. After 0.2 no load may be answered, after 0.3 all
    // of them must be.
    run(0.2f);
    EXPECT_EQ(std::count(answered.begin(), answered.end(), 0), 40) << "answered before the latency";
    run(0.1f);
    EXPECT_EQ(std::count(answered.begin(), answered.end(), 1), 40);
    // The ready state has to agree with the event that was sent for the same unit.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(n.IsInterstitialReady("u" + std::to_string(i)), filled[i]);
    return filled;
}

TEST_F(LocalAdNetworkTest, LoadsFillByRateAfterTheLatencyRepeatablyBySeed) {
    // Makes a new network for each seed, so that the draws start afresh. The run at the end gets
    // it past its initialisation, since loads before that fail.
    auto make = [&](std::uint32_t seed) -> LocalAdNetwork& {
        LocalAdNetwork& n = Network();
        n.SetSeed(seed);
        n.SetFillRate(0.5f);
        n.SetLoadLatency(0.25f);
        n.SetSdkKey(MakeKey());
        n.InitializeSdk();
        Run(0.5f);
        return n;
    };
    auto run = [&](float s) { Run(s); };
    // Taken before the loads and compared after them: the network has to draw from a source of its
    // own, or advertisements would change the course of a game.
    const Random::State game = Random::state();
    const std::vector<bool> a = Fills(make(7), run);
    const std::vector<bool> b = Fills(make(7), run);
    const std::vector<bool> c = Fills(make(8), run);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const auto filled = std::count(a.begin(), a.end(), true);
    // At a rate of one half about 20 of 40 fill. The bounds allow 9 to 31, more than three
    // standard deviations each way, and the fixed seed gives the same count on each run.
    EXPECT_GT(filled, 8);
    EXPECT_LT(filled, 32);
    EXPECT_EQ(Random::state(), game);  // the game's random source is untouched
}

TEST_F(LocalAdNetworkTest, FillRateAndLatencyComeFromSettings) {
    // The settings are whole numbers in percent and milliseconds, the network works with a
    // fraction and seconds: 1500 becomes 1.5.
    Settings::SetInt("AdFillPercent", 0);
    Settings::SetInt("AdLoadLatencyMs", 1500);
    LocalAdNetwork& n = Network();
    EXPECT_EQ(n.fillRate(), 0);
    EXPECT_FLOAT_EQ(n.loadLatency(), 1.5f);
}

TEST_F(LocalAdNetworkTest, LoadsWithoutAnAdUnitOrBeforeInitialisationFail) {
    LocalAdNetwork& n = Network();
    std::vector<int> codes;
    n.Rewarded.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const AdErrorInfo& e) { codes.push_back(e.code); });
    // Asked before the initialisation, this load fails with its own code and is not taken up again
    // later: the list ends with exactly two codes, in the order of the requests.
    n.LoadRewardedAd("early");
    n.SetSdkKey(MakeKey());
    n.InitializeSdk();
    Run(0.4f);
    n.LoadRewardedAd("");
    Run(1);
    EXPECT_EQ(codes, (std::vector<int>{LocalAdNetwork::kErrorNotInitialized,
                                       LocalAdNetwork::kErrorInvalidAdUnit}));
}

// --- the advertisement panel ---------------------------------------------------------------

TEST_F(LocalAdNetworkTest, ARewardedAdvertisementSatOutGrantsItsReward) {
    AdManager* ads = Game();
    ASSERT_TRUE(ads->IsRewardedReady());
    Counts c;
    ads->ShowRewarded(
        "Revive", [&] { ++c.success; }, [&] { ++c.fail; });
    AdPanel* panel = net->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind, AdPanel::Kind::Rewarded);
    // On top of everything and kept across scene loads.
    Canvas* canvas = panel->gameObject().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, AdPanel::kSortingOrder);
    EXPECT_EQ(panel->gameObject().sceneHandle(), -1);
    EXPECT_FALSE(ads->IsRewardedReady());  // shown once

    // Of the three seconds 1.5 are left, shown rounded up as 2. After another 1.6 the countdown is
    // past its end at 3.1.
    Run(1.5f);
    EXPECT_EQ(panel->countdownLabel()->text, "Reward in 2");
    Run(1.6f);
    EXPECT_EQ(panel->countdownLabel()->text, "Reward earned");
    EXPECT_EQ(c.total(), 0);  // the reward waits for the player to close it
    // Waiting on does not grant the reward either; the panel stays until its button is pressed.
    Run(5);
    EXPECT_EQ(c.total(), 0);
    panel->closeButton()->Press();
    Run(0.1f);
    EXPECT_EQ(c.success, 1);
    EXPECT_EQ(c.fail, 0);
    EXPECT_EQ(net->panel(), nullptr);
    // A granted reward restarts the wait before the next interstitial. The test of the early close
    // expects the timer to stay at 0.
    EXPECT_EQ(ads->interstitialTimer, static_cast<int32_t>(kStart));
    // The next load starts by itself once the advertisement is closed and needs only the 0.1
    // second latency.
    Run(0.3f);
    EXPECT_TRUE(ads->IsRewardedReady());  // loaded again
}

TEST_F(LocalAdNetworkTest, ClosingARewardedAdvertisementEarlyFailsAndKeepsTheCooldown) {
    AdManager* ads = Game();
    int rewards = 0;
    // Listens to the network's own reward event beside the manager's callbacks, so a reward that
    // the manager ignored would be noticed too.
    net->Rewarded.OnAdReceivedRewardEvent.Subscribe([&](auto&, auto&, auto&) { ++rewards; });
    Counts c;
    ads->ShowRewarded(
        "ShopUnlock", [&] { ++c.success; }, [&] { ++c.fail; });
    Run(1);
    // A rewarded advertisement may be closed after one of its three seconds, at the price of the
    // reward. An interstitial refuses this, as the next test shows.
    EXPECT_TRUE(net->PressClose());
    // Runs past the point where the countdown would have ended, to show that no reward follows the
    // close.
    Run(5);
    EXPECT_EQ(c.fail, 1);
    EXPECT_EQ(c.success, 0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads->interstitialTimer, 0);
}

TEST_F(LocalAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdownAndSurvivesALoad) {
    engine->RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("HomeRoot"); });
    AdManager* ads = Game();
    Counts c;
    ads->ShowInterstitial([&] { ++c.close; }, false);
    ASSERT_NE(net->panel(), nullptr);
    // The scene changes while the advertisement is up. The panel belongs to no scene, so it and
    // its pending callback have to come through.
    engine->LoadScene(1);
    Run(1);
    ASSERT_NE(net->panel(), nullptr);
    EXPECT_FALSE(net->panel()->closeButton()->interactable);
    // The press is refused and reported as such while the countdown runs.
    EXPECT_FALSE(net->PressClose());
    // Together 3.1 seconds, just past the countdown of three.
    Run(2.1f);
    EXPECT_TRUE(net->panel()->closeButton()->interactable);
    EXPECT_TRUE(net->PressClose());
    Run(0.1f);
    EXPECT_EQ(c.close, 1);
    EXPECT_TRUE(Services::localAnalytics()->Has("int_complete"));
}

TEST_F(LocalAdNetworkTest, AConfiguredDisplayFailureCallsFailOnce) {
    // Set before Game, which makes the network that reads it.
    Settings::SetInt("AdDisplayFailPercent", 100);
    AdManager* ads = Game();
    Counts c;
    ads->ShowRewarded(
        "Bribe", [&] { ++c.success; }, [&] { ++c.fail; });
    // The display fails within the call, so there is no panel even for a moment.
    EXPECT_EQ(net->panel(), nullptr);
    Run(3);
    EXPECT_EQ(c.fail, 1);
    EXPECT_EQ(c.success, 0);
    // One load from the start and one after the failure: a failed show uses up the loaded
    // advertisement.
    EXPECT_EQ(net->loadRequests(Format::Rewarded), 2);  // reloaded after the failure
}

// --- scripted outcomes (headless runs) -----------------------------------------------------

struct ScriptCase {
    const char* name;
    Format format;
    Outcome outcome;
    bool panel;    // an advertisement appears
    bool success;  // rewarded: success (else fail); interstitial: always close
};

class ScriptedOutcomeTest : public LocalAdNetworkTest,
                            public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedOutcomeTest, EachRequestEndsAsScriptedWithOneCallback) {
    const ScriptCase& k = GetParam();
    AdManager* ads = Game();
    // Queued for this format alone; the next show of that format takes it from the queue.
    net->Script(k.format, k.outcome);
    Counts c;
    if (k.format == Format::Rewarded)
        ads->ShowRewarded(
            "RewardMultiplier", [&] { ++c.success; }, [&] { ++c.fail; });
    else
        ads->ShowInterstitial([&] { ++c.close; }, true);
    // Looked at straight after the call, before a step could close the panel.
    EXPECT_EQ(net->panel() != nullptr, k.panel);
    EXPECT_EQ(net->scripted(k.format), 0u);  // consumed by this request
    // No button is pressed here: the scripted advertisement has to end on its own within the 15
    // seconds.
    EXPECT_TRUE(RunUntil([&] { return c.total() > 0; }));
    // Gives a second callback time to arrive, which the counts of exactly one below would show.
    Run(6);
    if (k.format == Format::Rewarded) {
        EXPECT_EQ(c.success, k.success ? 1 : 0);
        EXPECT_EQ(c.fail, k.success ? 0 : 1);
    } else {
        EXPECT_EQ(c.close, 1);
    }
    EXPECT_EQ(net->panel(), nullptr);
}

// For a rewarded request both the rewarded and the shown outcome end in success and the others in
// failure. An interstitial calls its close callback for each outcome, even if it was not
// displayed, so the game can carry on.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptedOutcomeTest,
    ::testing::Values(
        ScriptCase{"RewardedRewarded", Format::Rewarded, Outcome::Rewarded, true, true},
        ScriptCase{"RewardedShown", Format::Rewarded, Outcome::Shown, true, true},
        ScriptCase{"RewardedClosedEarly", Format::Rewarded, Outcome::ClosedEarly, true, false},
        ScriptCase{"RewardedDisplayFailed", Format::Rewarded, Outcome::DisplayFailed, false, false},
        ScriptCase{"RewardedNotReady", Format::Rewarded, Outcome::NotReady, false, false},
        ScriptCase{"InterstitialShown", Format::Interstitial, Outcome::Shown, true, true},
        ScriptCase{"InterstitialClosedEarly", Format::Interstitial, Outcome::ClosedEarly, true,
                   true},
        ScriptCase{"InterstitialDisplayFailed", Format::Interstitial, Outcome::DisplayFailed, false,
                   true},
        ScriptCase{"InterstitialNotReady", Format::Interstitial, Outcome::NotReady, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, AScriptIsConsumedOneShowAtATime) {
    AdManager* ads = Game();
    // Each name is parsed and turned back into text, so the two directions have to agree, and the
    // outcomes are queued in this order.
    for (const char* name : {"closed_early", "not_ready", "rewarded"}) {
        auto o = LocalAdNetwork::ParseOutcome(name);
        ASSERT_TRUE(o) << name;
        EXPECT_STREQ(LocalAdNetwork::OutcomeName(*o), name);
        net->Script(Format::Rewarded, *o);
    }
    EXPECT_FALSE(LocalAdNetwork::ParseOutcome("maybe"));
    std::vector<std::string> results;
    // One outcome is used up per show: closed early and not ready both end in failure, the last
    // one in success.
    for (int i = 0; i < 3; ++i) {
        Run(1);  // reloaded (asking the network would use up a scripted "not ready")
        ads->ShowRewarded(
            "Cheats", [&] { results.push_back("success"); }, [&] { results.push_back("fail"); });
        // Waits for exactly one more result than before, so a show that called back twice would
        // fail here.
        ASSERT_TRUE(RunUntil([&] { return results.size() == size_t(i + 1); }));
    }
    EXPECT_EQ(results, (std::vector<std::string>{"fail", "fail", "success"}));
}

// --- the banner ----------------------------------------------------------------------------

TEST_F(LocalAdNetworkTest, TheBannerIsAStripAtTheBottomCentreThatShowsAndHides) {
    AdManager* ads = Game();
    // The manager has the banner made during its start, but hidden until the game asks for it.
    AdBanner* banner = net->banner("local-banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->shown());
    EXPECT_EQ(banner->extraParameters["adaptive_banner"], "false");
    EXPECT_EQ(banner->background()->color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(banner->gameObject().sceneHandle(), -1);

    ads->showBanner();
    EXPECT_TRUE(banner->shown());
    EXPECT_TRUE(ads->bannerVisible);
    Run(0.1f);
    // Measured on the background, the part the player sees. The strip starts at the bottom edge of
    // the screen and its middle lies at half of the 1125 wide screen, 562.5.
    Rect r = banner->background()->gameObject().GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_NEAR(r.y, 0, 0.5f);
    EXPECT_NEAR(r.x + r.width / 2, 1125 / 2.f, 0.5f);
    EXPECT_NEAR(r.height, AdBanner::kHeight, 0.5f);
    // Below a full-screen advertisement, above the game.
    EXPECT_LT(AdBanner::kSortingOrder, AdPanel::kSortingOrder);

    ads->hideBanner();
    EXPECT_FALSE(banner->shown());
    EXPECT_FALSE(ads->bannerVisible);
}

TEST_F(LocalAdNetworkTest, NoBannerWithoutAnAdUnit) {
    AdManager* ads = Game("");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "banner without an ad unit"));
    // Showing is still requested, to make sure that this does not create a banner later on.
    ads->showBanner();
    EXPECT_EQ(net->banner(""), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<AdBanner>(), nullptr);
}

}  // namespace
