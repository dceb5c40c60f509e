/*
 * Checks the wipe that covers a scene change, from closing and loading to opening and removing
 * itself, and then the triggers of the camera and the transition controller. Spawn creates a wipe
 * for a destination, and stepping the engine drives it; the scene builders registered in SetUp
 * record when a load happened and how large the wipe was then. Loads replace the scene's objects,
 * so helpers that must watch across a load sit on an object marked with DontDestroyOnLoad.
 * Durations are measured in unscaled time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/TransitionController.h"
#include "platform/core/Time.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

// Reads the wipe's size at the end of every frame, the frame it removes itself included. It sits
// on a kept object of its own, since a destroyed wipe hears nothing more in its last frame.
class SizeRecorder : public Component {
  public:
    // Becomes null once the wipe is destroyed, which ends the recording. The two pointers below
    // belong to the test and must be set before the first frame that finds a wipe.
    Ref<RectTransform> wipeRect;
    std::vector<float>* sizes = nullptr;
    float* lastFrameTime = nullptr;
    void LateUpdate() override {
        if (!wipeRect) return;
        // The time is overwritten on each recorded frame, so in the end it holds the last frame in
        // which the wipe still existed.
        sizes->push_back(wipeRect->sizeDelta().x);
        *lastFrameTime = Time::unscaledTime();
    }
};

class ScreenTransitionTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine.RegisterScene(1, "From", [](Engine& e) { e.CreateObject("OldRoot"); });
        engine.RegisterScene(2, "To", [this](Engine& e) {
            e.CreateObject("NewRoot");
            ++loads;
            loadTime = Time::unscaledTime();
            // sizeAtLoad keeps its -1 when no wipe exists during the load, which tells that case
            // apart from a fully closed wipe at 0.
            if (auto* t = e.FindObjectOfType<ScreenTransition>()) sizeAtLoad = WipeSize(t);
        });
        engine.LoadSceneImmediately(1);
    }

    // The destination is assigned after instantiation but before the next step, so the wipe gets
    // to run with it in place.
    ScreenTransition* Spawn(int destination) {
        auto* t = engine.Instantiate(WipeTemplate())->GetComponent<ScreenTransition>();
        t->destination = destination;
        return t;
    }

    int loads = 0;
    float loadTime = -1;
    float sizeAtLoad = -1;
};

// Eighths of a second add up exactly, so the halves land on their ends without overshoot.
constexpr float kStep = 0.125f;

TEST_F(ScreenTransitionTest, ClosesLoadsWhileCoveredAndOpensOnRealTimeWhilePaused) {
    // Stops scaled time. A wipe that ran on it would not advance, and the loop below would give up
    // after five seconds.
    Time::SetTimeScale(0);
    ScreenTransition* wipe = Spawn(2);
    const float start = Time::unscaledTime();
    std::vector<float> sizes;
    float end = -1;
    SceneObject* watcher = engine.CreateObject("Watcher");
    engine.DontDestroyOnLoad(watcher);
    auto* recorder = watcher->AddComponent<SizeRecorder>();
    recorder->wipeRect = wipe->mainImage->gameObject().GetComponent<RectTransform>();
    recorder->sizes = &sizes;
    recorder->lastFrameTime = &end;
    // The reference turns null when the wipe is destroyed, which ends the loop. The limit of 5
    // seconds makes a stuck wipe fail the assertion instead of hanging the test.
    Ref<ScreenTransition> alive = wipe;
    while (alive && Time::unscaledTime() - start < 5) engine.Step(kStep);
    ASSERT_FALSE(alive) << "the wipe removes itself after opening";
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.activeScene().buildIndex, 2);
    EXPECT_EQ(engine.Find("OldRoot"), nullptr);
    EXPECT_NE(engine.Find("NewRoot"), nullptr);
    EXPECT_FLOAT_EQ(sizeAtLoad, 0);
    // Covering takes the delay and one half, after the one frame in which the wipe starts;
    // uncovering the other delay and half.
    EXPECT_NEAR(loadTime - start, kStep + 0.125f + 0.75f, 1e-4f);
    ASSERT_FALSE(sizes.empty());
    EXPECT_FLOAT_EQ(sizes.back(), 2000);
    // Opening also takes 1 second, 0.25 of delay and 0.75 of movement. One step of slack is
    // allowed because the end is only seen at frame boundaries.
    EXPECT_NEAR(end - loadTime, 0.25f + 0.75f, kStep + 1e-4f);
    for (float s : sizes) {
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 2000);
    }
}

TEST_F(ScreenTransitionTest, ReloadingTheActiveSceneBuildsItAgain) {
    engine.LoadSceneImmediately(2);
    // The direct load above has already counted once; clearing it leaves only the load made by the
    // wipe.
    loads = 0;
    Spawn(2);
    // A whole wipe takes about 2 seconds, so 20 steps, or 2.5 seconds, see it through to its
    // removal.
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.FindObjectOfType<ScreenTransition>(), nullptr);
}

// A second change asked for while the first wipe is still closing gets its own wipe and load.
TEST_F(ScreenTransitionTest, TwoQuickChangesEachLoadTheirOwnDestination) {
    // The builders refer to this local list, so scenes 3 and 4 may only be loaded while the test
    // is running.
    std::vector<int> built;
    for (int i = 3; i <= 4; ++i)
        engine.RegisterScene(i, "Level" + std::to_string(i), [&built, i](Engine& e) {
            e.CreateObject("Level" + std::to_string(i));
            built.push_back(i);
        });
    Spawn(3);
    // A single step puts the second wipe 0.125 seconds behind the first, long before that one has
    // covered the screen.
    engine.Step(kStep);
    Spawn(4);
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    EXPECT_EQ(built, (std::vector<int>{3, 4}));
    EXPECT_EQ(engine.activeScene().buildIndex, 4);
    EXPECT_TRUE(engine.FindObjectsOfType<ScreenTransition>().empty())
        << "both wipes removed themselves";
}

// Asks for a second change in the frame the first wipe covers the screen and asks for its load,
// which runs at the end of that frame.
class ChangesWhenCovered : public Component {
  public:
    Ref<ScreenTransition> first;
    std::function<void()> change;
    void LateUpdate() override {
        if (!first || !change) return;
        // Retried on later frames until the wipe has a tween. That first tween is the closing
        // half, and the wipe moving on to another one is the sign that the screen is covered.
        if (!closing) {
            closing = first->transitionTween;
            return;
        }
        if (first->transitionTween.get() != closing.get()) {  // the opening half took over
            change();
            // Cleared so that the change is asked for only once, and so that the test can tell it
            // happened.
            change = nullptr;
        }
    }

  private:
    Ref<Vantrel::Tween> closing;
};

TEST_F(ScreenTransitionTest, AChangeAskedInTheFrameAnotherWipeLoadsStillRuns) {
    std::vector<int> built;
    for (int i = 3; i <= 4; ++i)
        engine.RegisterScene(i, "Level" + std::to_string(i), [&built, i](Engine& e) {
            e.CreateObject("Level" + std::to_string(i));
            built.push_back(i);
        });
    SceneObject* watcher = engine.CreateObject("Watcher");
    engine.DontDestroyOnLoad(watcher);
    auto* changer = watcher->AddComponent<ChangesWhenCovered>();
    changer->first = Spawn(3);
    changer->change = [this] { Spawn(4); };
    // The second wipe starts about 1 second in and needs about 2 more, so 40 steps, or 5 seconds,
    // cover both.
    for (int i = 0; i < 40; ++i) engine.Step(kStep);
    EXPECT_EQ(changer->change, nullptr) << "the second change was asked for";
    EXPECT_EQ(built, (std::vector<int>{3, 4}));
    EXPECT_EQ(engine.activeScene().buildIndex, 4);
    EXPECT_NE(engine.Find("Level4"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<ScreenTransition>().empty())
        << "both wipes removed themselves";
}

TEST_F(ScreenTransitionTest, UnknownDestinationLeavesTheSceneAndStillOpens) {
    // Only scenes 1 and 2 are registered here. The failed load must name the number in the log,
    // and the wipe must still open, or the screen would stay covered.
    Spawn(42);
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
    EXPECT_NE(engine.Find("OldRoot"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<ScreenTransition>(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "42"));
}

TEST_F(ScreenTransitionTest, CameraOperationsFireTheirTriggers) {
    SceneObject* rig = engine.CreateObject("CameraRig");
    auto* anim = rig->AddComponent<Animator>(CameraRigController());
    auto* cam = rig->AddComponent<CameraManager>();
    cam->anim = anim;
    // Listed in the same order as CameraTriggers, because the loop pairs operation i with trigger
    // name i. The size check keeps that indexing within both lists.
    const std::vector<void (CameraManager::*)()> ops{
        &CameraManager::SetIntroTransition,
        &CameraManager::SetCatwalkTransition,
        &CameraManager::SetJudgesTransition,
        &CameraManager::SetEventIntroTransition,
        &CameraManager::SetPoseEventIntroTransition,
        &CameraManager::SetEventPerformanceTransition,
        &CameraManager::SetToShop,
        &CameraManager::SetExitShop,
    };
    ASSERT_EQ(ops.size(), CameraTriggers().size());
    for (size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE(CameraTriggers()[i]);
        // Emptied before each call, so exactly one entry afterwards means the operation fired one
        // trigger and no other.
        anim->ClearTriggerLog();
        (cam->*ops[i])();
        ASSERT_EQ(anim->triggerLog().size(), 1u);
        EXPECT_EQ(anim->triggerLog().front().name, CameraTriggers()[i]);
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "does not exist"));
}

TEST_F(ScreenTransitionTest, TransitionControllerPicksItsOnlyTransition) {
    auto controller = AnimatorController::Create("Transitions");
    controller->AddState("Idle", 1, true);
    // The parameters have to be declared, since a missing one would log the "does not exist"
    // warning that the end of the test rules out.
    controller->AddParameter("Transition", AnimatorControllerParameterType::Int);
    controller->AddParameter("TransitionIn", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("TransitionOut", AnimatorControllerParameterType::Trigger);
    SceneObject* obj = engine.CreateObject("Transitions");
    auto* anim = obj->AddComponent<Animator>(controller);
    auto* tc = obj->AddComponent<TransitionController>();
    tc->animComp = anim;

    tc->ChooseRandomTransitionIn();  // before its first frame: sets itself up first
    EXPECT_TRUE(tc->initialized);
    EXPECT_EQ(tc->numberOfTransitions, 1);
    EXPECT_EQ(anim->GetInteger("Transition"), 0);
    EXPECT_TRUE(anim->GetTrigger("TransitionIn"));

    // A value the controller would not pick, so the 0 read afterwards must have been written by
    // the call and cannot be left over from the first one.
    anim->SetInteger("Transition", 5);
    tc->ChooseRandomTransitionOut();
    EXPECT_EQ(anim->GetInteger("Transition"), 0) << "an empty range gives 0";
    EXPECT_TRUE(anim->GetTrigger("TransitionOut"));
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "does not exist"));
}

}  // namespace
}  // namespace flowtest
