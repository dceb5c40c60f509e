#include <gtest/gtest.h>

#include <memory>

#include "game/events/PlayerPose.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "tests/support/ProcessTest.h"

namespace {

// A character whose animation leaves the hips 1 above its feet at the origin, with a rig whose
// nodes sit well away from where the animation puts each part.
class PlayerPoseTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        auto controller = AnimatorController::Create("Figure");
        controller->defaultState = "Idle";
        controller->AddState("Idle", 1, true);
        figure = engine.CreateObject("figure");
        animator = figure->AddComponent<Animator>(controller);
        animator->ikPass = true;
        animator->bodyOffset = {0, 1, 0};
        pose = figure->AddComponent<PlayerPose>();
        pose->animator = animator;
        SceneObject* armature = engine.CreateObject("armature", &figure->transform());
        pose->armature = armature;
        auto node = [&](const char* name, Vector3 at) {
            SceneObject* o = engine.CreateObject(name, &armature->transform());
            o->transform().SetLocalPosition(at);
            return o;
        };
        pose->headNode = node("headNode", {0, 2, 1});
        pose->rootNode = node("rootNode", {0, 3, 4});
        pose->rootNode->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        pose->leftArmNode = node("leftArmNode", {-1, 2, 0});
        pose->leftLegNode = node("leftLegNode", {-1, 0, 1});
        pose->rightArmNode = node("rightArmNode", {1, 2, 0});
        pose->rightLegNode = node("rightLegNode", {1, 0, 1});
        pose->leftArmHint = node("leftArmHint", {-1, 1.5f, -1});
        pose->leftLegHint = node("leftLegHint", {-1, 0.5f, 1});
        pose->rightArmHint = node("rightArmHint", {1, 1.5f, -1});
        pose->rightLegHint = node("rightLegHint", {1, 0.5f, 1});
        engine.Step(1.f / 60);
    }
    Engine engine;
    SceneObject* figure = nullptr;
    Animator* animator = nullptr;
    PlayerPose* pose = nullptr;
};

TEST_F(PlayerPoseTest, HalfStrengthPutsTheHipsHalfway) {
    pose->ikActive = true;
    pose->ikStrength = 0.5f;
    engine.Step(1.f / 60);
    const Vector3 hips = animator->bodyPosition();
    EXPECT_NEAR(hips.y, 2.f, 1e-5f);
    EXPECT_NEAR(hips.z, 2.f, 1e-5f);
    // Halfway round to the node's quarter turn: 45 degrees about y.
    const Quaternion half = Quaternion::Euler(0, 45, 0), q = animator->bodyRotation();
    EXPECT_NEAR(std::abs(q.x * half.x + q.y * half.y + q.z * half.z + q.w * half.w), 1.f, 1e-4f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), (Vector3{-1, 0, 1}));
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.5f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.5f);
    EXPECT_EQ(animator->GetIKHintPosition(AvatarIKHint::LeftElbow), (Vector3{-1, 1.5f, -1}));
    EXPECT_EQ(animator->GetIKHintPositionWeight(AvatarIKHint::RightKnee), 0.5f);
    EXPECT_EQ(animator->GetLookAtPosition(), (Vector3{0, 2, 1}));
    EXPECT_EQ(animator->GetLookAtWeight().weight, 0.5f);

    // Strength beyond 1 is held at the node.
    pose->ikStrength = 3;
    engine.Step(1.f / 60);
    EXPECT_NEAR(animator->bodyPosition().z, 4.f, 1e-5f);
}

TEST_F(PlayerPoseTest, ATargetSwitchedOffKeepsTheAnimation) {
    pose->ikActive = true;
    pose->ikStrength = 1;
    pose->rootActive = false;
    pose->headActive = false;
    pose->leftLegActive = false;
    engine.Step(1.f / 60);
    EXPECT_EQ(animator->bodyPosition(), (Vector3{0, 1, 0}));
    EXPECT_EQ(animator->GetLookAtWeight().weight, 0.f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.f);
    EXPECT_EQ(animator->GetIKHintPositionWeight(AvatarIKHint::LeftKnee), 0.f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.f);

    // Off altogether, or without a controller, the pass leaves everything to the animation.
    pose->ikActive = false;
    engine.Step(1.f / 60);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);
    pose->ikActive = true;
    pose->animator.reset();
    engine.Step(1.f / 60);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);
}

TEST_F(PlayerPoseTest, FadesInAndOutOverAFifthOfASecond) {
    pose->startIK();
    EXPECT_TRUE(pose->ikActive);
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);  // the tween's first step is next frame
    EXPECT_NEAR(pose->ikStrength, 0.5f, 0.11f);
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(pose->ikStrength, 1.f);

    pose->exitIK();
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    EXPECT_TRUE(pose->ikActive) << "still on while it fades out";
    EXPECT_GT(pose->ikStrength, 0.f);
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    EXPECT_EQ(pose->ikStrength, 0.f);
    EXPECT_FALSE(pose->ikActive);
    EXPECT_EQ(animator->bodyPosition(), (Vector3{0, 1, 0}));
}

TEST_F(PlayerPoseTest, AMissingNodeIsReportedOnceAndSkipped) {
    engine.Destroy(pose->rightArmNode.get());
    engine.Step(1.f / 60);
    pose->ikActive = true;
    pose->ikStrength = 1;
    for (int i = 0; i < 5; ++i) engine.Step(1.f / 60);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
    EXPECT_EQ(animator->GetIKHintPositionWeight(AvatarIKHint::RightElbow), 1.f);
    int reports = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find("has no rightArmNode") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

// The pose rig driving a real figure: at half strength the hips bone stands halfway to the root
// node and the right hand has come halfway to its node.
TEST_F(PlayerPoseTest, HalfStrengthBendsARigHalfway) {
    auto* rig = figure->AddComponent<HumanoidRig>();
    auto bone = [&](HumanBone role, const char* name, Transform* parent, Vector3 at) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        rig->bones[static_cast<std::size_t>(role)] = o;
        return &o->transform();
    };
    Transform* hips = bone(HumanBone::Hips, "Hips", &figure->transform(), {0, 1, 0});
    Transform* upper = bone(HumanBone::RightUpperArm, "RightUpperArm", hips, {0.2f, 0.5f, 0});
    Transform* lower = bone(HumanBone::RightLowerArm, "RightLowerArm", upper, {0.4f, 0, 0});
    bone(HumanBone::RightHand, "RightHand", lower, {0.4f, 0, 0});
    rig->RecordRest();
    pose->rightArmNode->transform().SetPosition({0.5f, 2.8f, 1.5f});
    pose->ikActive = true;
    pose->ikStrength = 0.5f;
    engine.Step(1.f / 60);
    engine.Step(1.f / 60);  // still halfway: the pass does not build on the last one

    const Vector3 at = hips->position();
    EXPECT_NEAR(at.y, 2.f, 1e-5f);
    EXPECT_NEAR(at.z, 2.f, 1e-5f);
    // The clip left the hand at (1, 1.5, 0) before the hips moved by (0, 1, 2); the goal is
    // blended from where the hand stood after that, half the way to the node.
    const Vector3 hand = rig->Bone(HumanBone::RightHand)->position();
    const Vector3 carried = hips->TransformPoint({1, 0.5f, 0});
    const Vector3 halfway = Vector3::Lerp(carried, {0.5f, 2.8f, 1.5f}, 0.5f);
    EXPECT_NEAR(Vector3::Distance(hand, halfway), 0.f, 1e-4f);
}

}  // namespace
