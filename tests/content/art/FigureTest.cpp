// The procedural figure: every build has the whole rig, the builds differ in shape, blend-shape
// weights reshape the body segments, and the garments hang on the bones they belong to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/GameScenes.h"
#include "content/art/Figure.h"
#include "content/runway/Dressup.h"
#include "content/runway/Hazards.h"
#include "content/runway/PlayerController.h"
#include "content/runway/Runway.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/Dressup.h"
#include "game/runway/HazardDrag.h"
#include "game/runway/Judge.h"
#include "game/runway/PlayerController.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

// Builds figures in a running engine and checks the result from outside: which bone a piece hangs
// on, how wide a segment is and whether a piece is shown. The early tests use BuildFigure and the
// Add functions directly, while later ones read the rig behind the player, the walker, the judges
// and the home model. Blend-shape weights and visibility are set on the object an Add function
// returns, and their effect on other pieces is read only after Frame() has stepped the engine. The
// measure list and the morph cases are tied together by index, so they must change together.
class FigureTest : public GameTest {
  protected:
    FigureTest() : GameTest("strut-figure-test") {}
    // Gives the figure a new object on every call, so several builds can stand in the same engine
    // and be compared side by side.
    Figure Make(const FigureBuild& build) {
        SceneObject* o = engine->CreateObject("figure");
        return BuildFigure(*o, build);
    }
    // Call this between changing a weight or an active flag and reading the pieces that follow it,
    // since the tests expect those to be up to date only after a step.
    void Frame() { engine->Step(0.02f); }
};

// The position in this list is the blend-shape index the tests pass to SetBlendShapeWeight: Chest
// is 0, Bust 1, Waist 5 and Hips 7. Reordering it would send the morph cases to the wrong measure.
const std::vector<std::string> kMeasures = {"Chest", "Bust",  "Knees", "Thighs",
                                            "Heels", "Waist", "Feet",  "Hips"};

// Uses the world scale, so scaling on the parents counts too and pieces from different builds can
// be compared.
float Width(SceneObject& o) {
    return o.transform().lossyScale().x;
}

// Runs the same checks on three builds. No frame is stepped before the bones are read, so this is
// the pose as built.
TEST_F(FigureTest, EveryBuildHasEveryBoneInOneChainAndRecordsItsStand) {
    for (const FigureBuild& build : {GuyBuild(), MuscleheadBuild(), RivalBuild()}) {
        Figure f = Make(build);
        ASSERT_NE(f.rig, nullptr);
        // The rig and the shape must sit on the same object, so finding one by its object also
        // gives access to the other.
        EXPECT_EQ(&f.rig->gameObject(), &f.shape->gameObject());
        std::set<Transform*> seen;
        for (size_t i = 0; i < kHumanBoneCount; ++i) {
            Transform* bone = f.rig->Bone(static_cast<HumanBone>(i));
            ASSERT_NE(bone, nullptr) << i;
            // The insert reports false when the transform is already in the set, which catches two
            // bone names pointing at one transform.
            EXPECT_TRUE(seen.insert(bone).second) << "bone " << i << " shared";
            // Compared exactly: the rest position is a record of where the bone was built, not a
            // value worked out again.
            EXPECT_EQ(f.rig->RestPosition(static_cast<HumanBone>(i)), bone->localPosition());
        }
        // Two-bone limbs: hand under lower arm under upper arm under the chest; feet likewise.
        auto parentOf = [&](HumanBone b) { return f.rig->Bone(b)->parent(); };
        // The hips are the root of the chain and hang directly on the rig's object. The lines
        // below sample links on both sides of the body rather than checking both sides of every
        // pair.
        EXPECT_EQ(parentOf(HumanBone::Hips), &f.rig->transform());
        EXPECT_EQ(parentOf(HumanBone::LeftHand), f.rig->Bone(HumanBone::LeftLowerArm));
        EXPECT_EQ(parentOf(HumanBone::LeftLowerArm), f.rig->Bone(HumanBone::LeftUpperArm));
        EXPECT_EQ(parentOf(HumanBone::RightUpperArm), f.rig->Bone(HumanBone::Chest));
        EXPECT_EQ(parentOf(HumanBone::RightFoot), f.rig->Bone(HumanBone::RightLowerLeg));
        EXPECT_EQ(parentOf(HumanBone::LeftUpperLeg), f.rig->Bone(HumanBone::Hips));
        EXPECT_EQ(parentOf(HumanBone::Head), f.rig->Bone(HumanBone::Neck));
        // He stands: feet near the floor, head near 1.6, left on -x.
        EXPECT_NEAR(f.rig->Bone(HumanBone::LeftFoot)->position().y, 0.06f * build.height, 0.02f);
        // This bound is fixed, while the foot's is scaled by build.height, so a new, much shorter
        // build could fail here with a sound rig.
        EXPECT_GT(f.rig->Bone(HumanBone::Head)->position().y, 1.5f);
        EXPECT_LT(f.rig->Bone(HumanBone::LeftHand)->position().x, 0);
        EXPECT_GT(f.rig->Bone(HumanBone::RightHand)->position().x, 0);
        // The figure is destroyed and a frame stepped before the next build is made, so the passes
        // do not pile up figures.
        engine->Destroy(&f.rig->gameObject());
        Frame();
    }
}

// Compares ratios between builds rather than absolute sizes, so the figures can be retuned freely
// as long as the order and the margins hold.
TEST_F(FigureTest, TheMuscleheadIsBroaderThanGuyAndTheRivalSlighter) {
    Figure guy = Make(GuyBuild());
    Figure muscle = Make(MuscleheadBuild());
    Figure rival = Make(RivalBuild());
    SkinnedMeshRenderer* guyTorso = AddTorso(guy, "regularTorso", false, kMeasures);
    SkinnedMeshRenderer* bulk = AddTorso(muscle, "muscularTorso", true, kMeasures);
    AddRivalBody(rival);
    // Right minus left is positive because left lies on -x: upper arms at 0.2 and -0.2 give a span
    // of 0.4.
    auto shoulders = [](Figure& f) {
        return f.rig->Bone(HumanBone::RightUpperArm)->position().x -
               f.rig->Bone(HumanBone::LeftUpperArm)->position().x;
    };
    // The margin asks for a clear difference: if Guy's span were 0.40, the Musclehead's would have
    // to exceed 0.48. The rival only has to be narrower, by any amount.
    EXPECT_GT(shoulders(muscle), shoulders(guy) * 1.2f);
    EXPECT_LT(shoulders(rival), shoulders(guy));
    EXPECT_GT(Width(bulk->gameObject()), Width(guyTorso->gameObject()) * 1.3f);
    // The mesh name follows from the muscular flag passed to AddTorso, not from the object name,
    // which is "muscularTorso".
    EXPECT_EQ(bulk->sharedMesh().name, "MuscleTorso");
    // Measures the skin piece under the upper arm bone, since that is the visible thickness of the
    // arm.
    auto arm = [](Figure& f) {
        return Width(f.rig->Bone(HumanBone::LeftUpperArm)->Find("upperArmSkin")->gameObject());
    };
    EXPECT_GT(arm(muscle), arm(guy) * 1.2f);
    EXPECT_LT(arm(rival), arm(guy));
}

// A weight of 100 on one shape reshapes the segment it names, along the axis it names, and a
// weight back at 0 gives the built shape back.
struct MorphCase {
    // Picks both the build and the Add function in the test. Only "rival" uses the rival's build;
    // "muscleLegs" puts the muscular legs on Guy's.
    const char* part;  // "torso", "legs", "muscleLegs", "rival"
    // Index of the blend shape, in the order of kMeasures for the parts that are given that list.
    int shape;
    // Looked up from the rig's transform, so it starts at "hips" and must spell out each object on
    // the way down.
    const char* segment;  // path under the figure
    bool grows;           // wider (x) at 100, else narrower
};
class FigureMorphTest : public FigureTest, public ::testing::WithParamInterface<MorphCase> {};

TEST_P(FigureMorphTest, AWeightReshapesItsSegmentAndZeroRestoresIt) {
    const MorphCase& c = GetParam();
    // Wrapping the literal in std::string makes this compare the text; two plain char pointers
    // would compare addresses.
    Figure f = Make(c.part == std::string("rival") ? RivalBuild() : GuyBuild());
    // Stays null when a case names a part that none of the lines below knows, and the assertion
    // then stops the test before the pointer is used.
    SkinnedMeshRenderer* body = nullptr;
    const std::string part = c.part;
    if (part == "torso") body = AddTorso(f, "regularTorso", false, kMeasures);
    if (part == "legs") body = AddLegs(f, "regularLegs", false, kMeasures);
    if (part == "muscleLegs") body = AddLegs(f, "muscularLegs", true, kMeasures);
    if (part == "rival") body = AddRivalBody(f);
    ASSERT_NE(body, nullptr);
    Transform* seg = f.rig->transform().Find(c.segment);
    ASSERT_NE(seg, nullptr) << c.segment;
    // Stepping once before taking the rest scale means it is the scale of a running figure with no
    // weight set, which the exact comparisons further down rely on.
    Frame();
    const Vector3 rest = seg->localScale();
    body->SetBlendShapeWeight(c.shape, 100);
    Frame();
    // Kept for the half-weight check, which measures against the full change.
    const float x = seg->localScale().x;
    if (c.grows) {
        // A change of at least five percent is asked for, so rounding or a barely visible morph
        // does not pass.
        EXPECT_GT(x, rest.x * 1.05f) << c.segment;
    } else {
        EXPECT_LT(x, rest.x * 0.95f) << c.segment;
    }
    body->SetBlendShapeWeight(c.shape, 50);
    Frame();
    // Half the weight must give roughly half the change. With a rest width of 1.0 and 1.2 at full
    // weight, the change at 50 must lie between 0.06 and 0.14, and a linear response gives 0.10.
    // The absolute values let one check serve both widening and narrowing cases.
    EXPECT_GT(std::abs(seg->localScale().x - rest.x), 0.3f * std::abs(x - rest.x));
    EXPECT_LT(std::abs(seg->localScale().x - rest.x), 0.7f * std::abs(x - rest.x));
    body->SetBlendShapeWeight(c.shape, 0);
    Frame();
    // Exact equality: a morph that multiplied the current scale frame after frame would leave a
    // remainder here and fail.
    EXPECT_EQ(seg->localScale(), rest);
    // With no weight moving, a scale written over the segment's is put back all the same.
    seg->SetLocalScale(rest * 2);
    Frame();
    EXPECT_EQ(seg->localScale(), rest);
}

// The same index can act differently from part to part: shape 1 widens the bust on the torso but
// narrows the thigh on the muscular legs. Left and right segments are mixed so that both sides get
// covered.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FigureMorphTest,
    ::testing::Values(MorphCase{"torso", 0, "hips/spine/chest/regularTorso", true},
                      MorphCase{"torso", 1, "hips/spine/chest/bustLeft", true},
                      MorphCase{"torso", 5, "hips/spine/waist", false},
                      MorphCase{"legs", 7, "hips/regularLegs", true},
                      MorphCase{"legs", 3, "hips/leftUpperLeg/thigh", true},
                      MorphCase{"legs", 2, "hips/rightUpperLeg/rightLowerLeg/shin", false},
                      MorphCase{"legs", 6, "hips/leftUpperLeg/leftLowerLeg/leftFoot/footSkin",
                                false},
                      MorphCase{"muscleLegs", 1, "hips/leftUpperLeg/thigh", false},
                      MorphCase{"rival", 0, "hips/spine/chest/bustRight", true},
                      MorphCase{"rival", 5, "hips/spine/waist", false},
                      MorphCase{"rival", 3, "hips/rightUpperLeg/thigh", true}));

// A part is one object to its caller, but some of its pieces hang on other bones, where hiding the
// returned object does not reach them through the hierarchy. They have to be brought into line by
// a frame step.
TEST_F(FigureTest, PiecesOnOtherBonesAreShownAndHiddenWithTheirPart) {
    Figure f = Make(GuyBuild());
    SkinnedMeshRenderer* legs = AddLegs(f, "regularLegs", false, kMeasures);
    // Returns the left shoe; the right one has the same name and is found under the right foot.
    SceneObject* heels = AddHeels(f, "heel", {{1, 0, 0}, {0, 0, 0}, 0});
    Transform* shin = f.rig->Bone(HumanBone::RightLowerLeg)->Find("shin");
    Transform* rightHeel = f.rig->Bone(HumanBone::RightFoot)->Find("heel");
    ASSERT_NE(shin, nullptr);
    ASSERT_NE(rightHeel, nullptr);
    EXPECT_EQ(heels->transform().parent(), f.rig->Bone(HumanBone::LeftFoot));
    Frame();
    EXPECT_TRUE(shin->gameObject().activeSelf());
    EXPECT_TRUE(rightHeel->gameObject().activeSelf());
    legs->gameObject().SetActive(false);
    heels->SetActive(false);
    Frame();
    // Reads the piece's own flag rather than its state in the hierarchy, because its parent bone
    // stays active throughout.
    EXPECT_FALSE(shin->gameObject().activeSelf());
    EXPECT_FALSE(rightHeel->gameObject().activeSelf());
    // Only the shoes come back on while the legs stay off, so the two parts are followed
    // separately.
    heels->SetActive(true);
    Frame();
    EXPECT_TRUE(rightHeel->gameObject().activeSelf());
    // The right shoe is the left one mirrored.
    EXPECT_NEAR(rightHeel->position().x, -heels->transform().position().x, 1e-4f);
}

TEST_F(FigureTest, AMorphOnAShapeTheMeshLacksIsReportedAndIgnored) {
    Figure f = Make(GuyBuild());
    // This mesh has one shape, at index 0, so the waist's index 5 does not exist on it.
    SkinnedMeshRenderer* torso = AddTorso(f, "regularTorso", false, {"Chest"});
    Frame();  // the morphs on Bust and Waist were refused
    bool reported = false;
    // Searches all lines, since other refused morphs may have logged before or after this one.
    for (const auto& line : Log::Lines())
        if (line.text.find("has no blend shape 5") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
    const Vector3 waist = f.rig->transform().Find("hips/spine/waist")->localScale();
    // Setting the absent weight must neither crash nor move the waist, whose scale was taken just
    // before.
    torso->SetBlendShapeWeight(5, 100);
    Frame();
    EXPECT_EQ(f.rig->transform().Find("hips/spine/waist")->localScale(), waist);
}

// Each slot's garment on the bone it is worn on, for the player's twelve outfits and his male
// clothes; the earrings on the head and the microphone in the right hand.
TEST_F(FigureTest, ThePlayersGarmentsHangOnTheirBones) {
    PlayerController* player = BuildPlayer(*engine);
    BuildPlayerFinish(*player, {});
    Frame();
    auto* rig = player->playerModel->GetComponent<HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(player->playerModel->GetComponent<Animator>(), nullptr) << "beside the rig";
    // Indexed by item slot, with the wig at 0. The shoes' entry is the left foot, the side whose
    // shoe AddHeels returns.
    const HumanBone kOn[kItemCount] = {HumanBone::Head, HumanBone::Head, HumanBone::Chest,
                                       HumanBone::Hips, HumanBone::LeftFoot};
    ClothingManager& cm = *player->cm;
    for (int s = 0; s < kItemCount; ++s) {
        EXPECT_EQ(cm.maleApparel[s]->transform().parent(), rig->Bone(kOn[s])) << s;
        for (int o = 0; o < ClothingManager::kOutfitCount; ++o)
            EXPECT_EQ((*cm.OutfitAt(o))[s]->transform().parent(), rig->Bone(kOn[s])) << o << s;
    }
    // An earring pair hangs one level deeper than the garments, under a holder on the head, hence
    // the two parents.
    for (auto& pair : cm.earrings)
        EXPECT_EQ(pair->transform().parent()->parent(), rig->Bone(HumanBone::Head));
    EXPECT_EQ(player->microphone->transform().parent(), rig->Bone(HumanBone::RightHand));
    // Every outfit's wig differs from the others in colour or cut.
    std::set<std::string> wigs;
    for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
        SceneObject& wig = *(*cm.OutfitAt(o))[0];
        const Color c = wig.GetComponent<MeshRenderer>()->material.color;
        // The key joins the colour and the names of the child pieces, so two wigs of one colour
        // still count as different if their pieces do. Colours are written with six decimals, and
        // a smaller difference would not show.
        std::string key = std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b);
        for (Transform* d : wig.transform().children()) key += d->gameObject().name;
        wigs.insert(key);
    }
    // The set drops repeated keys, so the sizes match only when no two outfits share a wig.
    EXPECT_EQ(wigs.size(), static_cast<size_t>(ClothingManager::kOutfitCount));
}

// The walker's three tiers and male clothes on the bones of her rig; her body drives her legs,
// and each tier's wig is cut differently.
// The level scenes author the male build: the second level's scene walks the Musclehead in his
// muscular torso and legs, the others the slim Guy.
TEST_F(FigureTest, TheSecondLevelsSceneHasTheMuscleheadAndTheOthersGuy) {
    GameScenes::Register(*engine);
    for (const auto& [scene, build] :
         {std::pair{2, PlayerController::CharacterModel::Guy},
          std::pair{3, PlayerController::CharacterModel::Guy},
          std::pair{4, PlayerController::CharacterModel::Musclehead}}) {
        engine->LoadSceneImmediately(scene);
        Frame();
        PlayerController* player = engine->FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr) << scene;
        EXPECT_EQ(player->currentCharacter, build) << scene;
        // The torsos are expected to be opposites, so showing both or neither fails one of the two
        // checks below.
        const bool muscular = build == PlayerController::CharacterModel::Musclehead;
        EXPECT_EQ(player->muscularTorso->gameObject().activeSelf(), muscular) << scene;
        EXPECT_EQ(player->regularTorso->gameObject().activeSelf(), !muscular) << scene;
    }
}

TEST_F(FigureTest, TheRivalsGarmentsHangOnTheirBonesAndTheTiersDiffer) {
    // Takes the first hazard template, which has to be the one carrying HazardDrag; reordering the
    // templates would stop the test at the assertion below.
    SceneObject* root = engine->Instantiate(HazardTemplates()[0]);
    auto* walker = root->GetComponent<HazardDrag>();
    ASSERT_NE(walker, nullptr);
    auto* rig = walker->anim->gameObject().GetComponent<HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    const HumanBone kOn[kItemCount] = {HumanBone::Head, HumanBone::Head, HumanBone::Chest,
                                       HumanBone::Hips, HumanBone::LeftFoot};
    for (const auto* set :
         {&walker->apparelT1, &walker->apparelT2, &walker->apparelT3, &walker->maleApparel})
        for (int s = 0; s < kItemCount; ++s)
            EXPECT_EQ((*set)[s]->transform().parent(), rig->Bone(kOn[s])) << s;
    EXPECT_EQ(walker->watch->transform().parent(), rig->Bone(HumanBone::LeftLowerArm));
    EXPECT_EQ(walker->body->transform().parent(), rig->Bone(HumanBone::Chest));
    // Each wig cut is a mesh of its own.
    auto cut = [](SceneObject& wig) { return wig.GetComponent<MeshRenderer>()->sharedMesh().name; };
    // Three comparisons are needed: tiers one and three could match even if both differ from tier
    // two.
    EXPECT_NE(cut(*walker->apparelT1[0]), cut(*walker->apparelT2[0]));
    EXPECT_NE(cut(*walker->apparelT2[0]), cut(*walker->apparelT3[0]));
    EXPECT_NE(cut(*walker->apparelT1[0]), cut(*walker->apparelT3[0]));
}

TEST_F(FigureTest, EachJudgeIsARiggedFigureBesideHisAnimator) {
    const std::vector<Judge*> judges = BuildJudges(*engine);
    ASSERT_EQ(judges.size(), 3u);
    for (Judge* j : judges) {
        auto* rig = j->gameObject().GetComponent<HumanoidRig>();
        ASSERT_NE(rig, nullptr);
        // The judge's animator and the rig must share an object, as they do for the player.
        EXPECT_EQ(&j->anim->gameObject(), &rig->gameObject());
        for (size_t b = 0; b < kHumanBoneCount; ++b)
            EXPECT_NE(rig->Bone(static_cast<HumanBone>(b)), nullptr) << b;
    }
    // Building the judges must log nothing at all. The message after the check is evaluated only
    // on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}

// The home model's pieces per slot on their bones, the left shoe shown with the right, and his
// male and drag bodies the figure's own torso and legs.
TEST_F(FigureTest, TheHomeModelsPiecesHangOnTheirBones) {
    Dressup* d = BuildDressupModel(nullptr, {});
    auto* rig = d->anim->gameObject().GetComponent<HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    // The home model's pieces sit in a holder under the bone, so the bone is two levels up.
    auto bone = [](const Ref<SceneObject>& piece) { return piece->transform().parent()->parent(); };
    EXPECT_EQ(bone(d->hairList[0]), rig->Bone(HumanBone::Head));
    EXPECT_EQ(bone(d->makeupList[0]), rig->Bone(HumanBone::Head));
    EXPECT_EQ(bone(d->topList[0]), rig->Bone(HumanBone::Chest));
    EXPECT_EQ(bone(d->skirtList[0]), rig->Bone(HumanBone::Hips));
    // Here the listed shoe is the right one, unlike the player's and the walker's, and the left
    // shoe is the one that follows.
    EXPECT_EQ(bone(d->heelList[0]), rig->Bone(HumanBone::RightFoot));
    EXPECT_EQ(bone(d->jewelryList[0]), rig->Bone(HumanBone::Head));
    // The body parts hang on the bone directly, with no holder between, so a single parent is
    // read.
    EXPECT_EQ(d->maleBody[1]->transform().parent(), rig->Bone(HumanBone::Chest));
    EXPECT_EQ(d->dragBody[2]->transform().parent(), rig->Bone(HumanBone::Hips));
    Transform* leftShoe = rig->Bone(HumanBone::LeftFoot)->Find("heel0");
    ASSERT_NE(leftShoe, nullptr);
    Frame();
    EXPECT_FALSE(leftShoe->gameObject().activeSelf());
    // Only the right shoe is switched on; the left must follow after the next step.
    d->heelList[0]->SetActive(true);
    Frame();
    EXPECT_TRUE(leftShoe->gameObject().activeSelf());
}

}  // namespace
