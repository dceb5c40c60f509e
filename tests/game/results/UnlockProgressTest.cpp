// The win screen's apparel-unlock progress: the pending list and its order, what one win adds,
// the fill and its label, the offer with its claim and decline, and what is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/results/WinFixture.h"

using namespace wintest;

namespace {

using UD = WinBonusController::UnlockData;
using List = std::vector<UD>;

// The intro's 0.3 s, then the fill's 0.1 s delay and 0.4 s.
constexpr float kToFilled = 0.85f;

// Works on the state that outlives a scene: the pending list and the unlocked count are static in
// the controller, while the position and the progress are in GameData. A test sets them before the
// screen opens.
class UnlockTest : public WinTest {
  protected:
    // A process that has already built its list, with the given position, progress and count.
    void Pending(List list, int32_t at, float progress, int32_t unlockedCount) {
        WinBonusController::apparelUnlock = std::move(list);
        GameData::unlockItem = at;
        GameData::unlockProgression = progress;
        WinBonusController::unlocked = unlockedCount;
    }
    const List& Current() const { return *WinBonusController::apparelUnlock; }
    // A full bar, waited out until both buttons of the offer are live.
    void ToLiveOffer() {
        Open();
        // 0.85 s fill the bar and 0.75 s more bring the offer in, 1.6 s in all. The caller must
        // have set a progress that one win completes, such as 0.9 with a strength of 0.2.
        Seconds(kToFilled + 0.75f);
        ASSERT_TRUE(Shown(win->unlockStage));
        ASSERT_TRUE(Live(win->claimWeaponButton));
        ASSERT_TRUE(Live(win->claimNoThanksButton));
    }
    float SavedProgress() {
        // Loading overwrites the live progress with the saved one, so the live value is kept aside
        // and put back. No other loaded field is restored.
        const float now = GameData::unlockProgression;
        GameData::LoadGameData();
        const float saved = GameData::unlockProgression;
        GameData::unlockProgression = now;
        return saved;
    }
    // For a turn about z alone, z is the sine and w the cosine of half the angle, hence the
    // doubling: 90 degrees has z and w both at 0.7071, which gives 2 times 45. With a tilt about x
    // or y the result would be wrong.
    static float TurnAboutZ(const Transform& t) {
        const Quaternion q = t.localRotation();
        return 2 * std::atan2(q.z, q.w) * 180 / 3.14159265f;
    }
};

TEST_F(UnlockTest, ListFollowsTheOfferingOrderAndOnlyPiecesThatExist) {
    // Two make-ups and one skirt: no make-up 2, no skirt at all; hair 1 was bought already.
    GameData::hairsUnlocked.Add(1);
    // Piece 0 has no entry in the list, yet it counts as unlocked: with hair 1 it makes the 2
    // expected below.
    GameData::heelsUnlocked.Add(0);
    // The counts stand for hair, make-up, top, skirt and heel. Pieces are numbered from 0 and the
    // list starts at 1, so three tops give top 1 and top 2 and a single skirt gives nothing. The
    // list takes all the pieces numbered 1 before those numbered 2.
    Build({3, 2, 3, 1, 3});
    Open();
    EXPECT_EQ(Current(),
              (List{{"makeup", 1}, {"top", 1}, {"heel", 1}, {"hair", 2}, {"top", 2}, {"heel", 2}}));
    EXPECT_EQ(WinBonusController::unlocked, 2);
    EXPECT_EQ(win->progressFill->sprite, "makeup1");
    EXPECT_EQ(win->progressBack->sprite, "makeup1");
    EXPECT_EQ(win->unlockItem->sprite, "makeup1");
    // A number past the last piece and an unknown key both give an empty sprite name rather than
    // an error.
    EXPECT_EQ(WinBonusController::getFillSprite({"makeup", 2}), "") << "no such piece";
    EXPECT_EQ(WinBonusController::getFillSprite({"hat", 1}), "");
    EXPECT_FALSE(WinBonusController::CheckUnlocked({"", 1}));
    EXPECT_TRUE(WinBonusController::CheckUnlocked({"hair", 1}));
}

TEST_F(UnlockTest, StrengthByPiecesUnlocked) {
    Build();
    // Half a bar for each win up to five pieces, a third at exactly six, a fifth from seven on.
    // The third is written 0.3334 so that three wins add up to 1.0002 and fill the bar; 0.3333
    // would stop just short.
    const std::pair<int32_t, float> table[] = {
        {0, 0.5f}, {5, 0.5f}, {6, 0.3334f}, {7, 0.2f}, {40, 0.2f}};
    for (const auto& [count, strength] : table) {
        WinBonusController::unlocked = count;
        EXPECT_EQ(win->GetUnlockStrength(), strength) << count;
    }
}

TEST_F(UnlockTest, NewGameFillsInTwoWinsAndOffersHairOne) {
    Build();
    Open();
    EXPECT_EQ(win->progressText->text, "0%");
    EXPECT_EQ(win->progressTransform->transform().localScale(), (Vector3{0, 0, 1}));
    Seconds(kToFilled);
    EXPECT_EQ(win->progressText->text, "50%");
    EXPECT_EQ(SavedProgress(), 0.5f);
    EXPECT_TRUE(Shown(win->coinsStage)) << "half a bar: on to the coins";
    EXPECT_FALSE(Shown(win->unlockStage));

    // The new screen must pick up at the saved half, so this second win brings 0.5 to 1 and the
    // offer appears.
    NextScene();
    Open();
    EXPECT_EQ(win->progressText->text, "50%");
    Seconds(kToFilled);
    EXPECT_EQ(win->progressText->text, "100%");
    EXPECT_EQ(win->progressFill->fillAmount(), 1);
    EXPECT_TRUE(Shown(win->unlockStage));
    EXPECT_FALSE(Shown(win->coinsStage));
    EXPECT_EQ(win->unlockItem->sprite, "hair1");
    // The bar on screen is full while the saved value is already 0, so leaving the game at the
    // offer does not bring back a full bar.
    EXPECT_EQ(SavedProgress(), 0) << "a full bar is saved as 0 before the choice";
    Seconds(0.75f);
    EXPECT_FALSE(Shown(win->progressStage));
    EXPECT_EQ(win->claimWeaponButtonGroup->alpha, 1);
    EXPECT_TRUE(Live(win->claimWeaponButton));
    EXPECT_TRUE(Live(win->claimNoThanksButton));
    EXPECT_NEAR(win->shineImage->color.a, 0.4f, 1e-6);
    // The rays turn 12 degrees a second while the offer stands.
    const float before = TurnAboutZ(win->shineTransform->transform());
    Seconds(1);
    EXPECT_NEAR(TurnAboutZ(win->shineTransform->transform()) - before, 12, 0.01);
}

TEST_F(UnlockTest, SixPiecesInThreeWinsEachThenFive) {
    GameData::hairsUnlocked = {1, 2};
    GameData::makeupsUnlocked = {1, 2};
    GameData::topsUnlocked = {1, 2};
    // The label cuts off the fraction: two wins make 0.6668, shown as 66% and not 67%.
    const char* labels[] = {"33%", "66%", "100%"};
    for (const char* label : labels) {
        NextScene({5, 5, 5, 5, 5});
        Open();
        Seconds(kToFilled);
        EXPECT_EQ(win->unlockStrength, 0.3334f);
        EXPECT_EQ(win->progressText->text, label);
    }
    ASSERT_TRUE(Shown(win->unlockStage));
    // The claim button can be pressed only after the offer has come in; a press right after the
    // fill would be too early.
    Seconds(0.75f);
    win->claimWeaponButton->Press();
    FinishRewarded(true);
    EXPECT_EQ(WinBonusController::unlocked, 7);
    NextScene({5, 5, 5, 5, 5});
    Open();
    Seconds(kToFilled);
    // The claim made the seventh piece, so the next win adds a fifth, and it starts from an empty
    // bar: 20%.
    EXPECT_EQ(win->unlockStrength, 0.2f);
    EXPECT_EQ(win->progressText->text, "20%");
}

TEST_F(UnlockTest, LabelCountsFromTheOldPercentageToTheNewOne) {
    Pending({{"hair", 1}, {"makeup", 1}, {"top", 1}}, 0, 0.4f, 7);
    Build();
    Open();
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        // stoi stops at the percent sign, so the text 40% reads as 40. Repeated values are left
        // out, which makes the later size check a count of different labels.
        const int n = std::stoi(win->progressText->text);
        if (seen.empty() || seen.back() != n) seen.push_back(n);
        Frames(1);
    }
    EXPECT_EQ(seen.front(), 40);
    EXPECT_EQ(seen.back(), 60);
    // A label that jumped from 40 to 60 would leave two values here; five or more show that it
    // counts, and the sort check that it does not go back.
    EXPECT_GE(seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_NEAR(SavedProgress(), 0.6f, 1e-6);
}

struct ClaimCase {
    const char* name;
    bool earned;
};

class UnlockClaimTest : public UnlockTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(UnlockClaimTest, ClaimUnlocksAndWearsOnlyWhenTheAdvertisementIsSatOut) {
    const bool earned = GetParam().earned;
    // The position 1 offers make-up 1, and 0.9 plus a fifth for seven pieces goes over the full
    // bar, so this single win leads to the offer.
    Pending({{"hair", 1}, {"makeup", 1}, {"top", 1}}, 1, 0.9f, 7);
    Build();
    ToLiveOffer();
    win->claimWeaponButton->Press();
    EXPECT_FALSE(Live(win->claimWeaponButton));
    EXPECT_FALSE(Live(win->claimNoThanksButton));
    FinishRewarded(earned);
    EXPECT_EQ(GameData::makeupsUnlocked.Contains(1), earned);
    // A claimed piece is put on as well as unlocked; without the reward the worn make-up still
    // reads -1.
    EXPECT_EQ(GameData::makeup, earned ? 1 : -1);
    EXPECT_EQ(WinBonusController::unlocked, earned ? 8 : 7);
    EXPECT_EQ(GameData::unlockItem, 1) << "the next entry moves into the same place";
    EXPECT_EQ(Current().size(), earned ? 2u : 3u);
    EXPECT_EQ(AdOutcomes(), (std::vector<std::string>{std::string("rewarded ProgressUnlock ") +
                                                      (earned ? "success" : "closeearly")}));
    // Closing early costs nothing: both buttons come back and the screen stays on the offer, so
    // the player can try again or decline.
    if (!earned) {
        EXPECT_TRUE(Live(win->claimWeaponButton));
        EXPECT_TRUE(Live(win->claimNoThanksButton));
        EXPECT_FALSE(Shown(win->coinsStage));
        return;
    }
    // Replaces the live values with the saved ones, so the two checks after it are about what the
    // claim wrote to storage.
    GameData::LoadGameData();
    EXPECT_TRUE(GameData::makeupsUnlocked.Contains(1)) << "saved";
    EXPECT_EQ(GameData::makeup, 1);
    EXPECT_FALSE(Shown(win->claimWeaponButton));
    EXPECT_TRUE(Shown(win->unlockedText));
    Seconds(1.75f);
    EXPECT_FALSE(Shown(win->unlockStage));
    EXPECT_TRUE(Shown(win->coinsStage));
    EXPECT_FALSE(win->shineActive);
}

INSTANTIATE_TEST_SUITE_P(Unlock, UnlockClaimTest,
                         ::testing::Values(ClaimCase{"Earned", true},
                                           ClaimCase{"ClosedEarly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockTest, DecliningTheLastEntryWrapsTheOfferToTheStart) {
    Pending({{"hair", 1}, {"makeup", 1}, {"top", 1}}, 2, 0.9f, 7);
    Build();
    ToLiveOffer();
    win->claimNoThanksButton->Press();
    // Declining moves the position on by one, and 3 is past the end of three entries, so it
    // becomes 0 within the press. The piece stays in the list and is offered again later.
    EXPECT_EQ(GameData::unlockItem, 0);
    GameData::LoadGameData();
    EXPECT_EQ(GameData::unlockItem, 0) << "saved";
    EXPECT_EQ(Current().size(), 3u);
    EXPECT_TRUE(GameData::topsUnlocked.empty());
    Seconds(0.3f);
    EXPECT_TRUE(Shown(win->coinsStage));
    EXPECT_FALSE(Shown(win->unlockStage));
}

TEST_F(UnlockTest, ClaimingTheLastEntryIsWrappedByTheNextScreen) {
    Pending({{"hair", 1}, {"makeup", 1}, {"top", 1}}, 2, 0.9f, 7);
    Build();
    ToLiveOffer();
    win->claimWeaponButton->Press();
    FinishRewarded(true);
    EXPECT_EQ(GameData::unlockItem, 2) << "one past the end";
    EXPECT_EQ(Current().size(), 2u);
    // A claim removes the entry and leaves the position alone, so 2 now points behind a list of
    // two. The next opening brings it back to 0, and hair 1 is on offer.
    NextScene();
    Open();
    EXPECT_EQ(GameData::unlockItem, 0);
    EXPECT_EQ(win->currentUnlock, 0);
    EXPECT_EQ(win->progressFill->sprite, "hair1");
}

TEST_F(UnlockTest, PieceBoughtInTheShopMeanwhileIsDropped) {
    // A pending list and position, the pieces bought since, and what the next opening should make
    // of them.
    struct Case {
        List list;
        int32_t at;
        List bought;
        List after;
        int32_t atAfter;
        const char* offered;
    };
    // In the third case hair 1 and then make-up 1 are dropped at position 0, until top 1, which is
    // not bought, stops the search. Heel 1 is bought too but stands behind it and remains.
    const Case cases[] = {
        {{{"hair", 1}, {"makeup", 1}, {"top", 1}},
         1,
         {{"makeup", 1}},
         {{"hair", 1}, {"top", 1}},
         1,
         "top1"},
        // The last entry goes: the position wraps to the start.
        {{{"hair", 1}, {"makeup", 1}}, 1, {{"makeup", 1}}, {{"hair", 1}}, 0, "hair1"},
        // Two in a row; one bought elsewhere in the list stays until its turn comes.
        {{{"hair", 1}, {"makeup", 1}, {"top", 1}, {"heel", 1}},
         0,
         {{"hair", 1}, {"makeup", 1}, {"heel", 1}},
         {{"top", 1}, {"heel", 1}},
         0,
         "top1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        Pending(c.list, c.at, 0.4f, 7);
        // The unlocked sets outlive the scene, so purchases from the case before would otherwise
        // drop entries in this one.
        for (const char* key : {"hair", "makeup", "top", "skirt", "heel"})
            GameData::UnlockedPieces(key)->Clear();
        for (const UD& b : c.bought) GameData::UnlockedPieces(b.key)->Add(b.item);
        NextScene();
        Open();
        EXPECT_EQ(Current(), c.after);
        EXPECT_EQ(GameData::unlockItem, c.atAfter);
        EXPECT_EQ(win->progressFill->sprite, c.offered);
        EXPECT_EQ(win->progressText->text, "40%") << "the progress stays";
        // The count was set to 7 and the shop's pieces are not added to it when their entries go.
        EXPECT_EQ(WinBonusController::unlocked, 7);
    }
}

TEST_F(UnlockTest, NothingLeftToUnlockSkipsTheProgressStage) {
    GameData::hairsUnlocked.Add(1);
    // Two hairs leave hair 1 as the one candidate, and it is already bought, so the list is built
    // empty.
    Build({2, 1, 1, 1, 1});
    Open();
    EXPECT_TRUE(Current().empty());
    // Just past the intro's 0.3 s: the coins must follow directly, without the time a fill would
    // take.
    Seconds(0.35f);
    EXPECT_TRUE(Shown(win->coinsStage));
    EXPECT_FALSE(Shown(win->progressStage));
    EXPECT_EQ(GameData::unlockProgression, 0);
}

TEST_F(UnlockTest, SavedProgressOutsideTheBarCountsFromZero) {
    // The valid range runs from 0 up to but not including 1, as a full bar is saved as 0.
    // Not-a-number is tried as well because comparisons with it are false, so a plain range check
    // can let it through.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1.f, 1.5f, -0.25f}) {
        SCOPED_TRACE(bad);
        // Drops the list and count kept from the round before. The bad value is written after this
        // and before the new scene, so the opening has to deal with it.
        WinBonusController::ResetProcessState();
        Log::Clear();
        GameData::unlockProgression = bad;
        NextScene();
        Open();
        EXPECT_EQ(win->progressText->text, "0%");
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "unlockProgression"));
        Seconds(kToFilled);
        EXPECT_EQ(win->progressText->text, "50%");
        EXPECT_EQ(GameData::unlockProgression, 0.5f);
    }
}

}  // namespace
