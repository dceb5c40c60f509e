// The lose screen is a file: loaded, it must make the very tree its C++ builder made before the
// builder went (LoseScreen.tree.json, written from the builder's tree through the same dump):
// every object's name, flags, transform, components and field values, references by path and
// the number of each button's listeners.
#include <gtest/gtest.h>

#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "platform/core/SceneObject.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
class LoseScreenFileTest : public FreshEngineTest {};

TEST_F(LoseScreenFileTest, FileBuildsTheTreeTheBuilderMade) {
    const std::string want = SavedTrees::Golden("LoseScreen.tree.json");
    ASSERT_FALSE(want.empty());

    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneObject* loaded = SceneFiles::Instance("ui/LoseScreen.json", &canvas->transform());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SavedTrees::Tree(*loaded), want);
}
}  // namespace
