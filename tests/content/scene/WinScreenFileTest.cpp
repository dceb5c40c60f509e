// The win screen is a file, and so are the coin its burst spawns and the HUD's flying gem icon:
// loaded as the level scene loads them, they must make the very trees their C++ builders made
// before the builders went (WinScreen.tree.json, Coin.tree.json, GemIcon.tree.json, written from
// the builders' trees through the same dump), the screen's level dots being the HUD's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/results/IngameController.h"
#include "content/results/WinBonusController.h"
#include "game/results/CoinFountain.h"
#include "game/results/IngameController.h"
#include "game/results/LevelProgress.h"
#include "game/results/WinBonusController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
using SavedTrees::Golden;
using SavedTrees::Tree;

class WinScreenFileTest : public FreshEngineTest {};

TEST_F(WinScreenFileTest, FilesBuildTheTreesTheBuildersMade) {
    const std::string screen = Golden("WinScreen.tree.json");
    const std::string coin = Golden("Coin.tree.json");
    const std::string gem = Golden("GemIcon.tree.json");
    ASSERT_FALSE(screen.empty() || coin.empty() || gem.empty());

    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    IngameController* hud = BuildHud(*canvas);
    ASSERT_NE(hud, nullptr);
    WinBonusController* win = BuildWinScreen(*canvas);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Tree(win->gameObject()), screen);
    ASSERT_TRUE(win->levelProgress);
    EXPECT_EQ(win->levelProgress.get(),
              hud->gameObject().GetComponentInChildren<LevelProgress>(true));

    // What the burst and the HUD spawn, under the canvas as they would.
    ASSERT_TRUE(win->rewardFountain && win->rewardFountain->CoinTemplate);
    ASSERT_TRUE(hud->gemIcon);
    EXPECT_EQ(Tree(*engine->Instantiate(win->rewardFountain->CoinTemplate, &canvas->transform())),
              coin);
    EXPECT_EQ(Tree(*engine->Instantiate(hud->gemIcon, &canvas->transform())), gem);
}
}  // namespace
