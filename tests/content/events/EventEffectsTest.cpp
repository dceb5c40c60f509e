/*
 * Builds a runway without the level scene, from the real player, wearables, hazards and event
 * rival, then checks what the events need from it and lets the stage effects run. Each test calls
 * Build with a level number first, since the player pointer is null and the engine empty until
 * then. Build also steps one frame, in which the runway is laid, so objects found afterwards may
 * still have their own first frame ahead. Tests that watch motion step once more before they take
 * a reference value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/runway/Hazards.h"
#include "content/runway/PlayerController.h"
#include "content/runway/Runway.h"
#include "game/events/AudienceFlash.h"
#include "game/events/PlayerPose.h"
#include "game/events/PopUpText.h"
#include "game/events/PoseData.h"
#include "game/events/Pulse.h"
#include "game/events/Twist.h"
#include "game/runway/EventNode.h"
#include "game/runway/PlayerController.h"
#include "game/runway/RivalController.h"
#include "game/state/GameData.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/ProcessTest.h"

namespace {

// A normal level's runway with the real player and event rival: what the posing events, the
// end-of-performance captions and the stage effects find in it.
class EventEffectsContentTest : public GameProcessTest {
  protected:
    // The level number is global state and is set before anything is built from it. The player is
    // made before the runway's construction bracket opens, and the single step at the end lets the
    // runway be laid before a test searches for its objects.
    void Build(int level) {
        GameData::level = level;
        player = BuildPlayer(engine);
        RunwayInputs in;
        in.wearableTemplates = WearableTemplates();
        in.hazardTemplates = HazardTemplates();
        // The runway builder gets the rival through this callback, which builds it on the given
        // spot and stores it in the node, so the event can reach its rival from there.
        in.addEventRival = [](SceneObject& spot, EventNode& node) {
            node.rival = BuildEventRival(spot);
        };
        engine.BeginConstruction();
        BuildRunway(engine, in);
        engine.EndConstruction();
        engine.Step(1.f / 60);
    }

    // Every node of a rig is set, named as its field, and under the rig's "armature".
    static void ExpectWholeRig(const PlayerPose& pose) {
        // The table holds pointers to the references themselves, so an unset node is caught in the
        // loop and reported by name.
        const std::vector<std::pair<const Ref<SceneObject>*, const char*>> nodes = {
            {&pose.headNode, "headNode"},         {&pose.rootNode, "rootNode"},
            {&pose.leftArmNode, "leftArmNode"},   {&pose.leftLegNode, "leftLegNode"},
            {&pose.rightArmNode, "rightArmNode"}, {&pose.rightLegNode, "rightLegNode"},
            {&pose.leftArmHint, "leftArmHint"},   {&pose.leftLegHint, "leftLegHint"},
            {&pose.rightArmHint, "rightArmHint"}, {&pose.rightLegHint, "rightLegHint"}};
        // A fatal assertion in this helper leaves only the helper. The calling test carries on, so
        // a broken rig can be followed by further failures there.
        ASSERT_TRUE(pose.armature);
        EXPECT_EQ(pose.armature->name, "armature");
        for (auto& [node, name] : nodes) {
            ASSERT_TRUE(*node) << name;
            EXPECT_EQ((*node)->name, name);
            // The parent must be the armature itself, not just some ancestor: the tests compare
            // the nodes' local positions with those of the poses, which needs one common parent
            // space.
            EXPECT_EQ((*node)->transform().parent(), &pose.armature->transform());
        }
        ASSERT_TRUE(pose.animator);
        EXPECT_EQ(&pose.animator->gameObject(), &pose.gameObject()) << "its IK pass calls it";
        EXPECT_TRUE(pose.animator->ikPass);
    }

    Engine engine;
    PlayerController* player = nullptr;
};

TEST_F(EventEffectsContentTest, PlayerHasItsRigAndCaptions) {
    Build(2);
    PlayerEventPieces pieces = FindPlayerEventPieces(*player);
    ASSERT_TRUE(pieces.pose);
    ExpectWholeRig(*pieces.pose);
    EXPECT_FALSE(pieces.pose->ikActive) << "off until an event starts it";

    for (PopUpText* caption : {pieces.youWinTextEvent, pieces.youLoseTextEvent}) {
        ASSERT_TRUE(caption);
        EXPECT_FALSE(caption->gameObject().activeSelf());
        ASSERT_TRUE(caption->popUpText);
    }
    EXPECT_EQ(pieces.youWinTextEvent->gameObject().name, "youWinTextEvent");
    // The flag is set before activation because the text is read right after it, with no frame in
    // between. Set later, it would come too late for the wording.
    pieces.youWinTextEvent->youWinText = true;
    pieces.youWinTextEvent->gameObject().SetActive(true);
    EXPECT_EQ(pieces.youWinTextEvent->popUpText->text, "You win");
    // 130 frames of 1/60 s are about 2.17 s, which has to cover the whole pop.
    for (int i = 0; i < 130; ++i) engine.Step(1.f / 60);
    EXPECT_FALSE(pieces.youWinTextEvent->gameObject().activeSelf()) << "gone after its pop";
}

TEST_F(EventEffectsContentTest, StageSpotCarriesItsPoseMaterial) {
    Build(2);
    auto all = engine.FindObjectsOfType<PoseData>();
    // Exactly one is required, so that taking the first element below is unambiguous.
    ASSERT_EQ(all.size(), 1u);
    PoseData& data = *all[0];
    EXPECT_TRUE(data.gameObject().GetComponent<EventNode>()) << "on the event spot";
    ASSERT_TRUE(data.poseObject);
    EXPECT_FALSE(data.poseObject->activeSelf());
    ASSERT_TRUE(data.playerPoser);
    ExpectWholeRig(*data.playerPoser);
    // Unlike the player's own rig, which waits with its IK off, this one is authored switched on
    // and at full strength.
    EXPECT_TRUE(data.playerPoser->ikActive);
    EXPECT_EQ(data.playerPoser->ikStrength, 1.f);
    ASSERT_TRUE(data.rivalPoser);
    ExpectWholeRig(*data.rivalPoser);

    ASSERT_TRUE(data.defaultPose);
    std::vector<SceneObject*> poses{data.defaultPose.get()};
    for (auto& p : data.poses) poses.push_back(p.get());
    for (auto& p : data.twerkPoses) poses.push_back(p.get());
    // The three lists run in parallel: one index picks a pose together with its handle and block
    // entries, so a pose added without the other two would break the pairing.
    EXPECT_EQ(data.poses.size(), data.poseHandles.size());
    EXPECT_EQ(data.poses.size(), data.blockHandles.size());
    ASSERT_EQ(data.twerkPoses.size(), 2u);
    for (SceneObject* p : poses) {
        ASSERT_TRUE(p);
        // The children are found by position, not by name; child 1 is the root, as the comparisons
        // below use it. A missing or extra child would shift the others.
        EXPECT_EQ(p->transform().childCount(), static_cast<size_t>(PoseData::kPoseChildren));
    }
    // The neutral pose matches the rig where the figure stands, so the photoshoot starts still.
    EXPECT_EQ(data.defaultPose->transform().GetChild(1)->localPosition(),
              FindPlayerEventPieces(*player).pose->rootNode->transform().localPosition());
    EXPECT_LT(data.twerkPoses[0]->transform().GetChild(1)->localPosition().y,
              data.twerkPoses[1]->transform().GetChild(1)->localPosition().y)
        << "hips low, then high";
    for (auto* point : {&data.winFrom, &data.winTarget, &data.loseFrom, &data.loseTarget})
        EXPECT_TRUE(*point);
}

TEST_F(EventEffectsContentTest, BonusAudienceFlashes) {
    Build(4);  // every fifth level: the audience lines the runway
    auto flashes = engine.FindObjectsOfType<AudienceFlash>();
    ASSERT_FALSE(flashes.empty());
    engine.Step(1.f / 60);  // the runway was laid in the first frame; their first is now
    int flashed = 0;
    for (AudienceFlash* f : flashes) {
        EXPECT_EQ(f->gameObject().name, "flash");
        ASSERT_TRUE(f->flash);
    }
    // 480 frames are 8 s of waiting. The counter adds one for each flash playing in each frame, so
    // one burst lasting three frames counts 3; only a total above zero matters.
    for (int i = 0; i < 480; ++i) {
        engine.Step(1.f / 60);
        for (AudienceFlash* f : flashes) flashed += f->flash->isPlaying();
    }
    EXPECT_GT(flashed, 0);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "AudienceFlash"));
}

TEST_F(EventEffectsContentTest, StageStarsTwistAndItsRingBreathes) {
    Build(2);
    auto twists = engine.FindObjectsOfType<Twist>();
    ASSERT_EQ(twists.size(), 7u);
    auto pulses = engine.FindObjectsOfType<Pulse>();
    ASSERT_EQ(pulses.size(), 1u);
    engine.Step(1.f / 60);  // their first frame: the rest scale and angle are taken
    // A copy, taken after the effect's first frame, because the cached scale isn't filled in
    // before then.
    const Vector3 rest = pulses[0]->scaleCache;
    float widest = rest.x, deepest = 0;
    // The peaks over 180 frames (3 s) are kept because a swinging value may be back near rest in
    // whichever single frame is sampled. Only the first of the seven twists is followed.
    for (int i = 0; i < 180; ++i) {
        engine.Step(1.f / 60);
        widest = std::max(widest, pulses[0]->transform().localScale().x);
        deepest =
            std::max(deepest, std::abs(Twist::EulerAngles(twists[0]->transform().rotation()).z -
                                       twists[0]->defaultRotation));
    }
    EXPECT_GT(widest, rest.x);
    EXPECT_EQ(pulses[0]->transform().localScale().y, rest.y) << "flat on the floor";
    EXPECT_GT(deepest, 1.f);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "PlayerPose"));
}

}  // namespace
