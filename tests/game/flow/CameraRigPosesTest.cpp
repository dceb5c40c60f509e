#include <gtest/gtest.h>

#include "game/flow/CameraRigPoses.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr float kFrame = 1.f / 60;

// A rig with two phases a second's blend apart, following a player up the runway.
class CameraRigPosesTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        auto controller = AnimatorController::Create("Rig");
        controller->AddState("Idle", 1, true);
        controller->AddState("Run", 1, true);
        controller->AddParameter("Run", AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition("Run").WhenTrigger("Run").Duration(1);
        player = engine.CreateObject("player");
        player->tag = "Player";
        player->transform().SetPosition({0, 0, 10});
        SceneObject* rig = engine.CreateObject("anim");
        anim = rig->AddComponent<Animator>(controller);
        camera = rig->AddComponent<Camera>();
        poses = rig->AddComponent<CameraRigPoses>();
        poses->poses["Idle"] = {{0, 2, 5}, {0, 1, 0}, 50};
        poses->poses["Run"] = {{0, 6, -8}, {0, 1, 4}, 60};
        engine.Step(kFrame);
    }
    Vector3 Eye() const { return camera->transform().position() - player->transform().position(); }
    Engine engine;
    SceneObject* player = nullptr;
    Animator* anim = nullptr;
    Camera* camera = nullptr;
    CameraRigPoses* poses = nullptr;
};

TEST_F(CameraRigPosesTest, APhaseChangeIsOneSmoothMoveToTheNewPose) {
    EXPECT_NEAR(Eye().z, 5, 1e-3f);
    // Looking from the pose's eye at its target: back down the runway at the model.
    EXPECT_LT(camera->transform().forward().z, -0.9f);
    anim->SetTrigger("Run");
    float last = Eye().z;
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
        EXPECT_LE(Eye().z, last + 1e-4f);  // never back the way it came
        EXPECT_LT(last - Eye().z, 0.5f);   // and no jump
        last = Eye().z;
    }
    EXPECT_GT(Eye().z, -8 + 1);
    EXPECT_LT(Eye().z, 5 - 1);
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_NEAR(Eye().z, -8, 1e-3f);
    EXPECT_NEAR(Eye().y, 6, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    EXPECT_GT(camera->transform().forward().z, 0.7f);
    // It keeps up with the walk.
    player->transform().SetPosition({0, 0, 30});
    engine.Step(kFrame);
    EXPECT_NEAR(camera->transform().position().z, 22, 1e-3f);
}

// A shake jolts the camera at once, dies away to nothing, and leaves the pose where it was: the
// camera ends exactly where it would have been without it.
TEST_F(CameraRigPosesTest, AShakeDecaysToNothingAndLeavesThePose) {
    const Vector3 still = camera->transform().position();
    const Quaternion look = camera->transform().rotation();
    poses->Shake(0.3f, 0.5f);
    EXPECT_TRUE(poses->isShaking());
    float peak = 0;
    for (int i = 1; i <= 30; ++i) {
        engine.Step(kFrame);
        const float off = Vector3::Distance(camera->transform().position(), still);
        EXPECT_NEAR(off, poses->shakeOffset().Magnitude(), 1e-4f);
        // Within a bound that falls to nothing by the end.
        const float left = 1 - i * kFrame / 0.5f;
        EXPECT_LE(off, 0.3f * 1.25f * left * left + 1e-4f) << "frame " << i;
        peak = std::max(peak, off);
    }
    EXPECT_GT(peak, 0.1f) << "a jolt you can see";
    EXPECT_FALSE(poses->isShaking());
    EXPECT_EQ(poses->shakeOffset().Magnitude(), 0.f);
    engine.Step(kFrame);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), still), 0, 1e-5f);
    const Quaternion q = camera->transform().rotation();
    EXPECT_NEAR(std::fabs(q.x * look.x + q.y * look.y + q.z * look.z + q.w * look.w), 1, 1e-5f);
    EXPECT_NEAR(Eye().z, 5, 1e-4f);
    // A weaker shake during a strong one leaves the strong one; nothing asked for nothing.
    poses->Shake(0.3f, 0.5f);
    engine.Step(kFrame);
    poses->Shake(0.01f, 5);
    for (int i = 0; i < 31; ++i) engine.Step(kFrame);
    EXPECT_FALSE(poses->isShaking());
    poses->Shake(0, 1);
    poses->Shake(1, 0);
    EXPECT_FALSE(poses->isShaking());
}

}  // namespace
