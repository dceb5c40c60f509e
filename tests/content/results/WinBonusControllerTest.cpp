// The win screen's reward meter as the level scene builds it: each zone of the dial ends where the
// controller stops paying that zone's multiplier, and carries that multiplier's caption.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flow/UIManager.h"
#include "game/results/WinBonusController.h"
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
