// The home shop's entries in the real home scene: buying, the advertisement unlock and its
// cooldown, selection and saving, and entries that outlive nothing of a scene that went.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/results/IngameController.h"
#include "game/shop/ShopIcon.h"
#include "game/shop/ShopUnlocks.h"
#include "platform/core/DeviceClock.h"
#include "platform/ui/Text.h"
#include "tests/game/shop/HomeFixture.h"

namespace hometest {
namespace {

// Taps entries of the home shop and checks what each tap leaves in GameData, in the entry's marks,
// in the fake SDK's call counts and in the save file. A purchase is complete after the tap,
// whereas an advertisement unlock waits for the SDK events the test raises, with
// ShopItem::isShowingAd set in between. That flag, rvTimer, rvCooldown and currentlySelected are
// static, so the entries share them. Each test that taps an entry opens its section first.
class ShopItemTest : public HomeTest {};

TEST_F(ShopItemTest, TheTutorialWigWithExactly200GemsIsBoughtWornAndSaved) {
    // Exactly the tutorial price: 200 - 200 leaves 0, while the authored 500 would have left the
    // wig locked.
    GameData::gems = 200;
    Launch();
    home->OpenShop("hair");
    ShopItem* wig = Entry("hair", 0);
    ASSERT_TRUE(wig->tutorial);
    EXPECT_EQ(wig->gemPrice, 500) << "its authored price, which the tutorial's 200 replaces";
    EXPECT_TRUE(wig->isLocked);
    EXPECT_TRUE(Shown(wig->buyLabel));
    Tap(wig);
    EXPECT_EQ(GameData::gems, 0);
    EXPECT_TRUE(GameData::hairsUnlocked.Contains(0));
    EXPECT_EQ(GameData::hair, 0);
    EXPECT_FALSE(wig->isLocked);
    EXPECT_TRUE(wig->isSelected);
    EXPECT_TRUE(Shown(wig->selected));
    EXPECT_FALSE(Shown(wig->lockedLabel));
    EXPECT_FALSE(Shown(wig->buyLabel));
    EXPECT_EQ(ShopItem::currentlySelected.get(), wig);
    // The balance is 0 right after the tap, but the HUD text gets 18 frames to catch up before it
    // is compared.
    Seconds(0.3f);
    EXPECT_EQ(UIManager::Instance->ingameMenu->gemCounterText->text, "0") << "the counter follows";
    // Saved loads the file into GameData and then puts the live state back, so these values come
    // from disk and the running game is left as it was.
    const GameDataState saved = Saved();
    EXPECT_EQ(saved.gems, 0);
    EXPECT_EQ(saved.hair, 0);
    EXPECT_TRUE(saved.hairsUnlocked.Contains(0)) << "paid, unlocked and saved together";
}

TEST_F(ShopItemTest, OneGemShortShowsThePriceAndTheTapDoesNothingWithoutAnAdvertisement) {
    GameData::gems = 999;
    Launch();
    home->OpenShop("top");
    ShopItem* payOnly = Entry("top", 2);  // 1000 gems, no advertisement unlock
    ASSERT_TRUE(payOnly->canBuy && !payOnly->canRV);
    ASSERT_EQ(payOnly->gemPrice, 1000);
    EXPECT_TRUE(Shown(payOnly->buyLabel)) << "the mark does not depend on the balance";
    EXPECT_FALSE(payOnly->CheckUnlockable());
    // Counted just before the tap, so pulses given earlier, while the shop was being opened, do
    // not matter.
    const size_t pops = Pops();
    Tap(payOnly);
    EXPECT_EQ(GameData::gems, 999);
    EXPECT_TRUE(payOnly->isLocked);
    EXPECT_FALSE(GameData::topsUnlocked.Contains(2));
    EXPECT_EQ(Pops(), pops) << "a tap that does nothing gives no pulse";
    EXPECT_TRUE(AdManager::requests().empty());

    // The same shortfall on an entry that also offers an advertisement falls through to it.
    ShopItem* both = Entry("top", 3);
    ASSERT_TRUE(both->canBuy && both->canRV);
    // Taken from the entry's own price, so the balance stays one gem short even if the catalogue's
    // price changes.
    GameData::gems = both->gemPrice - 1;
    Tap(both);
    EXPECT_EQ(sdk->Count("show rv"), 1);
    EXPECT_EQ(GameData::gems, both->gemPrice - 1);
    FinishRewarded(true);
    // The journal gets its record when the advertisement ends, so it is read only after
    // FinishRewarded. The pay-only tap added none, which makes 1 the whole count.
    ASSERT_EQ(AdManager::requests().size(), 1u);
    EXPECT_EQ(AdManager::requests().back().placement, "ShopUnlock");
    EXPECT_TRUE(GameData::topsUnlocked.Contains(3));
    EXPECT_EQ(GameData::gems, both->gemPrice - 1) << "the advertisement costs no gems";
}

TEST_F(ShopItemTest, ASecondAdvertisementTapWhileOneIsPendingIsIgnored) {
    Launch();
    home->OpenShop("makeup");
    ShopItem* first = Entry("makeup", 1);
    ShopItem* second = Entry("makeup", 4);
    // Both entries offer an advertisement and no price, so neither tap can turn into a purchase.
    ASSERT_TRUE(first->canRV && !first->canBuy);
    ASSERT_TRUE(second->canRV && !second->canBuy);
    Tap(first);
    EXPECT_TRUE(ShopItem::isShowingAd);
    EXPECT_TRUE(Shown(second->noAdLabel)) << "unavailable while one is pending";
    Tap(second);
    EXPECT_EQ(AdManager::requests().size(), 0u) << "still pending: nothing journalled yet";
    EXPECT_EQ(sdk->Count("show rv"), 1);
    FinishRewarded(true);
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_TRUE(GameData::makeupsUnlocked.Contains(1));
    EXPECT_FALSE(GameData::makeupsUnlocked.Contains(4));
    EXPECT_EQ(GameData::makeup, 1);
    EXPECT_TRUE(Shown(first->selected));
    EXPECT_EQ(ShopItem::currentlySelected.get(), first);
    const GameDataState saved = Saved();
    EXPECT_TRUE(saved.makeupsUnlocked.Contains(1));
    EXPECT_EQ(saved.makeup, 1) << "the advertisement unlock is saved";
}

TEST_F(ShopItemTest, AfterAnAdvertisementUnlockTheOthersShowTheUnavailableMarkForTenSeconds) {
    Launch();
    home->OpenShop("hair");
    Tap(Entry("hair", 1));
    FinishRewarded(true);
    ShopItem* other = Entry("hair", 4);
    Frames(1);
    EXPECT_FALSE(Shown(other->adLabel));
    EXPECT_TRUE(Shown(other->noAdLabel));
    // The cooldown is measured on DeviceClock, which the test moves by hand; the single frame only
    // lets the marks refresh.
    DeviceClock::Advance(9.5);
    Frames(1);
    EXPECT_TRUE(Shown(other->noAdLabel)) << "9 whole seconds are not 10";
    Tap(other);
    EXPECT_EQ(sdk->Count("show rv"), 1) << "no advertisement during the cooldown";
    // 9.5 + 0.5 makes exactly 10 s, and the mark is back at once: the limit itself already counts
    // as over.
    DeviceClock::Advance(0.5);
    Frames(1);
    EXPECT_TRUE(Shown(other->adLabel));
    EXPECT_FALSE(Shown(other->noAdLabel));
}

TEST_F(ShopItemTest, AFailedClosedEarlyOrMissingAdvertisementUnlocksNothingAndStartsNoCooldown) {
    Launch();
    home->OpenShop("skirt");
    ShopItem* entry = Entry("skirt", 1);
    // Closed early: no reward.
    Tap(entry);
    // Raises the hidden event with no reward event before it, which is how the entry learns that
    // nothing was earned.
    FinishRewarded(false);
    // Failed to show.
    Tap(entry);
    // No hidden event is raised after the failed display, so this event alone has to clear
    // isShowingAd; otherwise the other entries would stay unavailable.
    sdk->Rewarded.OnAdDisplayFailedEvent.Raise("u", AdErrorInfo{}, AdInfo{});
    Frames(1);
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_FALSE(GameData::skirtsUnlocked.Contains(1));
    EXPECT_TRUE(entry->isLocked);
    // 0 is the timer's start value, so neither of the two outcomes above has written a time into
    // it.
    EXPECT_EQ(ShopItem::rvTimer, 0);
    EXPECT_TRUE(Shown(entry->adLabel)) << "no cooldown: the mark stays available";
    EXPECT_FALSE(Saved().skirtsUnlocked.Contains(1));
    // None ready: a pulse and nothing else.
    sdk->rewardedReady = false;
    // The taps above have already left pulses and shows behind, so both counts are taken afresh
    // and compared by difference.
    const size_t pops = Pops();
    const int shows = sdk->Count("show rv");
    Tap(entry);
    EXPECT_EQ(Pops(), pops + 1);
    EXPECT_EQ(sdk->Count("show rv"), shows);
    EXPECT_FALSE(ShopItem::isShowingAd);
}

TEST_F(ShopItemTest, TappingTheSelectedEntryAgainKeepsItSelectedAndSavesAgain) {
    GameData::hairsUnlocked.Add(2);
    GameData::hairsUnlocked.Add(5);
    GameData::hair = 2;
    ASSERT_TRUE(GameData::SaveGameData());
    Launch();
    home->OpenShop("hair");
    ShopItem* worn = Entry("hair", 2);
    ShopItem* other = Entry("hair", 5);
    EXPECT_TRUE(worn->isSelected);
    EXPECT_EQ(ShopItem::currentlySelected.get(), worn);
    EXPECT_EQ(worn->itemImage->color.a, 1.f);
    EXPECT_FLOAT_EQ(other->itemImage->color.a, 0.7f);
    // With the file gone, finding one after the tap proves a new save, although the worn piece has
    // not changed.
    std::filesystem::remove(GameData::saveFilePath);
    Tap(worn);
    EXPECT_TRUE(worn->isSelected);
    EXPECT_TRUE(Shown(worn->selected));
    EXPECT_TRUE(std::filesystem::exists(GameData::saveFilePath)) << "saved again";
    Tap(other);
    EXPECT_FALSE(worn->isSelected);
    EXPECT_FALSE(Shown(worn->selected));
    EXPECT_FLOAT_EQ(worn->itemImage->color.a, 0.7f);
    EXPECT_EQ(GameData::hair, 5);
    EXPECT_EQ(Saved().hair, 5);
}

TEST_F(ShopItemTest, TheSelectedEntryIsForgottenWithItsSceneAndALaterPurchaseIsSound) {
    GameData::hairsUnlocked.Add(2);
    GameData::hair = 2;
    Launch();
    home->OpenShop("hair");
    ASSERT_TRUE(ShopItem::currentlySelected);
    engine->LoadSceneImmediately(2);
    Frames(1);
    EXPECT_FALSE(ShopItem::currentlySelected) << "the entry went with its scene";
    EXPECT_FALSE(HomeManager::Instance);
    engine->LoadSceneImmediately(1);
    Frames(2);
    // home is a plain pointer to the panel of the scene that went, so it has to be fetched again
    // before the next call through it.
    home = UIManager::Instance->homeMenu.get();
    home->OpenShop("hair");
    GameData::gems = 5000;
    ShopItem* bought = Entry("hair", 5);
    Tap(bought);
    EXPECT_EQ(ShopItem::currentlySelected.get(), bought);
    // Piece 2 was still the worn one when home was built again, so the purchase has to deselect
    // the new scene's entry, not the one that is gone.
    EXPECT_FALSE(Entry("hair", 2)->isSelected);
    EXPECT_EQ(GameData::hair, 5);
}

TEST_F(ShopItemTest, AnAdvertisementEarnedAfterItsEntryWentStillUnlocksAndSavesThePiece) {
    Launch();
    home->OpenShop("top");
    Tap(Entry("top", 4));
    ASSERT_TRUE(ShopItem::isShowingAd);
    engine->LoadSceneImmediately(2);  // the entry goes with home while the advertisement runs
    Frames(1);
    // Launch put the ad manager under DontDestroyOnLoad, so it still receives the SDK's events in
    // scene 2. The unlock must get by without its entry, which no longer exists.
    FinishRewarded(true);
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_TRUE(GameData::topsUnlocked.Contains(4));
    EXPECT_EQ(GameData::top, 4);
    EXPECT_TRUE(Saved().topsUnlocked.Contains(4)) << "the player watched it: the reward is his";
    EXPECT_FALSE(ShopItem::canShowAd()) << "and the cooldown runs as after any unlock";
}

TEST_F(ShopItemTest, TheProcessResetReturnsTheSharedShopStateToItsStart) {
    GameData::hairsUnlocked.Add(0);
    GameData::hair = 0;
    Launch();
    home->OpenShop("hair");
    ASSERT_TRUE(ShopItem::currentlySelected);
    // The three values differ from the start values checked below, 0 and 10 among them, so the
    // reset has something to undo.
    ShopItem::isShowingAd = true;
    ShopItem::rvTimer = 12345;
    ShopItem::rvCooldown = 99;
    // The test has not left the scene, so the two references found empty below were cleared by the
    // reset and not by a scene change.
    GameProcess::Reset();
    EXPECT_FALSE(ShopItem::isShowingAd);
    EXPECT_EQ(ShopItem::rvTimer, 0);
    EXPECT_EQ(ShopItem::rvCooldown, 10);
    EXPECT_FALSE(ShopItem::currentlySelected);
    EXPECT_FALSE(HomeManager::Instance);
    // The tabbed shop's icons keep a cooldown of their own, 8 s against the 10 s here.
    EXPECT_EQ(ShopIcon::rvCooldown, 8);
}

TEST_F(ShopItemTest, SectionUnlocksReportAnEntryThatCanBeBoughtNow) {
    GameData::gems = 499;
    Launch();
    // Cheapest buyable make-up is 500 gems.
    EXPECT_FALSE(home->makeupUnlocks->CheckUnlockables());
    EXPECT_TRUE(home->hairUnlocks->CheckUnlockables()) << "the tutorial's wig costs 200";
    GameData::gems = 500;
    EXPECT_TRUE(home->makeupUnlocks->CheckUnlockables());
    // The balance stays at 500, so the answer changes through ownership alone: piece 0 was the one
    // offer these gems could pay for.
    GameData::makeupsUnlocked.Add(0);
    EXPECT_FALSE(home->makeupUnlocks->CheckUnlockables()) << "an unlocked piece is not for sale";
}

}  // namespace
}  // namespace hometest
