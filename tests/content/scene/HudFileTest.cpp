// The in-run HUD is a file (with its level dots a template of their own): loaded, it must make
// the very tree the HUD's C++ builder made before the builder went (Hud.tree.json, written from
// the builder's tree through the same dump, the level dots since set lower to clear the photo
// print's top border), the flying gem icon among its fields.
#include <gtest/gtest.h>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/results/IngameController.h"
#include "game/results/IngameController.h"
#include "platform/core/SceneObject.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
class HudFileTest : public FreshEngineTest {};

TEST_F(HudFileTest, FileBuildsTheTreeTheBuilderMade) {
    const std::string want = SavedTrees::Golden("Hud.tree.json");
    ASSERT_FALSE(want.empty());

    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    IngameController* hud = BuildHud(*canvas);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(SavedTrees::Tree(hud->gameObject()), want);
    EXPECT_EQ(hud->gemIcon.name, "gemIcon");
}
}  // namespace
