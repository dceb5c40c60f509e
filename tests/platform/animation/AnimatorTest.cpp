#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/ProcessTest.h"

namespace {

constexpr float kDt = 0.25f;  // exact in binary, so state times land on the marks

// Counts the animation events it receives and writes frame-phase marks to a shared journal.
class Receiver : public Component {
  public:
    // Without a journal, Mark does nothing, so tests that look at event calls alone can leave it
    // out. The pointer is borrowed: the vector must live for as long as the engine is stepped.
    explicit Receiver(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    std::vector<std::string> calls;
    void Awake() override {
        // Events find their method by name, so the names used in AddEvent have to be in this list
        // to be counted. The lambda copies the pointer m, which stays valid because it points at a
        // string literal.
        for (const char* m : {"Begin", "Quarter", "End", "BalanceAfterFall"})
            RegisterMethod(m, [this, m] { calls.emplace_back(m); });
    }
    int Count(const std::string& m) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), m));
    }

    void Update() override { Mark("Update"); }
    void LateUpdate() override { Mark("LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        Mark("IK" + std::to_string(layer));
        if (onIK) onIK();
    }
    std::function<void()> onIK;

  private:
    void Mark(const std::string& what) {
        if (journal_) journal_->push_back(what);
    }
    std::vector<std::string>* journal_;
};

class AnimatorTest : public EngineProcessTest {
  protected:
    Animator* Make(std::shared_ptr<AnimatorController> c, Receiver** receiver = nullptr,
                   std::vector<std::string>* journal = nullptr) {
        SceneObject* o = engine.CreateObject("Model");
        auto* r = o->AddComponent<Receiver>(journal);
        if (receiver) *receiver = r;
        return o->AddComponent<Animator>(std::move(c));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    Engine engine;
};

// The player's controller in miniature: running styles on triggers, a fall from any state.
std::shared_ptr<AnimatorController> RunnerController() {
    auto c = AnimatorController::Create("Runner");
    // The arguments are the name, the length in seconds and whether the state loops. No default
    // state is set, and the tests expect the animator to start in the one added first.
    c->AddState("Idle", 1, true);
    c->AddState("MaleRun", 1, true);
    c->AddState("DragRun", 1, true);
    c->AddState("Fall", 1, false).AddEvent(0.75f, "BalanceAfterFall");
    c->AddTransition("Idle", "MaleRun").WhenTrigger("MaleRun");
    c->AddTransition("MaleRun", "DragRun").WhenTrigger("DragRun");
    c->AddAnyStateTransition("Fall").WhenTrigger("Fall");
    c->AddTransition("Fall", "MaleRun").ExitTime(1);
    return c;
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFiresAndWaitsOtherwise) {
    Animator* a = Make(RunnerController());
    EXPECT_TRUE(a->IsInState("Idle"));

    // No transition from Idle waits on "DragRun": it stays set ...
    a->SetTrigger("DragRun");
    Steps(3);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->GetTrigger("DragRun"));

    // ... and fires the moment one does, right after "MaleRun" was taken and consumed.
    a->SetTrigger("MaleRun");
    // Both triggers are set now, yet one step takes one transition: Idle to MaleRun here, MaleRun
    // to DragRun on the next.
    Steps(1);
    EXPECT_TRUE(a->IsInState("MaleRun"));
    EXPECT_FALSE(a->GetTrigger("MaleRun"));
    Steps(1);
    EXPECT_TRUE(a->IsInState("DragRun"));
    EXPECT_FALSE(a->GetTrigger("DragRun"));

    // One trigger, one transition: the any-state fall does not repeat while in Fall.
    a->SetTrigger("Fall");
    Steps(1);
    EXPECT_TRUE(a->IsInState("Fall"));
    a->SetTrigger("Fall");
    // Fall was entered at time 0, so two steps bring it to 0.5. A restart on the first of them
    // would leave it at 0.25 and fail the check below.
    Steps(2);
    EXPECT_TRUE(a->IsInState("Fall"));
    EXPECT_GT(a->normalizedTime(), 0.4f);  // not restarted

    // A reset trigger never fires.
    a->ResetTrigger("Fall");
    // Two of these steps take Fall from 0.5 to 1, where it exits. The other two run in MaleRun,
    // where a trigger still set would have started a second fall.
    Steps(4);
    EXPECT_TRUE(a->IsInState("MaleRun"));  // the fall ended by exit time
    // The count follows SetTrigger calls, not transitions: the second call was reset unused and is
    // still included.
    EXPECT_EQ(a->TriggerCount("Fall"), 2);
    EXPECT_EQ(a->TriggerCount("MaleRun"), 1);
    ASSERT_FALSE(a->triggerLog().empty());
    EXPECT_EQ(a->triggerLog().back().name, "Fall");
}

// The animator matches transitions to states and parameters once; a controller that grows while
// it plays (a state, a transition, a condition added) is matched again, so nothing added is missed.
TEST_F(AnimatorTest, WhatTheControllerGainsWhilePlayingIsTried) {
    auto c = AnimatorController::Create("Growing");
    c->AddState("Idle", 1, true);
    c->AddState("Walk", 1, true);
    c->AddTransition("Idle", "Walk").WhenTrigger("Go");
    Animator* a = Make(c);
    a->SetTrigger("Go");
    Steps(1);
    ASSERT_TRUE(a->IsInState("Walk"));

    // A state and a transition to it, added after the first were bound.
    c->AddState("Run", 1, true);
    auto& toRun = c->AddTransition("Walk", "Run").WhenTrigger("Faster");
    a->SetTrigger("Faster");
    Steps(1);
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_FALSE(a->GetTrigger("Faster"));

    // A condition added to a bound transition holds it back until it is met too.
    auto& back = c->AddTransition("Run", "Walk").WhenTrigger("Slower");
    Steps(1);
    back.WhenBool("Tired", true);
    a->SetTrigger("Slower");
    Steps(2);
    EXPECT_TRUE(a->IsInState("Run"));
    EXPECT_TRUE(a->GetTrigger("Slower"));
    a->SetBool("Tired", true);
    Steps(1);
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_FALSE(a->GetTrigger("Slower"));
    (void)toRun;
}

TEST_F(AnimatorTest, ConditionModesOnIntBoolAndFloat) {
    using M = AnimatorConditionMode;
    struct Case {
        const char* name;
        AnimatorControllerParameterType type;
        M mode;
        float threshold;
        float value;
        bool fires;
    };
    using T = AnimatorControllerParameterType;
    // The at-bound rows pin Greater and Less as strict: a value of 2 against a threshold of 2
    // fires neither.
    const std::vector<Case> cases = {
        {"int equals hit", T::Int, M::Equals, 2, 2, true},
        {"int equals miss", T::Int, M::Equals, 2, 3, false},
        {"int not-equal hit", T::Int, M::NotEqual, 2, 0, true},
        {"int not-equal miss", T::Int, M::NotEqual, 2, 2, false},
        {"int greater hit", T::Int, M::Greater, 2, 3, true},
        {"int greater at bound", T::Int, M::Greater, 2, 2, false},
        {"int less hit", T::Int, M::Less, 2, 1, true},
        {"int less at bound", T::Int, M::Less, 2, 2, false},
        {"float greater", T::Float, M::Greater, 0.5f, 0.6f, true},
        {"float less miss", T::Float, M::Less, 0.5f, 0.6f, false},
        {"bool true", T::Bool, M::If, 0, 1, true},
        {"bool true miss", T::Bool, M::If, 0, 0, false},
        {"bool false", T::Bool, M::IfNot, 0, 0, true},
        {"bool false miss", T::Bool, M::IfNot, 0, 1, false},
    };
    for (const auto& c : cases) {
        auto ctl = AnimatorController::Create(c.name);
        ctl->AddState("A", 1, true);
        ctl->AddState("B", 1, true);
        auto& t = ctl->AddTransition("A", "B");
        switch (c.type) {
            case T::Int:
                t.WhenInt("p", c.mode, static_cast<int>(c.threshold));
                break;
            case T::Float:
                t.WhenFloat("p", c.mode, c.threshold);
                break;
            default:
                t.WhenBool("p", c.mode == M::If);
                break;
        }
        Animator* a = Make(ctl);
        if (c.type == T::Int) a->SetInteger("p", static_cast<int>(c.value));
        if (c.type == T::Float) a->SetFloat("p", c.value);
        if (c.type == T::Bool) a->SetBool("p", c.value != 0);
        Steps(1);
        EXPECT_EQ(a->IsInState("B"), c.fires) << c.name;
    }
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "does not exist"))
        << "parameters named by conditions are declared";
}

TEST_F(AnimatorTest, AllConditionsMustHoldAndTheTriggerWaitsForTheRest) {
    auto c = AnimatorController::Create("Judge");
    c->AddState("Sit", 1, true);
    c->AddState("Cheer", 1, true);
    c->AddTransition("Sit", "Cheer")
        .WhenTrigger("Cheer")
        .WhenInt("score", AnimatorConditionMode::Greater, 2);
    Animator* a = Make(c);
    a->SetTrigger("Cheer");
    // Greater is strict, so a score of 2 holds the transition back while the trigger is already
    // set. A trigger consumed on a failed attempt would be gone by the time the score rises to 6.
    a->SetInteger("score", 2);
    Steps(2);
    EXPECT_TRUE(a->IsInState("Sit"));
    EXPECT_TRUE(a->GetTrigger("Cheer"));
    a->SetInteger("score", 6);
    Steps(1);
    EXPECT_TRUE(a->IsInState("Cheer"));
    EXPECT_FALSE(a->GetTrigger("Cheer"));
}

TEST_F(AnimatorTest, ExitTimeOnOneShotAndOncePerLoopPass) {
    auto c = AnimatorController::Create("Exit");
    c->AddState("Once", 1, false);
    c->AddState("Loop", 1, true);
    c->AddState("Done", 1, true);
    c->AddTransition("Once", "Loop").ExitTime(1);
    // Leaves the loop only at its half-way mark, and only once asked to.
    c->AddTransition("Loop", "Done").ExitTime(0.5f).WhenTrigger("Go");
    Animator* a = Make(c);

    Steps(3);
    EXPECT_TRUE(a->IsInState("Once"));
    Steps(1);  // reaches 1.0
    EXPECT_TRUE(a->IsInState("Loop"));

    // Once was left on the step that reached 1.0 and Loop began at 0, so three steps give 0.75.
    Steps(3);  // loop time 0.75: past this pass's mark
    // Set after the 0.5 mark has gone by. The mark comes round once per pass, at 0.5, 1.5 and so
    // on, so a plain test for a time beyond 0.5 would leave too early here.
    a->SetTrigger("Go");
    Steps(2);  // 1.25: the next mark is not reached yet
    EXPECT_TRUE(a->IsInState("Loop"));
    Steps(1);  // 1.5
    EXPECT_TRUE(a->IsInState("Done"));
    EXPECT_FALSE(a->GetTrigger("Go"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndCallTheNamedMethod) {
    auto c = AnimatorController::Create("Events");
    c->AddState("Loop", 1, true).AddEvent(0, "Begin").AddEvent(0.25f, "Quarter");
    // Begin is attached to both states, so the recorded calls are cleared before the switch to
    // tell the two sources apart.
    c->AddState("Once", 1, false).AddEvent(0, "Begin").AddEvent(1, "End");
    c->AddTransition("Loop", "Once").WhenTrigger("Stop");
    Receiver* r = nullptr;
    Animator* a = Make(c, &r);

    Steps(1);  // entering fires the time-0 event, then 0.25 is crossed
    EXPECT_EQ(r->Count("Begin"), 1);
    EXPECT_EQ(r->Count("Quarter"), 1);
    Steps(9);  // to 2.5: passes 1 and 2 each fire both once more
    EXPECT_EQ(r->Count("Begin"), 3);
    EXPECT_EQ(r->Count("Quarter"), 3);

    // A step spanning several passes still fires each pass's events once.
    a->speed = 8;  // 2 loops in one step, from 2.5 to 4.5
    // The span from 2.5 to 4.5 crosses 3.0, 3.25, 4.0 and 4.25, so both counts rise by 2.
    Steps(1);
    EXPECT_EQ(r->Count("Begin"), 5);
    EXPECT_EQ(r->Count("Quarter"), 5);

    a->speed = 1;
    r->calls.clear();
    a->SetTrigger("Stop");
    // The first step takes the loop from 4.5 to 4.75, crossing no event, and then switches. The
    // other seven bring Once to 1.75, so its time runs on past the end event at 1 without firing
    // it again.
    Steps(8);  // a one-shot: its end event fires once, however long it is held
    EXPECT_TRUE(a->IsInState("Once"));
    EXPECT_GT(a->normalizedTime(), 1.f);
    EXPECT_EQ(r->Count("Begin"), 1);
    EXPECT_EQ(r->Count("End"), 1);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    auto c = AnimatorController::Create("Orphan");
    // Receiver registers no method of this name. Eight steps last 2 seconds, four passes of this
    // half-second loop, so the event comes up repeatedly while the warning must appear once.
    c->AddState("Loop", 0.5f, true).AddEvent(0.5f, "DestroyNote");
    Make(c);
    Steps(8);
    int warnings = 0;
    for (auto& l : Log::Lines())
        if (l.level == LogLevel::Warning && l.text.find("DestroyNote") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, IKPassRunsAfterUpdateBeforeLateUpdateWithFreshGoalsEachPass) {
    auto c = AnimatorController::Create("Posed");
    c->AddState("Idle", 1, true);
    std::vector<std::string> journal;
    Receiver* r = nullptr;
    Animator* a = Make(c, &r, &journal);
    // The object's position plus bodyOffset gives the body position (0, 1, 10), which is what a
    // pass must find before it changes anything.
    a->transform().SetLocalPosition({0, 0, 10});
    a->bodyOffset = {0, 1, 0};

    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate"}))
        << "no IK pass unless asked for";

    a->ikPass = true;
    Vector3 bodyBeforeIK;
    // Lets the first pass alone set goals, so the second shows what remains when nothing sets
    // them.
    int passes = 0;
    r->onIK = [&] {
        bodyBeforeIK = a->bodyPosition();
        if (passes++ == 0) {
            // As the pose rig does at half strength: hips halfway to the target.
            a->SetBodyPosition(Vector3::Lerp(a->bodyPosition(), {0, 3, 10}, 0.5f));
            a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
            a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 2.f);  // clamped
            a->SetIKHintPosition(AvatarIKHint::LeftElbow, {1, 1, 1});
            a->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 0.5f);
            a->SetLookAtPosition({0, 2, 20});
            a->SetLookAtWeight(0.5f);
        }
    };
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "IK0", "LateUpdate"}));
    EXPECT_EQ(bodyBeforeIK, (Vector3{0, 1, 10}));
    EXPECT_EQ(a->bodyPosition(), (Vector3{0, 2, 10}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), (Vector3{1, 2, 3}));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.f);
    EXPECT_EQ(a->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 0.5f);
    EXPECT_EQ(a->GetLookAtWeight().weight, 0.5f);

    // A pass that sets nothing leaves the animation's pose.
    Steps(1);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);
    EXPECT_EQ(a->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 0.f);
    EXPECT_EQ(a->GetLookAtWeight().weight, 0.f);
    EXPECT_EQ(a->bodyPosition(), (Vector3{0, 1, 10}));
}

TEST_F(AnimatorTest, ScaledTimeByDefaultUnscaledOnRequest) {
    auto c = AnimatorController::Create("Clock");
    c->AddState("Loop", 1, true);
    // Both animators share one controller, so this also shows that play time belongs to the
    // animator and not to the controller.
    Animator* scaled = Make(c);
    Animator* unscaled = Make(c);
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    Steps(2);
    EXPECT_EQ(scaled->normalizedTime(), 0.f);
    EXPECT_FLOAT_EQ(unscaled->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ShowingAgainReturnsToTheDefaultStateButTheFirstShowingKeepsAPlay) {
    auto c = RunnerController();
    // Between these two calls the object is built but not yet shown. Its first activation must not
    // overwrite the state chosen by Play with the default.
    engine.BeginConstruction();
    Animator* a = Make(c);
    a->Play("DragRun");  // set up by a builder before the object is first shown
    engine.EndConstruction();
    Steps(1);
    EXPECT_TRUE(a->IsInState("DragRun"));
    a->SetBool("unused", true);  // a typo'd parameter is kept, with one warning
    a->SetBool("unused", false);
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const LogLine& l) {
                                return l.text.find("'unused' does not exist") != std::string::npos;
                            }),
              1);

    a->gameObject().SetActive(false);
    // No step follows, so the return to Idle has to happen on activation itself.
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->Play("Nowhere");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "'Nowhere' could not be found"));
    EXPECT_TRUE(a->IsInState("Idle"));
}

}  // namespace

// Clips ask for the rig on every sample and the answer is kept; a rig that arrives, goes, is
// hidden or moves in under the figure later must still be the one found.
TEST_F(AnimatorTest, TheRigFoundForTheClipsFollowsTheFigure) {
    SceneObject* figure = engine.CreateObject("figure");
    Animator* animator = figure->AddComponent<Animator>();
    EXPECT_EQ(animator->FindRig(), nullptr);
    SceneObject* model = engine.CreateObject("model", &figure->transform());
    HumanoidRig* inChild = model->AddComponent<HumanoidRig>();
    EXPECT_EQ(animator->FindRig(), inChild);
    model->SetActive(false);
    EXPECT_EQ(animator->FindRig(), nullptr) << "a hidden child's rig";
    model->SetActive(true);
    HumanoidRig* own = figure->AddComponent<HumanoidRig>();
    EXPECT_EQ(animator->FindRig(), own) << "the object's own comes first";
    engine.Destroy(own);
    EXPECT_EQ(animator->FindRig(), inChild);
    model->transform().SetParent(nullptr);
    EXPECT_EQ(animator->FindRig(), nullptr) << "moved away";
    SceneObject* other = engine.CreateObject("other");
    other->AddComponent<HumanoidRig>();
    other->transform().SetParent(&figure->transform());
    EXPECT_EQ(animator->FindRig(), other->GetComponent<HumanoidRig>()) << "moved in";
}
