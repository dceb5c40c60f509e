// The level scenes' tabbed shop as the game builds it: its tabs, its entries' differences from
// the home shop's (fixed price, an advertisement unlock granted at once, its own cooldown and
// saving), and the preview model that follows the worn pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/UiKit.h"
#include "content/runway/ApparelCatalogue.h"
#include "content/shop/ShopController.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDressup.h"
#include "game/shop/ShopIcon.h"
#include "game/state/GameData.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/LocalAnalytics.h"
#include "services/LocalHaptics.h"
#include "services/Services.h"
#include "tests/support/ProcessTest.h"

namespace {

// Builds the tabbed shop on a bare canvas, without loading a game scene, and drives it by tab
// switches and taps on its icons. Results are read from GameData, from the icons' marks and
// colours, and from whether a save file exists. The dress-up tests reuse the same engine and clock
// but build a small preview out of plain objects, whose ShopDressup switches list entries on and
// off to follow the worn pieces in GameData.
constexpr float kDt = 1.f / 60;

class TabbedShopTest : public GameProcessTest {
  protected:
    TabbedShopTest() : GameProcessTest("strut-tabbed-shop-test") {}
    void SetUp() override {
        GameProcessTest::SetUp();
        Services::localAnalytics()->SetWriteFile(false);
        GameData::saveFilePath = GameData::SaveFilePathFor();
        // With the clock fixed, a cooldown ends only when a test advances DeviceClock, however
        // many frames it steps.
        FixClock(1'800'000'000);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the process state set up by
        // the base class is still there.
        engine.reset();
        GameProcessTest::TearDown();
    }
    void Build() {
        engine->BeginConstruction();
        // The catalogue is added before the shop is built, and a frame is stepped only after both
        // are complete.
        AddApparelManager(*engine->CreateObject("Catalogue"));
        SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
        shop = BuildTabbedShop(*canvas);
        shop->gameObject().SetActive(true);  // open, as the manager opens it
        engine->EndConstruction();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
    // Icons are found by object name: slot "hair" and piece 0 give "hairIcon0". The result is null
    // when there is no such object, which Tap checks for.
    ShopIcon* Icon(const std::string& slot, int piece) {
        SceneObject* o = engine->Find(slot + "Icon" + std::to_string(piece));
        return o ? o->GetComponent<ShopIcon>() : nullptr;
    }
    void Tap(ShopIcon* icon) {
        // A fatal gtest assertion returns only from the function it stands in, so on a null icon
        // this helper ends but the calling test goes on.
        ASSERT_NE(icon, nullptr);
        icon->gameObject().GetComponent<Button>()->Press();
        Frames(1);
    }
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
    // Tells only that a file exists, not what it holds, so a test that needs a second answer has
    // to remove the file first.
    static bool Saved() { return std::filesystem::exists(GameData::saveFilePath); }

    std::unique_ptr<Engine> engine;
    ShopController* shop = nullptr;
};

TEST_F(TabbedShopTest, SwitchToTabTwoShowsTheSkirtPageAndFrameAndHidesItsButton) {
    Build();
    EXPECT_TRUE(Shown(shop->hairTab)) << "hair opens first";
    const size_t pops = Services::localHaptics()->pulses().size();
    shop->SwitchToTab(2);
    EXPECT_EQ(Services::localHaptics()->pulses().size(), pops + 1);
    EXPECT_TRUE(Shown(shop->skirtTab));
    EXPECT_TRUE(Shown(shop->skirtFrame));
    EXPECT_FALSE(shop->skirtButton->gameObject().activeSelf());
    // The tuples hold addresses, so one loop can check the four other tabs without copying their
    // references. Skirt is left out because its state is the reverse.
    for (const auto& [page, frame, button] :
         {std::tuple{&shop->hairTab, &shop->hairFrame, &shop->hairButton},
          std::tuple{&shop->makeupTab, &shop->makeupFrame, &shop->makeupButton},
          std::tuple{&shop->topTab, &shop->topFrame, &shop->topButton},
          std::tuple{&shop->heelTab, &shop->heelFrame, &shop->heelButton}}) {
        EXPECT_FALSE(Shown(*page));
        EXPECT_FALSE(Shown(*frame));
        EXPECT_TRUE((*button)->gameObject().activeSelf());
    }
    // The numbers run the other way from the slots: 0 is heels, 4 hair.
    shop->heelButton->Press();
    EXPECT_TRUE(Shown(shop->heelTab));
    shop->SwitchToTab(4);
    EXPECT_TRUE(Shown(shop->hairTab));
    EXPECT_FALSE(Shown(shop->heelTab));
}

TEST_F(TabbedShopTest, EntriesCostAThousandAndAreSavedOnlyAfterAPurchase) {
    GameData::gems = 999;
    Build();
    ShopIcon* bought = Icon("hair", 0);
    ASSERT_TRUE(bought->canBuy && !bought->canRV);
    Tap(bought);
    EXPECT_TRUE(bought->isLocked) << "999 is short of 1000";
    EXPECT_FALSE(Saved());
    GameData::gems = 1000;
    Tap(bought);
    EXPECT_EQ(GameData::gems, 0);
    EXPECT_EQ(GameData::hair, 0);
    EXPECT_TRUE(Saved()) << "a purchase is saved with the piece unlocked and worn";
    const Color selected = bought->iconImage->color;
    EXPECT_FLOAT_EQ(selected.g, 0.49f);

    std::filesystem::remove(GameData::saveFilePath);
    ShopIcon* other = Icon("hair", 2);
    // The unlock is written straight into GameData without telling the icon, which goes on using
    // the locked state it read when it was last shown.
    GameData::hairsUnlocked.Add(2);
    Tap(other);  // still shown as locked: the tap buys nothing with 0 gems
    EXPECT_TRUE(other->isLocked);
    other->gameObject().SetActive(false);
    other->gameObject().SetActive(true);  // shown again: now unlocked
    Tap(other);
    EXPECT_EQ(GameData::hair, 2);
    EXPECT_FALSE(Saved()) << "a selection is not saved by this shop";
    // This shop fades a deselected picture to 0.2, where the home shop stops at 0.7.
    EXPECT_FLOAT_EQ(bought->itemImage->color.a, 0.2f) << "the deselected picture fades";
    EXPECT_FLOAT_EQ(bought->iconImage->color.r, 0.7f);
}

TEST_F(TabbedShopTest, TheAdvertisementUnlockIsGrantedAtOnceAndThenCoolsDownForEightSeconds) {
    Build();
    // Tab 1 is the page with the tops, and its entries have to be on screen for their marks to
    // count as shown.
    shop->SwitchToTab(1);
    Frames(1);
    ShopIcon* first = Icon("top", 1);
    ASSERT_NE(first, nullptr);
    ShopIcon* second = Icon("top", 3);
    ASSERT_TRUE(first->canRV && !first->canBuy);
    Tap(first);
    EXPECT_TRUE(GameData::topsUnlocked.Contains(1)) << "no advertisement is shown";
    EXPECT_EQ(GameData::top, 1);
    EXPECT_FALSE(first->isLocked);
    EXPECT_FALSE(Saved()) << "left to the next save";
    EXPECT_FALSE(Shown(second->adLabel));
    Tap(second);
    EXPECT_FALSE(GameData::topsUnlocked.Contains(3)) << "cooling down";
    // The clock has stood still since the first unlock, so this is exactly 8 s later; the limit
    // itself already ends the wait.
    DeviceClock::Advance(8);
    Frames(1);
    EXPECT_TRUE(Shown(second->adLabel));
    Tap(second);
    EXPECT_TRUE(GameData::topsUnlocked.Contains(3));
    EXPECT_EQ(ShopIcon::currentlySelected.get(), second);
    // shop, first and second point into the destroyed scene from here on and must not be used.
    // TearDown's own reset then finds the pointer empty, which does no harm.
    engine.reset();  // the scene goes
    EXPECT_FALSE(ShopIcon::currentlySelected) << "no entry outlives its scene";
}

class ShopDressupTest : public TabbedShopTest {
  protected:
    // Makes the given number of objects for each of the five slots, so 3 gives 15, named "hair0"
    // to "heel2". They start switched off, so one found active later was switched on by
    // ShopDressup.
    ShopDressup* BuildPreview(int pieces) {
        engine->BeginConstruction();
        SceneObject* root = engine->CreateObject("preview");
        auto* d = root->AddComponent<ShopDressup>();
        // lists and keys run in parallel, with s picking the same slot in both. A new slot needs a
        // place in each array and a higher bound in the loop.
        std::vector<Ref<SceneObject>>* lists[] = {&d->hairList, &d->makeupList, &d->topList,
                                                  &d->skirtList, &d->heelList};
        const char* keys[] = {"hair", "makeup", "top", "skirt", "heel"};
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < pieces; ++i) {
                SceneObject* o =
                    engine->CreateObject(keys[s] + std::to_string(i), &root->transform());
                o->SetActive(false);
                lists[s]->push_back(o);
            }
        engine->EndConstruction();
        Frames(1);
        return d;
    }
};

TEST_F(ShopDressupTest, AWornPieceZeroShowsFromTheFirstFrameAndChangesFollow) {
    // Set before the preview is built, so the first frame already has to show these pieces.
    GameData::hair = 0;
    GameData::skirt = 2;
    ShopDressup* d = BuildPreview(3);
    EXPECT_TRUE(d->hairList[0]->activeSelf()) << "piece 0 is a piece, not nothing";
    EXPECT_TRUE(d->skirtList[2]->activeSelf());
    EXPECT_EQ(d->topCurrent, -1);
    EXPECT_FALSE(d->topList[0]->activeSelf());
    GameData::hair = 1;
    // -1 stands for nothing worn, so the old skirt is hidden and no other takes its place, whereas
    // hair swaps piece 0 for piece 1.
    GameData::skirt = -1;
    Frames(1);
    EXPECT_FALSE(d->hairList[0]->activeSelf());
    EXPECT_TRUE(d->hairList[1]->activeSelf());
    EXPECT_FALSE(d->skirtList[2]->activeSelf());
}

TEST_F(ShopDressupTest, ASavedPieceOutsideTheListShowsNothingAndIsLoggedOnce) {
    // Starts from a valid piece, so the change to 7 has an object to hide; with three pieces the
    // valid indices are 0 to 2.
    GameData::heel = 1;
    ShopDressup* d = BuildPreview(3);
    GameData::heel = 7;
    // The bad value stays in place for five frames, so a message written on every frame would be
    // counted five times below.
    Frames(5);
    EXPECT_EQ(d->heelCurrent, -1);
    for (const Ref<SceneObject>& o : d->heelList) EXPECT_FALSE(o->activeSelf());
    int lines = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("no object 7 in heelList") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // The last valid index, to show that a bad value does not stop later changes from being
    // followed.
    GameData::heel = 2;
    Frames(1);
    EXPECT_TRUE(d->heelList[2]->activeSelf());
}

}  // namespace
