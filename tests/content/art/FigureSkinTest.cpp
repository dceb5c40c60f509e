// The figures drawn with the skinned body when the renderer read it, and from shapes when not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/Figure.h"
#include "content/art/FigureSkin.h"
#include "content/runway/Dressup.h"
#include "content/runway/Hazards.h"
#include "content/runway/PlayerController.h"
#include "content/runway/Runway.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/Dressup.h"
#include "game/runway/EventNode.h"
#include "game/runway/Judge.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/runway/Wearable.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ModelCatalog.h"
#include "platform/physics/Collider.h"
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

// A skinned skirt or top takes the body's shape weights, whatever sets them (the torso's and the
// legs' measures, the muscled torso), as they change, from the moment it is put on.
TEST_F(FigureSkinTest, AWornGarmentTakesTheBodysShape) {
    ModelCatalog::Clear();
    for (const char* m : {"FigureSkin", "FigureFace", "SkirtMiniSkin", "TopCorsetSkin"})
        ModelCatalog::Add(m);
    ModelCatalog::MarkRead();
    SceneObject* o = engine->CreateObject("figure");
    Figure f = BuildFigure(*o, GuyBuild());
    ASSERT_NE(f.skin, nullptr);
    SkinnedMeshRenderer* torso = AddTorso(f, "regularTorso", false, kMeasures);
    SkinnedMeshRenderer* muscular = AddTorso(f, "muscularTorso", true, kMeasures);
    SkinnedMeshRenderer* legs = AddLegs(f, "regularLegs", false, kMeasures);
    muscular->gameObject().SetActive(false);
    SceneObject* skirt = AddSkirt(f, "skirt", {{1, 0, 0, 1}, {1, 1, 1, 1}, 0});
    auto worn = [](SceneObject& garment, const char* piece) {
        Transform* t = garment.transform().Find(piece);
        return t ? t->gameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
    };
    SkinnedMeshRenderer* onSkirt = worn(*skirt, "skirtPiece");
    ASSERT_NE(onSkirt, nullptr);
    EXPECT_EQ(onSkirt->sharedMesh().blendShapeNames, FigureSkin::BodyShapes());
    SkinnedMeshRenderer* body = f.skin->body.get();
    auto follows = [&](SkinnedMeshRenderer* garment, const std::vector<float>& want) {
        ASSERT_NE(garment, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(body->GetBlendShapeWeight(i), want[static_cast<size_t>(i)])
                << FigureSkin::BodyShapes()[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(garment->GetBlendShapeWeight(i), want[static_cast<size_t>(i)])
                << garment->sharedMesh().name << " "
                << FigureSkin::BodyShapes()[static_cast<size_t>(i)];
        }
    };

    // Wide hips and a full bust with a pinched waist, then slimmer hips.
    torso->SetBlendShapeWeight(1, 60);
    torso->SetBlendShapeWeight(5, 40);
    legs->SetBlendShapeWeight(7, 80);
    engine->Step(0.02f);
    follows(onSkirt, {0, 60, 40, 80});
    legs->SetBlendShapeWeight(7, 10);
    engine->Step(0.02f);
    follows(onSkirt, {0, 60, 40, 10});

    // A top put on now is in the body's shape at once, before a frame has passed.
    SkinnedMeshRenderer* onTop =
        worn(*AddTop(f, "top", {{1, 0, 0, 1}, {1, 1, 1, 1}, 0}), "topPiece");
    follows(onTop, {0, 60, 40, 10});

    // The muscled torso makes the body broad, and the garments with it; back to bare measures.
    torso->gameObject().SetActive(false);
    muscular->gameObject().SetActive(true);
    engine->Step(0.02f);
    follows(onSkirt, {100, 0, 0, 10});
    follows(onTop, {100, 0, 0, 10});
    muscular->gameObject().SetActive(false);
    torso->gameObject().SetActive(true);
    legs->SetBlendShapeWeight(7, 0);
    engine->Step(0.02f);
    follows(onTop, {0, 60, 40, 0});

    // A garment taken away is let go of; the one still worn goes on following.
    engine->Destroy(skirt);
    engine->Step(0.02f);
    torso->SetBlendShapeWeight(1, 0);
    engine->Step(0.02f);
    follows(onTop, {0, 0, 40, 0});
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

// The modelled cut a piece of hair draws with ("" when it has none).
std::string CutOf(SceneObject& hair) {
    Transform* piece = hair.transform().Find("hairPiece");
    auto* r = piece ? piece->gameObject().GetComponent<SkinnedMeshRenderer>() : nullptr;
    return r ? r->sharedMesh().name : "";
}

TEST_F(FigureSkinTest, EachRoleWearsItsOwnHair) {
    ReadModels();
    PlayerController* player = BuildPlayer(*engine);
    EXPECT_EQ(CutOf(*player->cm->maleApparel[0]), "HairShort");

    // The judges: the elder's long hair, the diva's wig (no hair of her own), the muscled bun.
    const std::vector<Judge*> judges = BuildJudges(*engine);
    ASSERT_EQ(judges.size(), 3u);
    const char* judgeCuts[3] = {"HairLong", "", "HairBun"};
    for (size_t i = 0; i < 3; ++i) {
        std::vector<std::string> cuts;
        for (SkinnedMeshRenderer* r :
             judges[i]->gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true))
            if (r->gameObject().name == "hairPiece") cuts.push_back(r->sharedMesh().name);
        EXPECT_EQ(cuts, judgeCuts[i][0] ? std::vector<std::string>{judgeCuts[i]}
                                        : std::vector<std::string>{})
            << "judge " << i;
    }

    Dressup* home = BuildDressupModel(nullptr, {});
    EXPECT_EQ(CutOf(*home->maleHair), "HairBun");

    SceneObject* spot = engine->CreateObject("EventSpot");
    spot->AddComponent<EventNode>();
    RivalController* rival = BuildEventRival(*spot);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(CutOf(*rival->maleApparel[0]), "HairLong");
    // Under a wig her own hair is put away with the rest of the male slot.
    for (const auto* tier : {&rival->apparelT1, &rival->apparelT2, &rival->apparelT3})
        EXPECT_EQ(CutOf(*(*tier)[0]), "") << "a wig is a garment, not her hair";

    // Drawn from shapes, every cut is the same shaped short hair.
    ModelCatalog::Clear();
    ModelCatalog::MarkRead();
    Log::SetEcho(false);
    Figure plain = BuildFigure(*engine->CreateObject("plain"), GuyBuild());
    SceneObject* bun = AddHair(plain, "bun", {0.2f, 0.1f, 0.1f}, HairCut::Bun);
    EXPECT_EQ(CutOf(*bun), "");
    EXPECT_EQ(bun->GetComponent<MeshRenderer>()->sharedMesh().name, "Sphere");
}

// A pick-up's smile and a hit's surprise, whatever the animator's state says at the time: he is
// still in his male run after the first piece and back in it once the hit takes it off.
TEST_F(FigureSkinTest, APickUpMakesHimSmileAndAHitSurprisesHim) {
    ReadModels();
    PlayerController* player = BuildPlayer(*engine);
    engine->Step(0.02f);
    player->DoRunningAnimation();
    auto* skin = player->playerModel->GetComponent<FigureSkin>();
    ASSERT_NE(skin, nullptr);
    SkinnedMeshRenderer* face = skin->face.get();
    ASSERT_NE(face, nullptr);
    auto frames = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) engine->Step(0.02f);
    };
    auto touch = [&](const char* tag, bool wearable) {
        SceneObject* volume = engine->CreateObject(std::string(tag) + "Volume");
        volume->tag = tag;
        auto* box = volume->AddComponent<BoxCollider>();
        if (wearable) volume->AddComponent<Wearable>()->currentItem = Item::Top;
        player->OnTriggerEnter(*box);
    };
    frames(0.5f);
    EXPECT_LT(face->GetBlendShapeWeight(FigureSkin::Smile), 1);

    touch("Wearable", true);
    frames(0.3f);
    ASSERT_EQ(player->anim->GetCurrentStateName(), "MaleRun");
    EXPECT_GT(face->GetBlendShapeWeight(FigureSkin::Smile), 70);
    EXPECT_LT(face->GetBlendShapeWeight(FigureSkin::Surprise), 1);
    frames(FigureSkin::kMomentSeconds + 1);
    EXPECT_LT(face->GetBlendShapeWeight(FigureSkin::Smile), 5) << "the moment passes";

    touch("Hazard", false);  // a spill: no fall, so nothing in the animator says so
    frames(0.3f);
    ASSERT_EQ(player->anim->GetCurrentStateName(), "MaleRun");
    EXPECT_GT(face->GetBlendShapeWeight(FigureSkin::Surprise), 70);
    EXPECT_LT(face->GetBlendShapeWeight(FigureSkin::Smile), 5);
    frames(FigureSkin::kMomentSeconds + 1);
    EXPECT_LT(face->GetBlendShapeWeight(FigureSkin::Surprise), 5);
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
