/*
 * Runs a Twist component in an Engine with fixed time steps and reads back the object's rotation.
 * The first step only takes the rest angle and makes the tween, so the timing checks count from
 * the second: one second of twisting, 1.2 s of rest, then another twist. Each check builds on the
 * time already run, so adding or moving a step shifts the ones after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/events/Twist.h"
#include "game/tween/TweenManager.h"
#include "platform/core/Engine.h"
#include "tests/support/ProcessTest.h"

namespace {

class TwistTest : public GameProcessTest {
  protected:
    float ZAngle(SceneObject* o) { return Twist::EulerAngles(o->transform().rotation()).z; }
    Engine engine;
};

TEST_F(TwistTest, EulerAnglesRoundTrip) {
    const std::vector<Vector3> angles = {{0, 0, 0}, {10, 20, 30}, {350, 90, 5}, {45, 200, 300}};
    for (Vector3 e : angles) {
        const Vector3 back = Twist::EulerAngles(Quaternion::Euler(e));
        const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 rather than the angles.
        const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::abs(dot), 1.f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    EXPECT_NEAR(Twist::EulerAngles(Quaternion::Euler(0, 0, -10)).z, 350.f, 1e-3f);
}

TEST_F(TwistTest, TwistsBackToRestThenWaitsAndRepeats) {
    SceneObject* o = engine.CreateObject("twist");
    o->transform().SetRotation(Quaternion::Euler(20, 40, 10));
    auto* twist = o->AddComponent<Twist>();
    twist->curve = AnimationCurve::Linear(0, 0, 1, 1);
    const float dt = 0.05f;
    engine.Step(dt);  // Start: rest angle taken, first tween made
    EXPECT_NEAR(twist->defaultRotation, 10.f, 1e-3f);
    engine.Step(dt);
    // One step into the 1 s tween leaves 95% of the offset: 10 + 30 * 0.95 = 38.5.
    EXPECT_NEAR(ZAngle(o), 10 + 30 * (1 - dt), 0.05f) << "starts 30 degrees off its rest";
    for (int i = 0; i < 19; ++i) engine.Step(dt);
    EXPECT_NEAR(ZAngle(o), 10.f, 0.05f) << "back at rest after 1 s";
    const Vector3 e = Twist::EulerAngles(o->transform().rotation());
    EXPECT_NEAR(e.x, 20.f, 0.05f);
    EXPECT_NEAR(e.y, 40.f, 0.05f);
    // 22 steps are 1.1 s, just inside the rest; the four after them reach 1.3 s and land in the
    // next twist.
    for (int i = 0; i < 22; ++i) engine.Step(dt);  // the 1.2 s rest
    EXPECT_NEAR(ZAngle(o), 10.f, 0.05f);
    for (int i = 0; i < 4; ++i) engine.Step(dt);
    EXPECT_GT(ZAngle(o), 30.f) << "the next twist";

    // Gone with its object: the tweens stop.
    engine.Destroy(o);
    // Three seconds are longer than a twist and its rest together (2.2 s), so a repeat would have
    // come due by now.
    for (int i = 0; i < 60; ++i) engine.Step(dt);
    ASSERT_TRUE(TweenManager::instance);
    EXPECT_TRUE(TweenManager::instance->tweens.empty());
}

TEST_F(TwistTest, WithoutACurveNothingMoves) {
    SceneObject* o = engine.CreateObject("twist");
    o->transform().SetRotation(Quaternion::Euler(0, 0, 15));
    auto* twist = o->AddComponent<Twist>();
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_FALSE(twist->currentTween);
    EXPECT_NEAR(ZAngle(o), 15.f, 1e-3f);
}

}  // namespace
