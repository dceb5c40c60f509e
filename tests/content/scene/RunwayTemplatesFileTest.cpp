// The runway's plain templates the level generator spawns are files: the gem groups
// (content/scenes/templates/Gem*.json, each gem from Gem.json) and the bar light (BarLight.json).
// Spawned, each must make the very tree its C++ builder made before the builder went
// (RunwayTemplates.tree.json, written from the builders' trees through the same dump), and a
// spawn of one never touches another spawn of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/SceneFiles.h"
#include "content/runway/Runway.h"
#include "game/events/BarLight.h"
#include "game/flow/LevelGenerator.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/support/FreshEngineTest.h"

namespace {
class RunwayTemplatesFileTest : public FreshEngineTest {};

TEST_F(RunwayTemplatesFileTest, SpawnsMakeTheTreesTheBuildersMade) {
    BuildRunway(*engine, RunwayInputs{});
    auto* generator = engine->Find("levelGenerator")->GetComponent<LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    std::vector<Template> templates = generator->gemPatternTemplates;
    templates.push_back(generator->barLightTemplate);
    ASSERT_EQ(templates.size(), 5u);

    Json trees = Json::MakeArray();
    for (const Template& t : templates)
        trees.array().push_back(
            SceneDump::Write(*engine->Instantiate(t), SceneFiles::Registry(), {true}));
    const std::string got = SceneDump::Pretty(trees);
    std::ifstream in(std::string(STRUT_TEST_SOURCE_DIR) + "/scene/RunwayTemplates.tree.json");
    std::stringstream want;
    want << in.rdbuf();
    ASSERT_FALSE(want.str().empty());
    EXPECT_EQ(got, want.str());

    // Two spawns of the bar light are two lights: each holds its own beams.
    SceneObject* a = engine->Instantiate(generator->barLightTemplate);
    SceneObject* b = engine->Instantiate(generator->barLightTemplate);
    auto* barA = a->GetComponent<BarLight>();
    auto* barB = b->GetComponent<BarLight>();
    ASSERT_TRUE(barA && barB);
    EXPECT_EQ(barA->hangingSpotLeft->transform().parent(), &a->transform());
    EXPECT_EQ(barB->hangingSpotLeft->transform().parent(), &b->transform());
    barA->TurnOffLightBeams();
    EXPECT_FALSE(barA->hangingSpotLeft->activeSelf());
    EXPECT_TRUE(barB->hangingSpotLeft->activeSelf());
}
}  // namespace
