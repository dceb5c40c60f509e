// The in-run HUD is a file (with its level dots a template of their own): loaded, it must make
// the very tree the HUD's C++ builder made before the builder went (Hud.tree.json, written from
// the builder's tree through the same dump, the level dots since set lower to clear the photo
// print's top border). The flying gem icon stays code, set on the loaded controller.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/results/IngameController.h"
#include "game/results/IngameController.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/support/FreshEngineTest.h"

namespace {
class HudFileTest : public FreshEngineTest {};

TEST_F(HudFileTest, FileBuildsTheTreeTheBuilderMade) {
    std::ifstream in(std::string(STRUT_TEST_SOURCE_DIR) + "/scene/Hud.tree.json");
    std::stringstream want;
    want << in.rdbuf();
    ASSERT_FALSE(want.str().empty());

    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    IngameController* hud = BuildHud(*canvas);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(
        SceneDump::Pretty(SceneDump::Write(hud->gameObject(), SceneFiles::Registry(), {true})),
        want.str());
    EXPECT_EQ(hud->gemIcon.name, "gemIcon");
}
}  // namespace
