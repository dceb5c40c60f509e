#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/results/LoseController.h"
#include "game/results/LoseController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/support/FreshEngineTest.h"

namespace {
class LoseScreenFileTest : public FreshEngineTest {};

TEST_F(LoseScreenFileTest, FileBuildsTheSameTreeAsTheCode) {
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneObject* built = &BuildLoseScreen(*canvas)->gameObject();
    const Json want = SceneDump::Write(*built, SceneFiles::Registry(), {true});
    if (const char* out = std::getenv("STRUT_WRITE_SCENE")) {
        std::ofstream(out) << SceneDump::Pretty(SceneDump::Write(*built, SceneFiles::Registry(), {false}));
    }
    SceneObject* loaded = SceneFiles::Instance("ui/LoseScreen.json", &canvas->transform());
    ASSERT_NE(loaded, nullptr);
    const Json got = SceneDump::Write(*loaded, SceneFiles::Registry(), {true});
    EXPECT_EQ(SceneDump::Pretty(got), SceneDump::Pretty(want));
}
}  // namespace
