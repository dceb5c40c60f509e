// The cheat menu and its button are files: loaded as the scenes load them, they must make the
// very trees the menu's C++ builder made before the layout moved to the files
// (CheatMenu.tree.json, CheatButton.tree.json, written from the builder's trees through the
// same dump), with the scene wiring still done in code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/cheats/CheatMenu.h"
#include "game/cheats/CheatMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
using SavedTrees::Golden;
using SavedTrees::Tree;

class CheatMenuFileTest : public FreshEngineTest {};

TEST_F(CheatMenuFileTest, FilesBuildTheTreesTheBuilderMade) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    CheatMenu* menu = BuildCheatMenu(*engine, *canvas);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->cheatButton);
    const std::string menuTree = Golden("CheatMenu.tree.json");
    const std::string buttonTree = Golden("CheatButton.tree.json");
    ASSERT_FALSE(menuTree.empty());
    ASSERT_FALSE(buttonTree.empty());
    EXPECT_EQ(
        SceneDump::Pretty(SceneDump::Write(menu->gameObject(), SceneFiles::Registry(), {true})),
        menuTree);
    EXPECT_EQ(
        SceneDump::Pretty(SceneDump::Write(*menu->cheatButton, SceneFiles::Registry(), {true})),
        buttonTree);
    // The skies stay code: the level's own, then each forced one.
    EXPECT_GE(menu->skyBoxes.size(), 2u);
}
}  // namespace
