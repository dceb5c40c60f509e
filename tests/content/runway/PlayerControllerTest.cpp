// The authored player: every field names its object, the outfits start hidden and the male
// clothes shown, the fall animation gets a fallen player up, and the pick-up templates dress a
// player who walks through them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/art/ClipLibrary.h"
#include "content/runway/PlayerController.h"
#include "game/boot/GameProcess.h"
#include "game/flow/GameManager.h"
#include "game/runway/ClothingManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/Wearable.h"
#include "game/state/ABTestManager.h"
#include "game/state/Item.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/animation/PositionConstraint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/LocalAnalytics.h"
#include "services/Services.h"
#include "tests/support/GameTest.h"

namespace {

// The fixture builds the authored player in a running engine, and its tests look at him after
// whole frames. A frame is a fixed 0.02 s, so 50 of them make one second and the frame counts
// below turn straight into times.
class PlayerContentTest : public GameTest {
  protected:
    PlayerContentTest() : GameTest("strut-content-test") {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(0.02f);
    }
};

// Checks that a reference is set and that its object carries the field's own name. The null check
// is an ASSERT because the next line dereferences the field; it returns from this helper only, so
// the calling test still goes on to its next field.
template <class T>
void ExpectNamed(const Ref<T>& field, const char* name) {
    ASSERT_TRUE(field) << name;
    EXPECT_EQ(field->gameObject().name, name);
}

TEST_F(PlayerContentTest, TheBuiltPlayerHasEveryPartNamedAfterItsFieldAndStartsInMaleClothes) {
    PlayerController* player = BuildPlayer(*engine);
    Frames(1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject().name, "player");
    EXPECT_TRUE(player->doAccelerate);
    ASSERT_TRUE(player->rb);
    EXPECT_TRUE(player->rb->isKinematic);
    auto* volume = player->gameObject().GetComponent<CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_EQ(player->playerModel->name, "playerModel");
    EXPECT_EQ(player->lookAtObject->name, "lookAtObject");
    ExpectNamed(player->anim, "playerModel");
    EXPECT_TRUE(player->anim->runtimeAnimatorController()->Validate().empty());
    ExpectNamed(player->regularTorso, "regularTorso");
    ExpectNamed(player->regularLegs, "regularLegs");
    ExpectNamed(player->muscularTorso, "muscularTorso");
    ExpectNamed(player->muscularLegs, "muscularLegs");
    EXPECT_GE(player->regularLegs->blendShapeCount(), 8);
    ExpectNamed(player->rightShoulder, "rightShoulder");
    ExpectNamed(player->leftShoulder, "leftShoulder");
    ExpectNamed(player->pickUpParticles, "pickUpParticles");
    ExpectNamed(player->pickUpGemParticles, "pickUpGemParticles");
    ExpectNamed(player->downGradeParticles, "downGradeParticles");
    ExpectNamed(player->hitFallParticles, "hitFallParticles");
    EXPECT_EQ(player->fallOffClothes.size(), 5u);
    // Entry 4 is the last of the five. Comparing addresses shows that the object found by path and
    // the list's entry are one and the same, not two objects sharing a name.
    EXPECT_EQ(engine->Find("player/fallOffClothes/heel"), &player->fallOffClothes[4]->gameObject());

    ClothingManager* cm = player->cm.get();
    ASSERT_NE(cm, nullptr);
    for (int o = 0; o < ClothingManager::kOutfitCount; ++o) {
        // Each outfit holds five garments, indexed by the same slot numbers as the pick-ups: slot
        // 3, for example, is the skirt.
        ASSERT_EQ(cm->OutfitAt(o)->size(), 5u);
        for (auto& g : *cm->OutfitAt(o)) EXPECT_FALSE(g->activeSelf()) << g->name;
    }
    // The garments hang on the figure's bones: 3b's top on the chest.
    Transform* chest = player->playerModel->transform().Find("hips/spine/chest");
    ASSERT_NE(chest, nullptr);
    // Index 5 is the sixth outfit and slot 2 its top. The parent is compared as a pointer, so a
    // bone of the same name elsewhere in the scene would not pass.
    EXPECT_EQ((*cm->OutfitAt(5))[2]->transform().parent(), chest);
    EXPECT_EQ((*cm->OutfitAt(5))[2]->name, "top");
    ASSERT_EQ(cm->maleApparel.size(), 5u);
    for (auto& g : cm->maleApparel) EXPECT_TRUE(g->activeSelf()) << g->name;
    ASSERT_EQ(cm->earrings.size(), 8u);
    for (auto& e : cm->earrings) EXPECT_FALSE(e->activeSelf());
    EXPECT_EQ(cm->currentApparel, cm->apparel1a) << "the first level";
    // Guy's body: the regular parts shown, the muscular ones hidden.
    EXPECT_TRUE(player->regularTorso->gameObject().activeSelf());
    EXPECT_FALSE(player->muscularTorso->gameObject().activeSelf());
    ASSERT_EQ(player->targetLocations.size(), 3u);
    EXPECT_EQ(player->targetLocations[0]->transform().parent()->gameObject().name,
              "targetLocations");
}

TEST_F(PlayerContentTest, AFallenPlayerGetsUpWhenTheFallAnimationEnds) {
    PlayerController* player = BuildPlayer(*engine);
    Frames(1);
    // The trigger starts the fall and the bool marks him as down. Nothing in this test clears the
    // bool, so it can only turn false through the frames stepped below.
    player->anim->SetTrigger("Fall");
    player->anim->SetBool("Falling", true);
    player->anim->SetTrigger("DragRun");  // a run fired during the fall waits for its end
    Frames(2);
    EXPECT_EQ(player->anim->GetCurrentStateName(), "Fall");
    // With the two frames above this makes 56, or 1.12 s: four short of the 60 frames that a 1.2 s
    // fall takes.
    Frames(54);
    EXPECT_TRUE(player->anim->GetBool("Falling")) << "still down 1.1 s into a 1.2 s fall";
    // Now 66 frames, 1.32 s, so the fall's end is six frames behind.
    Frames(10);
    EXPECT_FALSE(player->anim->GetBool("Falling"));
    // Another 0.4 s gives the waiting DragRun trigger time to carry the animator out of the fall.
    Frames(20);
    EXPECT_EQ(player->anim->GetCurrentStateName(), "DragRun");
}

// The bump on the built figure: a stagger on his feet. Through the whole fall his hips stay well
// above the runway and his feet on it, and in the thick of it no bone is left at its rest.
TEST_F(PlayerContentTest, TheFallIsAStaggerOnHisFeetWithEveryBoneInIt) {
    PlayerController* player = BuildPlayer(*engine);
    Frames(1);
    HumanoidRig* rig = ClipLibrary::RigOf(*player->anim);
    ASSERT_NE(rig, nullptr);
    // Read before the fall starts, so that the limit below scales with the built figure: hips
    // standing at 1.0 would have to stay above 0.75.
    const float standing = rig->Bone(HumanBone::Hips)->position().y;
    player->anim->SetTrigger("Fall");
    player->anim->SetBool("Falling", true);
    // Sixty frames of 0.02 s cover the whole 1.2 s fall, checked after every single step so that a
    // brief dip cannot slip between two samples.
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_GT(rig->Bone(HumanBone::Hips)->position().y, 0.75f * standing) << "sunk";
        for (HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot})
            EXPECT_GT(rig->Bone(foot)->position().y, -0.03f) << "a foot through the floor";
        if (frame < 12 || frame > 36) continue;  // 0.24 s to 0.72 s into the 1.2 s fall
        for (size_t i = 0; i < kHumanBoneCount; ++i) {
            const auto role = static_cast<HumanBone>(i);
            // A role for which the rig has no bone is skipped.
            if (!rig->Bone(role)) continue;
            const Quaternion q = rig->Bone(role)->localRotation();
            const Quaternion r = rig->RestRotation(role);
            // The dot product of two unit quaternions is the cosine of half the angle between
            // them. Its absolute value is taken because q and -q are the same rotation. A limit of
            // 0.99999 asks each bone to be turned about half a degree or more from its rest.
            EXPECT_LT(std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w), 0.99999f)
                << "bone " << i << " at its rest";
        }
    }
}

TEST_F(PlayerContentTest, ASecondHitWhileDownStartsTheFallAgainAndHeGetsUpOnceAtItsEnd) {
    PlayerController* player = BuildPlayer(*engine);
    Frames(1);
    Animator& anim = *player->anim;
    auto hit = [&] {  // what the rival's hazard does to the animation
        anim.SetTrigger("Fall");
        anim.SetBool("Falling", true);
        anim.SetTrigger("DragRun");
    };
    hit();
    Frames(30);  // 0.6 s into the 1.2 s fall
    hit();
    // That is 85 frames, 1.7 s, after the first hit, well past where the first fall would have
    // ended. Still being down therefore shows that the second hit started the fall from its
    // beginning.
    Frames(55);  // 1.1 s into the second fall
    EXPECT_TRUE(anim.GetBool("Falling")) << "down for a whole fall after the second hit";
    EXPECT_EQ(anim.GetCurrentStateName(), "Fall");
    Frames(10);
    EXPECT_FALSE(anim.GetBool("Falling"));
    int fallFrames = 0;
    // Two seconds are watched, longer than one fall, so a trigger left over from the two hits
    // would show itself as a further Fall state.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        if (anim.GetCurrentStateName() == "Fall") ++fallFrames;
    }
    EXPECT_EQ(fallFrames, 0) << "no fall played again once he runs";
    EXPECT_EQ(anim.GetCurrentStateName(), "DragRun");
}

TEST_F(PlayerContentTest, TheRunningStyleFollowsTheOutfitPieceByPiece) {
    PlayerController* player = BuildPlayer(*engine);
    Frames(1);
    player->DoRunningAnimation();  // the run begins
    Frames(5);
    ASSERT_EQ(player->anim->GetCurrentStateName(), "MaleRun");
    // Entry s is the run expected with s + 1 pieces on: two pieces still give MaleRun, the third
    // brings DragRun.
    const char* expected[] = {"MaleRun", "MaleRun", "DragRun", "DragRun", "DragRun"};
    for (int s = 0; s < 5; ++s) {
        player->PutOnWearable(static_cast<Item>(s));
        Frames(30);
        EXPECT_EQ(player->anim->GetCurrentStateName(), expected[s]) << s + 1 << " pieces";
    }
    // The garment taken off is random, so only the number left can decide the style. The switch
    // back comes at the same threshold: three left is still DragRun, two is MaleRun.
    for (int left = 4; left >= 0; --left) {
        player->RemoveRandomWearable();
        Frames(30);
        EXPECT_EQ(player->anim->GetCurrentStateName(), left < 3 ? "MaleRun" : "DragRun")
            << left << " pieces";
    }
}

TEST_F(PlayerContentTest, SetTargetLocationsReplacesTheWaypoints) {
    PlayerController* player = BuildPlayer(*engine);
    SetTargetLocations(*player, {{1, 0, 50}, {0, 0, 55}});
    Frames(1);
    ASSERT_EQ(player->targetLocations.size(), 2u);
    EXPECT_EQ(player->targetLocations[1]->transform().position(), (Vector3{0, 0, 55}));
    // Counting the parent's children as well as the list shows that the waypoints BuildPlayer made
    // are gone from the scene, not merely dropped from the player's list.
    EXPECT_EQ(engine->Find("targetLocations")->transform().childCount(), 2u);
}

TEST_F(PlayerContentTest, OnePickUpPerSlotInItemOrderWithBothLooks) {
    const std::vector<Template> templates = WearableTemplates();
    ASSERT_EQ(templates.size(), 5u);
    // The setting is static and is written before the pick-ups are instantiated, so both looks
    // come from the same five templates.
    for (bool simpler : {false, true}) {
        ABTestManager::simplerItems = simpler;
        for (int s = 0; s < 5; ++s) {
            SceneObject* pick = engine->Instantiate(templates[s]);
            Frames(1);
            EXPECT_EQ(pick->tag, "Wearable");
            auto* box = pick->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            auto* w = pick->GetComponent<Wearable>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(static_cast<int>(w->currentItem), s);
            // Slot 1 keeps its original model under either setting. With simpler items on, slot 0
            // shows the alternative and slot 1 the original; exactly one of the two models is
            // active each time.
            const bool alternative = simpler && s != 1;
            EXPECT_EQ(w->lipstickABTest->activeSelf(), alternative);
            EXPECT_EQ(w->originalModel->activeSelf(), !alternative);
            EXPECT_EQ(w->originalModel->name, "originalModel");
            EXPECT_EQ(w->lipstickABTest->name, "lipstickABTest");
            engine->Destroy(pick);
        }
    }
}

TEST_F(PlayerContentTest, RunningThroughAPickUpPutsTheGarmentOn) {
    PlayerController* player = BuildPlayer(*engine);
    auto* game = engine->CreateObject("GameManager")->AddComponent<GameManager>();
    Frames(1);
    game->playing = true;
    const std::vector<Template> templates = WearableTemplates();
    // Held as a Ref because the object is expected to be destroyed during the run: the Ref then
    // tests false, where a plain pointer would dangle.
    Ref<SceneObject> skirt = engine->Instantiate(templates[3], {0, 0, 4}, Quaternion::Identity());
    // At full speed he could cover 12 units in this time, which leaves ample room to reach the
    // skirt at z = 4 even with a slow start.
    Frames(100);  // 2 s at up to 6 units a second
    EXPECT_FALSE(skirt) << "taken on contact";
    // Putting on slot 3 swaps the garments: the first outfit's piece appears and the male piece of
    // the same slot is hidden.
    EXPECT_TRUE(player->cm->apparel1a[3]->activeSelf());
    EXPECT_FALSE(player->cm->maleApparel[3]->activeSelf());
    EXPECT_EQ(player->CountFemalePieces(), 1);
}

}  // namespace
