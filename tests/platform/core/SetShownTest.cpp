// SetShown, the null-safe show and hide every screen and runway part uses on its wired fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/HookRecorder.h"

namespace {

using Calls = std::vector<std::string>;
constexpr float kFrame = 1.f / 50.f;

class SetShownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProcessState::Reset();
        Log::SetEcho(false);
        HookRecorder::Calls().clear();
    }
};

// A pointer, an object's Ref and a component's Ref all reach the object, with its hooks.
TEST_F(SetShownTest, ShowsAndHidesThroughAPointerAnObjectRefOrAComponentRef) {
    Engine engine;
    SceneObject* obj = engine.CreateObject("panel");
    Ref<HookRecorder> part = obj->AddComponent<HookRecorder>("p");
    Ref<SceneObject> ref(obj);
    engine.Step(kFrame);
    HookRecorder::Take();

    SetShown(obj, false);
    EXPECT_FALSE(obj->activeSelf());
    SetShown(ref, true);
    EXPECT_TRUE(obj->activeSelf());
    SetShown(part, false);
    EXPECT_FALSE(obj->activeSelf());
    SetShown(part, true);
    EXPECT_EQ(HookRecorder::Take(),
              (Calls{"p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable"}));
}

// Unwired fields and parts destroyed since they were wired are passed over.
TEST_F(SetShownTest, PassesOverMissingAndDestroyedObjects) {
    Engine engine;
    SceneObject* obj = engine.CreateObject("gone");
    Ref<HookRecorder> part = obj->AddComponent<HookRecorder>("g");
    Ref<SceneObject> ref(obj);
    SceneObject* other = engine.CreateObject("other");
    engine.Step(kFrame);
    engine.Destroy(obj);
    engine.Step(kFrame);
    ASSERT_FALSE(ref);
    ASSERT_FALSE(part);

    SetShown(static_cast<SceneObject*>(nullptr), false);
    SetShown(Ref<SceneObject>(), false);
    SetShown(Ref<HookRecorder>(), false);
    SetShown(ref, false);
    SetShown(part, false);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(engine.objectCount(), 1u);
}

}  // namespace
