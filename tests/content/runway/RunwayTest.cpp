#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/runway/Runway.h"
#include "game/events/BarLight.h"
#include "game/flow/HazardPatternContents.h"
#include "game/flow/LevelGenerationController.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelPartData.h"
#include "game/runway/EventNode.h"
#include "game/runway/LevelManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/physics/Collider.h"
#include "tests/support/ProcessTest.h"

namespace {

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned. "RivalHazard" does not start with "Hazard", and an empty prefix matches every
// string.
bool StartsWith(const std::string& s, const std::string& p) {
    return s.rfind(p, 0) == 0;
}

// Stand-ins for the apparel and hazard templates the integrator passes in.
Template StandIn(const std::string& name, const std::string& tag) {
    // The tag is captured by value because the template's function runs long after this call has
    // returned. The height of 0.5 is what the item checks later read back from the spawned
    // objects.
    return {name, [tag](SceneObject& root) {
                root.transform().SetLocalPosition({0, 0.5f, 0});
                root.tag = tag;
                root.AddComponent<BoxCollider>();
            }};
}

class RunwayContentTest : public GameProcessTest {
  protected:
    void Build(int level) {
        GameData::level = level;
        RunwayInputs in;
        for (int i = 0; i < 5; ++i)
            in.wearableTemplates.push_back(StandIn("Wearable" + std::to_string(i), "Wearable"));
        in.hazardTemplates = {StandIn("RivalHazard", "RivalHazard"),
                              StandIn("HazardCake", "Hazard"), StandIn("HazardPuddle", "Hazard"),
                              StandIn("HazardBanana", "Hazard")};
        // In place of building a rival, the callback records the spot and its node, so a test can
        // tell how often it was called and with which objects.
        in.addEventRival = [this](SceneObject& spot, EventNode& node) {
            rivalSpots.push_back(spot.name);
            nodes.push_back(&node);
        };
        // The level manager and the runway are created within one construction bracket, and the
        // first frame is stepped only once both exist.
        engine.BeginConstruction();
        level_ = engine.CreateObject("LevelManager")->AddComponent<LevelManager>();
        BuildRunway(engine, in);
        engine.EndConstruction();
        engine.Step(1.f / 60);
    }
    // Looks at root objects only, so a garment parented to a group is not found by its own name.
    // The result keeps the order of the engine's roots, which the bar light checks rely on.
    std::vector<SceneObject*> Named(const std::string& prefix) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : engine.RootObjects())
            if (StartsWith(o->name, prefix)) out.push_back(o);
        return out;
    }
    LevelGenerator* Generator() const {
        // Named after the controller's field that refers to it.
        SceneObject* o = engine.Find("levelGenerator");
        return o ? o->GetComponent<LevelGenerator>() : nullptr;
    }

    Engine engine;
    // Null until Build has run; the component belongs to an object in the engine's scene.
    LevelManager* level_ = nullptr;
    std::vector<std::string> rivalSpots;
    std::vector<EventNode*> nodes;
};

TEST_F(RunwayContentTest, ANormalLevelLaysItsPartsItemsAndFinish) {
    Build(3);
    LevelGenerator* g = Generator();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->useLevelGenerator);
    EXPECT_EQ(engine.Find("LevelGenerationController")
                  ->GetComponent<LevelGenerationController>()
                  ->levelGenerator.get(),
              g);
    EXPECT_EQ(g->hazardPatternTemplates.size(), 3u);
    for (const Template& t : g->hazardPatternTemplates)
        EXPECT_TRUE(StartsWith(t.name, "HazardPattern"));

    ASSERT_EQ(g->generatedLevelParts.size(), 7u);
    // Holds the z where the previous part ended, beginning with the start of the runway. Each pass
    // checks a part against it and then moves it on to that part's own end marker, so a gap or an
    // overlap shows at the part that causes it.
    float end = -22.2189f;
    int stages = 0;
    for (const auto& ref : g->generatedLevelParts) {
        SceneObject* part = ref.get();
        auto* data = part->GetComponent<LevelPartData>();
        ASSERT_NE(data, nullptr);
        const bool stage = data->currentLevelPart == LevelPart::Stage;
        EXPECT_EQ(part->name, stage ? "Stage(Clone)" : "Platform(Clone)");
        const float z = part->transform().position().z;
        EXPECT_NEAR(z, end + (stage ? g->stageLength : g->platformLength), 1e-4f);
        ASSERT_EQ(data->endPosition->name, "endPosition");
        // Each part's floor reaches back to where the one before ended.
        SceneObject* floor = part->transform().Find("floor")
                                 ? &part->transform().Find("floor")->gameObject()
                                 : nullptr;
        ASSERT_NE(floor, nullptr);
        // The floor's z scale is taken as its full length, so half of it either side of the centre
        // gives the two edges: a floor centred at 10 with scale 20 runs from 0 to 20.
        EXPECT_NEAR(floor->transform().position().z - floor->transform().lossyScale().z / 2, end,
                    1e-3f);
        end = data->endPosition->transform().position().z;
        EXPECT_NEAR(floor->transform().position().z + floor->transform().lossyScale().z / 2, end,
                    1e-3f);
        if (stage) {
            ++stages;
            Transform* spot = part->transform().Find("eventSpot");
            ASSERT_NE(spot, nullptr);
            EXPECT_EQ(spot->gameObject().tag, "Event");
            auto* node = spot->gameObject().GetComponent<EventNode>();
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(node->eventTarget);
            EXPECT_EQ(node->eventTarget->name, "eventTarget");
            // The target has to lie farther down the runway than the spot that leads to it.
            EXPECT_GT(node->eventTarget->transform().position().z, spot->position().z);
            ASSERT_NE(spot->gameObject().GetComponent<BoxCollider>(), nullptr);
            EXPECT_TRUE(spot->gameObject().GetComponent<BoxCollider>()->isTrigger);
            EXPECT_EQ(nodes.size(), 1u);
            // The size check above does not stop the test, so the empty case is handled here
            // before the first entry is read.
            EXPECT_EQ(nodes.empty() ? nullptr : nodes[0], node)
                << "the rival joins the spawned spot";
        }
    }
    EXPECT_EQ(stages, 1);
    EXPECT_EQ(rivalSpots, std::vector<std::string>{"eventSpot"});

    SceneObject* finish = engine.Find("finishLine");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->tag, "Finish");
    // By now the running end is that of the last part, and the finish line stands a fixed distance
    // beyond it.
    EXPECT_NEAR(finish->transform().position().z, end + 17.9661f, 1e-4f);

    int items = 0;
    for (SceneObject* o : engine.RootObjects()) {
        // RivalHazard needs a prefix of its own, as it begins with "Rival". A root named
        // HazardPattern would be counted through the "Hazard" prefix.
        if (!(StartsWith(o->name, "Wearable") || StartsWith(o->name, "Hazard") ||
              StartsWith(o->name, "RivalHazard")))
            continue;
        ++items;
        const Vector3 p = o->transform().position();
        EXPECT_LE(std::fabs(p.x), 3.f);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_GT(p.z, -22.2189f);
        EXPECT_LT(p.z, finish->transform().position().z);
    }
    // At least 14 items for the seven parts. Only the total is checked, not how many fall on each
    // part.
    EXPECT_GE(items, 2 * 7);
    EXPECT_TRUE(Named("BarLight").empty());
    EXPECT_EQ(RenderSettings::skybox().name, "SkyBlush");
}

TEST_F(RunwayContentTest, HardLevelPatternsCarryHazardObstacles) {
    ABTestManager::hardLevel = true;
    Build(6);
    engine.Step(1.f / 60);
    auto patterns = Named("HazardPattern");
    ASSERT_FALSE(patterns.empty());
    for (SceneObject* p : patterns) {
        EXPECT_FLOAT_EQ(p->transform().position().x, 0);
        auto* contents = p->GetComponent<HazardPatternContents>();
        ASSERT_NE(contents, nullptr);
        ASSERT_FALSE(contents->steakModels.empty());
        EXPECT_EQ(contents->steakModels.size(), contents->videoGameModels.size());
        // The two lists run in pairs, and of the first pair exactly one model may be showing; both
        // on or both off fails.
        EXPECT_NE(contents->steakModels[0]->activeSelf(),
                  contents->videoGameModels[0]->activeSelf());
        // Every direct child of a pattern is taken to be an obstacle, so a child added at this
        // level for another purpose would also need the tag and a trigger box.
        for (Transform* obstacle : p->transform().children()) {
            EXPECT_EQ(obstacle->gameObject().tag, "Hazard");
            auto* box = obstacle->gameObject().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
        }
    }
}

TEST_F(RunwayContentTest, ABonusLevelHasItsGemsLightsAudienceAndDarkFloor) {
    Build(4);
    EXPECT_TRUE(level_->finalLevel);
    LevelGenerator* g = Generator();
    ASSERT_EQ(g->generatedLevelParts.size(), 5u);
    auto bonus = Named("BonusClothing(Clone)");
    ASSERT_EQ(bonus.size(), 1u);
    // The whole outfit, one garment of each slot down the middle: walked through, it wins.
    std::vector<std::string> pieces;
    for (Transform* piece : bonus[0]->transform().children()) {
        EXPECT_EQ(piece->gameObject().tag, "Wearable");
        EXPECT_FLOAT_EQ(piece->position().x, 0);
        pieces.push_back(piece->gameObject().name);
    }
    // The order counts as well as the names: the garments must follow the order of the wearable
    // templates given in Build.
    EXPECT_EQ(pieces, (std::vector<std::string>{"Wearable0", "Wearable1", "Wearable2", "Wearable3",
                                                "Wearable4"}));
    EXPECT_FLOAT_EQ(bonus[0]->transform().position().z,
                    g->generatedLevelParts[0]->transform().position().z);

    int gems = 0;
    for (SceneObject* group : Named("Gem"))
        for (Transform* gem : group->transform().children()) {
            EXPECT_EQ(gem->gameObject().tag, "Gem");
            ASSERT_NE(gem->gameObject().GetComponent<BoxCollider>(), nullptr);
            ++gems;
        }
    // Only the total of 25 is checked. The group at the finish is counted too, since its name also
    // begins with "Gem".
    EXPECT_EQ(gems, 5 * 5);
    const float end = g->lastPosition.z;
    // Kept in a local so that both iterators below come from the same list.
    const auto roots = engine.RootObjects();
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [&](SceneObject* o) {
        return o->name == "GemLine(Clone)" &&
               std::fabs(o->transform().position().z - (end + 2)) < 1e-4f;
    })) << "the first gem group marks the finish";

    auto lights = Named("BarLight");
    ASSERT_EQ(lights.size(), 6u);
    // The first light has both hanging spots off, while the second shows its left one. The
    // asserted count of six makes both indices valid.
    auto* first = lights[0]->GetComponent<BarLight>();
    EXPECT_FALSE(first->hangingSpotLeft->activeSelf());
    EXPECT_FALSE(first->hangingSpotRight->activeSelf());
    EXPECT_EQ(first->hangingSpotLeft->name, "hangingSpotLeft");
    EXPECT_TRUE(lights[1]->GetComponent<BarLight>()->hangingSpotLeft->activeSelf());
    EXPECT_EQ(Named("AudiencePlatform").size(), 5u);
    EXPECT_EQ(Named("AudienceFinish").size(), 1u);
    EXPECT_EQ(RenderSettings::skybox().name, "SkyNight");

    engine.Step(1.f / 60);  // the parts' own first frame
    // The dark mesh is looked for on each part's floor, and only after the extra frame above.
    for (const auto& part : g->generatedLevelParts)
        EXPECT_EQ(part->transform()
                      .Find("floor")
                      ->gameObject()
                      .GetComponent<MeshRenderer>()
                      ->sharedMesh()
                      .name,
                  "BoxDark");
}

}  // namespace
