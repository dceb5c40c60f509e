// The win screen: what showing it saves, the interstitial rule, the coin count, the multiplier
// meter and the three ways out of the reward offer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/results/CoinFountain.h"
#include "platform/core/Time.h"
#include "tests/game/results/WinFixture.h"

using namespace wintest;

namespace {

// One piece per slot: nothing to unlock, so the intro leads straight to the coin stage.
constexpr std::array<int, 5> kNoPieces = {1, 1, 1, 1, 1};

// The LevelUA setting and the level expected after a win on level 4: with 0 the level moves on to
// 5, with 1 it stays.
struct ShowCase {
    const char* name;
    int levelUA;
    int32_t levelAfter;
};

class WinShowTest : public WinTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(WinShowTest, ShowingSavesTheLevelAndRewardBeforeAnyAnimation) {
    const ShowCase& c = GetParam();
    Settings::SetInt("LevelUA", c.levelUA);
    GameData::level = 4;
    GameData::gems = 100;
    Build(kNoPieces);
    Open();
    EXPECT_EQ(GameData::level, c.levelAfter);
    EXPECT_EQ(GameData::gems, 300);
    // Read back from storage right after opening: the 100 gems plus the reward of 200, and the new
    // level. A game closed during the animations has therefore lost nothing.
    EXPECT_EQ(Saved(), (std::pair<int32_t, int32_t>{300, c.levelAfter}));
    EXPECT_EQ(win->overlay->color.a, 0) << "nothing has moved yet";
    EXPECT_FALSE(Shown(win->coinsStage));

    ToOffer();
    EXPECT_EQ(win->overlay->color.a, 0.4f);
    EXPECT_EQ(win->BannerTransform->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(win->coinsText->text, "200");
    EXPECT_TRUE(win->rewardCountEnabled);
    EXPECT_TRUE(Live(win->rewardButton));
    EXPECT_TRUE(Live(win->bonusNoThanksButton));
    // The coin count is display alone. The 200 were added at the opening, and adding them again at
    // its end would give 500.
    EXPECT_EQ(GameData::gems, 300) << "the count pays nothing more";
}

INSTANTIATE_TEST_SUITE_P(Win, WinShowTest,
                         ::testing::Values(ShowCase{"NextLevel", 0, 5},
                                           ShowCase{"TestLevelKept", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinTest, ShownAgainWithoutAResetCountsTheWinOnce) {
    Build(kNoPieces);
    Open();
    // Hiding and showing the object runs the screen's showing a second time without a reset, so
    // neither the level nor the gems may be added twice.
    win->gameObject().SetActive(false);
    win->gameObject().SetActive(true);
    EXPECT_EQ(GameData::level, 1);
    EXPECT_EQ(GameData::gems, 200);
    // A new finish resets the screen: that showing is a new win.
    win->gameObject().SetActive(false);
    Open();
    EXPECT_EQ(GameData::gems, 400);
}

TEST_F(WinTest, BalanceAndLevelStopAtTheTopOfTheRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    GameData::level = kMax;
    // Only 50 below the largest value, so adding the reward of 200 would overflow, which is
    // undefined for signed integers. The balance has to stop at the maximum instead, and the level
    // likewise.
    GameData::gems = kMax - 50;
    Build(kNoPieces);
    Open();
    EXPECT_EQ(GameData::level, kMax);
    EXPECT_EQ(GameData::gems, kMax);
    win->GiveCoinReward(4);
    EXPECT_EQ(GameData::gems, kMax);
    EXPECT_EQ(Saved().first, kMax);
}

// The level given is the one just won. The screen raises it before the rule is applied, so with a
// start level of 3 a win on level 1 becomes 2 and shows nothing, while a win on level 2 becomes 3
// and shows one.
struct InterstitialCase {
    const char* name;
    int32_t wonLevel;
    bool interstitial;
};

class WinInterstitialTest : public WinTest,
                            public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(WinInterstitialTest, ShowsOneFromTheStartLevelOnBeforeTheIntro) {
    const InterstitialCase& c = GetParam();
    ABTestManager::interstitialActive = true;
    ABTestManager::interstitialStart = 3;
    GameData::level = c.wonLevel;
    Build(kNoPieces);
    Open();
    EXPECT_EQ(sdk->Count("show int"), c.interstitial ? 1 : 0);
    // Waits the full length of the intro while the advertisement is still open: the coin stage
    // must stay hidden, although the reward has already been paid.
    ToOffer();
    EXPECT_EQ(Shown(win->coinsStage), !c.interstitial) << "the intro waits for the close";
    EXPECT_EQ(GameData::gems, 200) << "the reward is paid before the advertisement";
    if (c.interstitial) {
        CloseInterstitial();
        // The intro starts when the advertisement closes, so its whole length has to be waited out
        // once more.
        ToOffer();
        EXPECT_TRUE(Shown(win->coinsStage));
        EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{"interstitial none shown"}));
    }
    EXPECT_EQ(win->coinsText->text, "200");
}

INSTANTIATE_TEST_SUITE_P(Win, WinInterstitialTest,
                         ::testing::Values(InterstitialCase{"LevelBecomesTwo", 1, false},
                                           InterstitialCase{"LevelBecomesThree", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinTest, CoinCountersGoFromTheOldBalanceToTheNewOne) {
    GameData::gems = 1000;
    Build(kNoPieces);
    Open();
    Text* bar = win->coinBar->transform().Find("coinText")->gameObject().GetComponent<Text>();
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The text may still be empty in the first frames, and stoi throws on an empty string.
        // Only changes of the number are kept.
        if (!bar->text.empty() && (seen.empty() || std::stoi(bar->text) != seen.back()))
            seen.push_back(std::stoi(bar->text));
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_GE(seen.front(), 1000);
    // The first value seen must lie in the lower half of the way from 1000 to 1200, which rules
    // out a counter that begins near its end.
    EXPECT_LT(seen.front(), 1100) << "the count starts near the old balance";
    EXPECT_EQ(seen.back(), 1200);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(win->coinsText->text, "200");
    EXPECT_EQ(hud->gemCounterText->text, "1200") << "the HUD counts in step";
}

TEST_F(WinTest, MultiplierZonesAndTheLabelTheyWrite) {
    Build(kNoPieces);
    Open();
    ToOffer();
    struct Zone {
        float at;
        int32_t multiplier;
        const char* label;
    };
    // The pairs around 0.3667 pin down the first boundary: the value on it still belongs to the
    // lower zone and the next one up to the higher. The last row goes back from the fourth zone to
    // the second, so the label must also follow the needle down.
    const Zone zones[] = {{0.1f, 1, "+200"},        {0.36666667f, 1, "+200"},
                          {0.36666669f, 2, "+400"}, {0.6666667f, 2, "+400"},
                          {0.8f, 3, "+600"},        {0.85555553f, 3, "+600"},
                          {0.9f, 4, "+800"},        {0.5f, 2, "+400"}};
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.at);
        EXPECT_EQ(WinBonusController::GetMultiplier(z.at), z.multiplier);
        // Sets the position directly; the step of length 0 then lets the screen rewrite label,
        // cached multiplier and pointer for exactly this value.
        win->rewardCount = z.at;
        engine->Step(0);  // the meter's update without moving the needle
        EXPECT_EQ(win->rewardCoinsText->text, z.label);
        EXPECT_EQ(win->multiplierCache, z.multiplier);
        // The meter spans a half circle: 0 is 90 degrees, 0.5 is upright at 0, and 1 is -90.
        const Quaternion expected = Quaternion::Euler(0, 0, 90 - 180 * z.at);
        const Quaternion turned = win->rewardPointerTransform->transform().localRotation();
        // A quaternion and its negative are the same turn, so the absolute value of their product
        // is compared with 1. As the turn is about z, the z and w parts are enough.
        EXPECT_NEAR(std::fabs(turned.z * expected.z + turned.w * expected.w), 1, 1e-5);
    }
}

TEST_F(WinTest, NeedleReversesAtTheEndsAndNeverLeavesThem) {
    Build(kNoPieces);
    Open();
    ToOffer();
    // Both fine and coarse steps. At 0.8 of the bar a second a step of a third of a second moves
    // the needle by 0.27 and would carry it past an end, while 200 steps of a sixtieth cover 2.67
    // bars, enough to meet both ends from any start.
    for (float dt : {1.f / 60, 0.2f, 1.f / 3, 0.07f}) {
        SCOPED_TRACE(dt);
        bool sawZero = false, sawOne = false;
        for (int i = 0; i < 200; ++i) {
            const int32_t sign = win->rewardCountSign;
            engine->Step(dt);
            const float r = win->rewardCount;
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 1);
            // Exact comparison is right here, because a needle that would overshoot is put on the
            // end itself. The sign must have turned in that same step, to 1 at the bottom and to
            // -1 at the top.
            if (r == 0 || r == 1) {
                EXPECT_EQ(win->rewardCountSign, -sign) << "turns back at the end it reached";
                EXPECT_EQ(win->rewardCountSign, r == 0 ? 1 : -1);
            }
            sawZero |= r == 0;
            sawOne |= r == 1;
        }
        EXPECT_TRUE(sawZero && sawOne);
    }
}

TEST_F(WinTest, DecliningGoesHomeWithTheBaseRewardOnly) {
    GameData::gems = 50;
    Build(kNoPieces);
    Open();
    ToOffer();
    win->bonusNoThanksButton->Press();
    EXPECT_FALSE(win->rewardCountEnabled);
    EXPECT_FALSE(Live(win->rewardButton));
    EXPECT_FALSE(Live(win->bonusNoThanksButton));
    Frames(2);
    EXPECT_EQ(engine->activeScene().name, "Home");
    // The 50 from before plus the base reward of 200, whatever zone the needle was in.
    EXPECT_EQ(GameData::gems, 250);
    EXPECT_EQ(Saved().first, 250);
    EXPECT_TRUE(AdManager::requests().empty());
}

// With ready false the fail comes back inside the press, so the needle does not stay stopped; with
// true the advertisement opens and is closed early.
struct FailedAd {
    const char* name;
    bool ready;
    const char* outcome;
};

class WinFailedAdTest : public WinTest, public ::testing::WithParamInterface<FailedAd> {};

TEST_P(WinFailedAdTest, PaysNothingAndTheNeedleMovesOnFromWhereItStopped) {
    const FailedAd& c = GetParam();
    Build(kNoPieces);
    Open();
    ToOffer();
    Seconds(0.3f);
    sdk->rewardedReady = c.ready;
    win->rewardButton->Press();
    // Taken after the press, as this is where the needle must stand while the advertisement runs
    // and from where it must go on afterwards.
    const float stopped = win->rewardCount;
    if (c.ready) {
        EXPECT_FALSE(win->rewardCountEnabled);
        EXPECT_FALSE(Live(win->rewardButton));
        EXPECT_FALSE(Live(win->bonusNoThanksButton));
        Frames(10);
        EXPECT_EQ(win->rewardCount, stopped) << "stopped while the advertisement runs";
        FinishRewarded(false);
    }
    EXPECT_EQ(GameData::gems, 200);
    EXPECT_TRUE(Live(win->rewardButton));
    EXPECT_TRUE(Live(win->bonusNoThanksButton));
    EXPECT_TRUE(win->rewardCountEnabled);
    const int32_t sign = win->rewardCountSign;
    Frames(1);
    // One frame at 0.8 of the bar a second, in the direction the needle had; a restart from 0 or a
    // jump over the time spent in the advertisement would not fit.
    EXPECT_NEAR(win->rewardCount, stopped + sign * 0.8f * kDt, 1e-5);
    EXPECT_EQ(AdOutcomes(),
              (std::vector<std::string>{std::string("rewarded RewardMultiplier ") + c.outcome}));
    EXPECT_NE(engine->activeScene().name, "Home");
}

INSTANTIATE_TEST_SUITE_P(Win, WinFailedAdTest,
                         ::testing::Values(FailedAd{"ClosedEarly", true, "closeearly"},
                                           FailedAd{"NotReady", false, "notready"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PaidCase {
    float needle;
    int32_t levelPays;  // coinReward times this, in all
};

TEST_F(WinTest, RewardedAdPaysTheLargerOfThreeAndTheZoneUnderTheNeedle) {
    // The zones here are 1, 2, 3 and 4, and the first three are all raised to 3, so a watched
    // advertisement pays at least three times the reward.
    for (const PaidCase& c :
         {PaidCase{0.1f, 3}, PaidCase{0.5f, 3}, PaidCase{0.8f, 3}, PaidCase{0.95f, 4}})
        EXPECT_EQ(WinBonusController::PaidMultiplier(c.needle), c.levelPays) << c.needle;

    GameData::gems = 10;
    Build(kNoPieces);
    Open();
    ToOffer();
    // Stopped in the top zone: the label offered four times the reward.
    win->rewardCount = 0.95f;
    win->rewardCountSign = 1;
    // Lets the label catch up with the position set by hand, so that the amount offered and the
    // amount paid can be compared.
    engine->Step(0);
    ASSERT_EQ(win->rewardCoinsText->text, "+800");
    win->rewardButton->Press();
    FinishRewarded(true);
    // Four times 200 in all, not on top of the base: 200 came at the opening and the advertisement
    // adds the other 600.
    EXPECT_EQ(GameData::gems, 10 + 800);
    EXPECT_EQ(Saved().first, 810);
    CoinFountain* fountain = win->rewardFountain.get();
    EXPECT_TRUE(fountain->gameObject().activeSelf());
    EXPECT_EQ(fountain->Origin.get(), &win->rewardButton->gameObject());
    EXPECT_EQ(fountain->Target.get(), win->coinBar.get());
    EXPECT_EQ(fountain->transform().childCount(), 20u);
    EXPECT_FALSE(Live(win->rewardButton));
    EXPECT_FALSE(Live(win->bonusNoThanksButton));
    EXPECT_FALSE(win->rewardCountEnabled);
    // The counters must have reached 810 by 1.3 s with the screen still there; the change to Home
    // falls between 1.3 and 1.5 s.
    Seconds(1.3f);
    Text* bar = win->coinBar->transform().Find("coinText")->gameObject().GetComponent<Text>();
    EXPECT_EQ(bar->text, "810") << "the screen's balance counts the extra coins in";
    EXPECT_EQ(hud->gemCounterText->text, "810");
    EXPECT_NE(engine->activeScene().name, "Home") << "the burst plays first";
    Seconds(0.2f);
    EXPECT_EQ(engine->activeScene().name, "Home");
    EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{"rewarded RewardMultiplier success"}));
}

TEST_F(WinTest, WithoutAnAdManagerTheRewardButtonOnlyPulses) {
    // The second argument leaves the ad manager out of the scene. The press must then neither stop
    // the needle nor lock the buttons, since no answer would come to release them.
    Build(kNoPieces, false);
    Open();
    ToOffer();
    win->rewardButton->Press();
    EXPECT_TRUE(win->rewardCountEnabled);
    EXPECT_TRUE(Live(win->rewardButton));
    EXPECT_EQ(GameData::gems, 200);
    win->bonusNoThanksButton->Press();
    Frames(2);
    EXPECT_EQ(engine->activeScene().name, "Home");
}

}  // namespace
