// The win screen as the level scene builds it: each zone of the reward meter's dial ends where the
// controller stops paying that zone's multiplier, and carries that multiplier's caption; the
// new-look pictures follow the piece on offer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/runway/ApparelCatalogue.h"
#include "game/flow/UIManager.h"
#include "game/results/WinBonusController.h"
#include "game/state/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

class WinMeterTest : public LevelSceneFixture {
  protected:
    WinMeterTest() : LevelSceneFixture("strut-win-meter") {}
};

TEST_F(WinMeterTest, EachZoneOfTheDialEndsWhereTheControllerStopsPayingIt) {
    UIManager* ui = UIManager::Instance.get();
    WinBonusController* win = ui ? ui->winMenu.get() : nullptr;
    ASSERT_NE(win, nullptr);
    RectTransform* dial = win->rewardTransform.get();
    ASSERT_NE(dial, nullptr);
    for (int zone = 1; zone <= 4; ++zone) {
        SCOPED_TRACE("zone" + std::to_string(zone));
        Transform* arc = dial->transform().Find("zone" + std::to_string(zone));
        ASSERT_NE(arc, nullptr);
        auto* image = arc->gameObject().GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // The arcs are half-turn sweeps from the dial's left end: a fill of 0.5 is the whole dial.
        const float end = 2 * image->fillAmount();
        EXPECT_EQ(WinBonusController::GetMultiplier(end), zone);
        if (zone < 4)
            EXPECT_EQ(WinBonusController::GetMultiplier(std::nextafter(end, 2.f)), zone + 1);
        else
            EXPECT_FLOAT_EQ(end, 1);
        EXPECT_NE(dial->transform().Find("x" + std::to_string(zone)), nullptr);
    }
}

}  // namespace

// The new-look pictures show the piece on offer as its model, in the piece's colour, and keep
// showing the claimed piece while the unlock stage plays out, though the claim has dropped it
// from the list.
namespace {

class WinPictureTest : public LevelSceneFixture {
  protected:
    WinPictureTest() : LevelSceneFixture("strut-win-picture") {}
};

TEST_F(WinPictureTest, TheOfferShowsAsItsModelAndTheClaimedPieceStaysUntilTheStageCloses) {
    UIManager* ui = UIManager::Instance.get();
    WinBonusController* win = ui ? ui->winMenu.get() : nullptr;
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->progressFill && win->progressBack && win->unlockItem && win->unlockStage);
    WinBonusController::apparelUnlock =
        std::vector<WinBonusController::UnlockData>{{"top", 2}, {"skirt", 3}};
    win->currentUnlock = 0;
    win->gameObject().SetActive(true);
    engine.Step(1.f / 60);
    auto expectShows = [&](Item slot, int piece) {
        const std::string icon = ApparelCatalogue::IconSprite(slot, piece);
        const Color colour = ApparelCatalogue::Data(slot).material[size_t(piece)].color;
        for (Image* image :
             {win->progressFill.get(), win->progressBack.get(), win->unlockItem.get()})
            EXPECT_EQ(image->overrideSprite, icon) << image->gameObject().name;
        EXPECT_EQ(win->progressFill->color, colour);
        EXPECT_EQ(win->unlockItem->color, colour);
    };
    expectShows(Item::Top, 2);

    win->unlockStage->SetActive(true);
    WinBonusController::apparelUnlock->erase(WinBonusController::apparelUnlock->begin());
    engine.Step(1.f / 60);
    expectShows(Item::Top, 2);

    win->unlockStage->SetActive(false);
    engine.Step(1.f / 60);
    expectShows(Item::Skirt, 3);

    // An entry of no slot shows no picture: the images' own sprites draw.
    WinBonusController::apparelUnlock = std::vector<WinBonusController::UnlockData>{{"hat", 1}};
    engine.Step(1.f / 60);
    EXPECT_EQ(win->progressFill->overrideSprite, "");
    EXPECT_EQ(win->unlockItem->overrideSprite, "");
}

}  // namespace
