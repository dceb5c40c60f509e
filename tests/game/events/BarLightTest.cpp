/*
 * Checks that SetLight shows the left beam for true and the right one for false, that
 * TurnOffLightBeams hides both, and that a destroyed beam does not stop the other from switching.
 */
#include <gtest/gtest.h>

#include "game/events/BarLight.h"
#include "platform/core/Engine.h"

namespace {

TEST(BarLightTest, ShowsOneBeamOrNone) {
    Engine e;
    SceneObject* rig = e.CreateObject("BarLight");
    auto* bar = rig->AddComponent<BarLight>();
    SceneObject* left = SceneObject::Create("hangingSpotLeft", &rig->transform());
    SceneObject* right = SceneObject::Create("hangingSpotRight", &rig->transform());
    bar->hangingSpotLeft = left;
    bar->hangingSpotRight = right;

    bar->SetLight(true);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    bar->SetLight(false);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    bar->TurnOffLightBeams();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    bar->SetLight(true);
    EXPECT_TRUE(left->activeSelf()) << "a dark rig lights again";

    // A rig whose beam is gone still switches the other one.
    e.Destroy(right);
    // The step lets the destruction finish before the rig is used again.
    e.Step(1.f / 60);
    bar->SetLight(false);
    EXPECT_FALSE(left->activeSelf());
    // No check follows: getting through the call with one beam gone is the test.
    bar->TurnOffLightBeams();
}

}  // namespace
