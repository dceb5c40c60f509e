// The photoshoot as authored: the panel's pieces named after their fields and wired, the
// photographer at the stage, and in the real level scene pose material that can be played: the
// rig and the poses in one space, every limb with a way to go, each handle snapping on its ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/EventPoser.h"
#include "game/events/Photographer.h"
#include "game/events/PlayerPose.h"
#include "game/events/PopUpText.h"
#include "game/events/PoseData.h"
#include "game/events/PoseHandle.h"
#include "game/flow/GameManager.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

// One fixed frame length for the whole file, so that frame counts turn into seconds: 60 steps are
// one second.
constexpr float kFrame = 1.f / 60;

// Finds the panel's event component and the stage's pose material once the scene is loaded. The
// level number is set in the hook before loading because the scene is built for that level.
class PosePanelTest : public LevelSceneFixture {
  protected:
    PosePanelTest() : LevelSceneFixture("strut-pose-panel") {}
    void BeforeLoad() override { GameData::level = 1; }  // the first photoshoot
    void SetUp() override {
        LevelSceneFixture::SetUp();
        level = LevelManager::Existing();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->eventPose);
        poser = level->eventPose->GetComponent<EventPoser>();
        ASSERT_NE(poser, nullptr);
        // The assignment sits inside the assertion, which evaluates it once: the member is set and
        // checked for null in one go.
        ASSERT_NE(data = PoseDataOfTheStage(), nullptr);
    }
    PoseData* PoseDataOfTheStage() {
        // The search goes through every root and, with the true argument, into inactive children
        // too. The first match is returned, or null if no root holds one.
        for (SceneObject* root : engine.RootObjects())
            if (auto* d = root->GetComponentInChildren<PoseData>(true)) return d;
        return nullptr;
    }
    // Runs the level until the photoshoot's panel is up.
    void WalkToThePhotoshoot() {
        // The game starts itself, so no tap is needed to set the player walking.
        GameManager::autoStartGame = true;
        // The limit is 60 * 40 = 2400 frames, or 40 s of game time. The loop stops at the first
        // frame with the event running, so the limit is reached only when the event doesn't come,
        // and the assertion after it then fails.
        for (int i = 0; i < 60 * 40 && !poser->posingEvent; ++i) engine.Step(kFrame);
        ASSERT_TRUE(poser->posingEvent);
        // He has walked the runway to the stage.
        ASSERT_GT(Time::time(), 10.f);
    }
    // A finger drag from the handle's centre to just under the marker: the held handle rides
    // its finger offset above the finger, onto the marker.
    void Drag(PoseHandle& handle, const SceneObject& marker) {
        // Both positions are read before the press, since the handle moves during the drag. With a
        // handle at (300, 400), a marker at (500, 900) and an offset of 80, the finger goes to
        // (500, 820) and the held handle rides at 820 + 80 = 900.
        const Vector3 from = handle.transform().position(), to = marker.transform().position();
        // Each fed input needs a stepped frame to be noticed. The press gets its own frame so that
        // the handle is held before the finger moves; the move then gets two frames with the
        // finger still down, and the release one more.
        Input::FeedPress({from.x, from.y});
        engine.Step(kFrame);
        Input::FeedPointer({true, {to.x, to.y - handle.fingerOffset}});
        engine.Step(kFrame);
        engine.Step(kFrame);
        Input::FeedRelease({to.x, to.y - handle.fingerOffset});
        engine.Step(kFrame);
    }

    LevelManager* level = nullptr;
    EventPoser* poser = nullptr;
    PoseData* data = nullptr;
};

TEST_F(PosePanelTest, PanelPiecesAreNamedAfterTheirFieldsAndWired) {
    EXPECT_EQ(level->eventPose->name, "eventPose");
    EXPECT_FALSE(level->eventPose->activeSelf());
    // One row per body part. The name is the stem of three object names: "LeftArm" gives
    // "playerLeftArmHandle", "targetLeftArmHandle" and "playerLeftArmImage".
    struct Piece {
        const char* name;
        const Ref<PoseHandle>* handle;
        const Ref<SceneObject>* marker;
        const Ref<Image>* image;
    } pieces[] = {
        {"Head", &poser->playerHeadHandle, &poser->targetHeadHandle, &poser->playerHeadImage},
        {"Root", &poser->playerRootHandle, &poser->targetRootHandle, &poser->playerRootImage},
        {"LeftArm", &poser->playerLeftArmHandle, &poser->targetLeftArmHandle,
         &poser->playerLeftArmImage},
        {"LeftLeg", &poser->playerLeftLegHandle, &poser->targetLeftLegHandle,
         &poser->playerLeftLegImage},
        {"RightArm", &poser->playerRightArmHandle, &poser->targetRightArmHandle,
         &poser->playerRightArmImage},
        {"RightLeg", &poser->playerRightLegHandle, &poser->targetRightLegHandle,
         &poser->playerRightLegImage},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        // All three references are checked together before any is dereferenced, because the lines
        // below use them freely.
        ASSERT_TRUE(*p.handle && *p.marker && *p.image);
        SceneObject& handle = (*p.handle)->gameObject();
        EXPECT_EQ(handle.name, std::string("player") + p.name + "Handle");
        EXPECT_EQ((*p.marker)->name, std::string("target") + p.name + "Handle");
        EXPECT_EQ((*p.image)->gameObject().name, std::string("player") + p.name + "Image");
        // The handle takes the press; the marker lets it through.
        ASSERT_NE(handle.GetComponent<Image>(), nullptr);
        EXPECT_TRUE(handle.GetComponent<Image>()->raycastTarget);
        for (Image* i : (*p.marker)->GetComponentsInChildren<Image>(true))
            EXPECT_FALSE(i->raycastTarget);
    }
    ASSERT_TRUE(poser->timerFill && poser->tutorialHand && poser->tutorialHandRect);
    EXPECT_EQ(poser->timerFill->gameObject().name, "timerFill");
    EXPECT_EQ(poser->timerFill->type, Image::Type::Filled);
    EXPECT_EQ(poser->tutorialHand->gameObject().name, "tutorialHand");
    // Comparing addresses shows that the image and the rect belong to the same object, so moving
    // the rect moves the picture of the hand.
    EXPECT_EQ(&poser->tutorialHandRect->gameObject(), &poser->tutorialHand->gameObject());
    // The hand is drawn where the player has to drag. If any image of it took touches, it could
    // keep the finger from the handle beneath.
    for (Image* i : poser->tutorialHand->gameObject().GetComponentsInChildren<Image>(true))
        EXPECT_FALSE(i->raycastTarget);
    // The pop-ups outlive the panel, which hides at the verdict.
    for (const Ref<SceneObject>* pop : {&poser->celebrationPopUp, &poser->failedPopUp}) {
        ASSERT_TRUE(*pop);
        EXPECT_FALSE((*pop)->activeSelf());
        EXPECT_NE((*pop)->GetComponent<PopUpText>(), nullptr);
        EXPECT_NE((*pop)->transform().parent(), &level->eventPose->transform());
    }
    EXPECT_EQ(poser->celebrationPopUp->name, "celebrationPopUp");
    EXPECT_EQ(poser->failedPopUp->name, "failedPopUp");
}

TEST_F(PosePanelTest, ThePhotographerWaitsHiddenWithAShootStateAndAFlash) {
    Photographer* shooter = data->photographer.get();
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->gameObject().name, "photographer");
    EXPECT_FALSE(shooter->gameObject().activeSelf());
    // The order matters: the animator is checked before its controller is asked for, and the
    // controller before a state is looked up in it.
    ASSERT_TRUE(shooter->animCom && shooter->animCom->runtimeAnimatorController());
    EXPECT_NE(shooter->animCom->runtimeAnimatorController()->FindState("Shoot"), nullptr);
    ASSERT_TRUE(shooter->spot);
    EXPECT_EQ(shooter->spot->gameObject().name, "spot");
    EXPECT_FALSE(shooter->spot->gameObject().activeSelf());
    for (const Ref<SceneObject>* p :
         {&data->winFrom, &data->winTarget, &data->loseFrom, &data->loseTarget})
        EXPECT_TRUE(*p);
    // Without this check the size comparisons below would also pass with three empty lists.
    ASSERT_FALSE(data->poses.empty());
    EXPECT_EQ(data->poseHandles.size(), data->poses.size());
    EXPECT_EQ(data->blockHandles.size(), data->poses.size());
    for (const Ref<SceneObject>& pose : data->poses)
        EXPECT_EQ(pose->transform().childCount(), size_t{PoseData::kPoseChildren});
    EXPECT_EQ(data->defaultPose->transform().childCount(), size_t{PoseData::kPoseChildren});
}

// Every goal pose, played with nothing locked: the player's rig and the pose objects share one
// space at the spot, every limb starts out of range of its marker, and a finger dragging each
// handle onto its marker snaps it, all five winning.
class PosePanelPoseTest : public PosePanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(PosePanelPoseTest, EachHandleDraggedOntoItsMarkerSnaps) {
    const int index = GetParam();
    // Guards the indexing below: a suite value beyond the authored poses fails here instead of
    // reading past the end.
    ASSERT_LT(static_cast<size_t>(index), data->poses.size());
    // Only the pose under test is left, so whichever way the event picks, it gets this one. The
    // element is copied into the initializer list before the vector is overwritten, so assigning
    // from itself works. The two parallel lists shrink to one entry as well, and all of it happens
    // before the walk, while the event has yet to start.
    data->poses = {data->poses[static_cast<size_t>(index)]};
    data->poseHandles = {"-1,-1"};
    data->blockHandles = {"-1"};
    WalkToThePhotoshoot();

    PlayerPose* rig = GameManager::Existing()->player->pose.get();
    ASSERT_NE(rig, nullptr);
    const Transform& armature = rig->rootNode->transform().parent()->gameObject().transform();
    const Transform& library = data->defaultPose->transform().parent()->gameObject().transform();
    // Poses are authored as positions under their parent, so they fit the rig only if both parents
    // stand in the same place and are turned alike.
    EXPECT_LT(Vector3::Distance(armature.position(), library.position()), 1e-3f);
    const Quaternion a = armature.rotation(), b = library.rotation();
    // The dot product of two unit quaternions is 1 or -1 for the same rotation, since q and -q
    // turn alike, hence the absolute value. A 90 degree difference would give cos 45° = 0.707 and
    // fail.
    EXPECT_NEAR(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.f, 1e-4f);

    // The snapped flag is held by address, so each check reads its present value and not the one
    // from when the table was built. The root's ring is twice as wide as the others'.
    struct Limb {
        const char* name;
        PoseHandle* handle;
        SceneObject* marker;
        const bool* snapped;
        float range;
    } limbs[] = {
        {"root", poser->playerRootHandle.get(), poser->targetRootHandle.get(), &poser->rootSnapped,
         2 * poser->SnapDistance},
        {"left arm", poser->playerLeftArmHandle.get(), poser->targetLeftArmHandle.get(),
         &poser->lArmSnapped, poser->SnapDistance},
        {"left leg", poser->playerLeftLegHandle.get(), poser->targetLeftLegHandle.get(),
         &poser->lLegSnapped, poser->SnapDistance},
        {"right arm", poser->playerRightArmHandle.get(), poser->targetRightArmHandle.get(),
         &poser->rArmSnapped, poser->SnapDistance},
        {"right leg", poser->playerRightLegHandle.get(), poser->targetRightLegHandle.get(),
         &poser->rLegSnapped, poser->SnapDistance},
    };
    for (const Limb& l : limbs) {
        SCOPED_TRACE(l.name);
        const Vector3 h = l.handle->transform().position(), m = l.marker->transform().position();
        // Depth is dropped because the drag happens in the plane of the screen. Starting outside
        // the ring means that a later snap is earned by the drag and not given from the start.
        EXPECT_GT(Vector3::Distance({h.x, h.y, 0}, {m.x, m.y, 0}), l.range);
        EXPECT_FALSE(*l.snapped);
        // On the screen, so a finger can reach both.
        for (const Vector3& p : {h, m}) {
            EXPECT_GT(p.x, 0);
            EXPECT_LT(p.x, static_cast<float>(Screen::width()));
            EXPECT_GT(p.y, 0);
            EXPECT_LT(p.y, static_cast<float>(Screen::height()));
        }
    }
    // A second loop, so that every starting condition has been checked before the first drag
    // changes the pose.
    for (const Limb& l : limbs) {
        SCOPED_TRACE(l.name);
        // The event must still be running before each drag. If it ended early, the remaining drags
        // would have nothing to act on, so the test stops here.
        ASSERT_TRUE(poser->posingEvent);
        Drag(*l.handle, *l.marker);
        EXPECT_TRUE(*l.snapped);
        EXPECT_FALSE(l.handle->gameObject().activeSelf());
    }
    // The fifth snap ends the posing without a press of any other button, and the head's handle
    // isn't needed for it. The level still counts as in an event because the photographer's part
    // follows.
    EXPECT_FALSE(poser->posingEvent);
    EXPECT_TRUE(level->doingEvent);
    EXPECT_TRUE(data->photographer->gameObject().activeSelf());
}

// Each value becomes a test of its own with a newly loaded scene, so trimming the pose lists in
// one doesn't reach the next. The list is fixed: a fourth authored pose is not covered until 3 is
// added.
INSTANTIATE_TEST_SUITE_P(Poses, PosePanelPoseTest, ::testing::Values(0, 1, 2));

}  // namespace
