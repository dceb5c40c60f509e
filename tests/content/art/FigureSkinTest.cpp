// The figures drawn with the skinned body when the renderer read it, and from shapes when not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/Figure.h"
#include "content/art/FigureSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelCatalog.h"
#include "tests/support/GameTest.h"

namespace {

const std::vector<std::string> kMeasures = {"Chest", "Bust",  "Knees", "Thighs",
                                            "Heels", "Waist", "Feet",  "Hips"};

class FigureSkinTest : public GameTest {
  protected:
    FigureSkinTest() : GameTest("strut-figure-skin-test") {}
    void TearDown() override {
        ModelCatalog::Clear();
        GameTest::TearDown();
    }
    static void ReadModels() {
        ModelCatalog::Clear();
        ModelCatalog::Add("FigureSkin");
        ModelCatalog::Add("FigureFace");
        ModelCatalog::MarkRead();
    }
    int DrawnShapes(SceneObject& root) {
        int drawn = 0;
        for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
            if (r->isVisible() && dynamic_cast<SkinnedMeshRenderer*>(r) == nullptr) ++drawn;
        return drawn;
    }
};

TEST_F(FigureSkinTest, WithTheModelTheBodyDrawsTheSkinAndClothingStays) {
    ReadModels();
    SceneObject* o = engine->CreateObject("figure");
    Figure f = BuildFigure(*o, GuyBuild());
    ASSERT_NE(f.skin, nullptr);
    SkinnedMeshRenderer* regular = AddTorso(f, "regularTorso", false, kMeasures);
    SkinnedMeshRenderer* muscular = AddTorso(f, "muscularTorso", true, kMeasures);
    AddLegs(f, "regularLegs", false, kMeasures);
    EXPECT_EQ(DrawnShapes(*o), 0) << "bare skin is the skinned body's";
    SceneObject* shirt = AddShirt(f, "shirt", {0.2f, 0.3f, 0.8f});
    EXPECT_TRUE(shirt->GetComponent<MeshRenderer>()->isVisible());

    SkinnedMeshRenderer* body = f.skin->body.get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sharedMesh().name, "FigureSkin");
    EXPECT_EQ(body->rootBone, &f.Bone(HumanBone::Hips).transform());
    EXPECT_EQ(body->material.color, GuyBuild().skin);
    ASSERT_NE(f.skin->face.get(), nullptr);
    EXPECT_EQ(f.skin->face->sharedMesh().blendShapeNames, FigureSkin::FaceShapes());

    // The shown torso's measures carry onto the body; the muscled one makes it broad.
    muscular->gameObject().SetActive(false);
    regular->SetBlendShapeWeight(1, 60);
    engine->Step(0.02f);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(FigureSkin::Bust), 60);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(FigureSkin::Broad), 0);
    regular->gameObject().SetActive(false);
    muscular->gameObject().SetActive(true);
    engine->Step(0.02f);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(FigureSkin::Bust), 0);
    EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(FigureSkin::Broad), 100);

    // The musclehead's build is muscled whatever torso it shows.
    Figure big = BuildFigure(*engine->CreateObject("big"), MuscleheadBuild());
    ASSERT_NE(big.skin, nullptr);
    engine->Step(0.02f);
    EXPECT_FLOAT_EQ(big.skin->body->GetBlendShapeWeight(FigureSkin::Broad), 100);
}

TEST_F(FigureSkinTest, WithoutTheModelTheShapesDrawAndTheLogSaysSoOnce) {
    ModelCatalog::Clear();
    ModelCatalog::MarkRead();  // a models folder was read, without figures.glb
    Log::Clear();
    Log::SetEcho(false);
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = engine->CreateObject("figure");
        Figure f = BuildFigure(*o, GuyBuild());
        EXPECT_EQ(f.skin, nullptr);
        AddTorso(f, "body", false, {});
        EXPECT_GT(DrawnShapes(*o), 10);
    }
    int told = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("no FigureSkin") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
}

TEST(FigureSkinMoodTest, TheAnimatorsStateSetsTheFace) {
    const struct {
        const char* state;
        int mood;
    } cases[] = {{"Fall", -1},      {"EventDanceBad", -1}, {"Cry", -1},    {"EventPoseGood", 1},
                 {"Stand Clap", 1}, {"Hold Score", 1},     {"DragRun", 1}, {"MaleRun", 0},
                 {"Idle", 0},       {"EventIdle", 0},      {"Sit", 0}};
    for (const auto& c : cases) EXPECT_EQ(FigureSkin::MoodOf(c.state), c.mood) << c.state;
}

}  // namespace
