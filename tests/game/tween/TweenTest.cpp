/*
 * Steps an Engine over Tween components and checks the values they report, their single completion
 * and their removal. A tween lives on a SceneObject and takes its settings from public fields; a
 * step adds to its elapsed time and reports value and elapsed, and the last one also calls
 * onComplete and takes the component off the object. Two habits differ from EventTween: elapsed
 * time is not clamped on the last step, and an elapsed time of exactly 0 already gives an update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/tween/Tween.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/ProcessTest.h"

namespace {

using Vantrel::Tween;

class TweenTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        host = engine.CreateObject("Wipe");
    }

    // A tween on the host that records what it reports.
    Tween* Add(Tween::Ease ease, float from, float to, float overTime, float delay = 0) {
        // The host owns the tween, so the returned pointer is good only until the tween completes
        // and removes itself. Tweens made here share the same lists and counter.
        auto* t = host->AddComponent<Tween>();
        t->ease = ease;
        t->startValue = from;
        t->endValue = to;
        t->overTime = overTime;
        t->delay = delay;
        t->onUpdate = [this](float v, float e) {
            values.push_back(v);
            elapsed.push_back(e);
        };
        t->onComplete = [this] { ++completions; };
        return t;
    }

    Engine engine;
    SceneObject* host = nullptr;
    std::vector<float> values, elapsed;
    int completions = 0;
};

TEST_F(TweenTest, LastStepOvershootsThenCompletesAndRemovesItself) {
    Add(Tween::Ease::Linear, 0, 100, 1);
    for (int i = 0; i < 3; ++i) engine.Step(0.3f);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[2], 90, 1e-3);
    EXPECT_EQ(completions, 0);
    engine.Step(0.12f);  // elapsed 1.02
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(elapsed[3], 1.02f, 1e-5);
    EXPECT_NEAR(values[3], 102, 1e-3) << "time is not clamped on the last step";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->GetComponent<Tween>(), nullptr);
    EXPECT_TRUE(IsAlive(host));
    engine.Step(0.3f);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AFailingCompletionIsLoggedOnceAndTheTweenStillGoes) {
    auto* t = Add(Tween::Ease::Linear, 0, 1, 0.1f);
    t->onComplete = [this] {
        ++completions;
        throw std::runtime_error("wipe callback failed");
    };
    // Completion falls due after about 6 of the 20 steps; the others show that a throwing callback
    // is not called again.
    for (int i = 0; i < 20; ++i) engine.Step(1.f / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "wipe callback failed"));
    EXPECT_EQ(host->GetComponent<Tween>(), nullptr);
}

TEST_F(TweenTest, ZeroLengthCompletesInItsFirstStep) {
    struct Case {
        Tween::Ease ease;
        float expected;
    };
    // None leaves the value alone; a moving kind lands on its end rather than dividing by zero.
    for (Case c : {Case{Tween::Ease::None, 0}, Case{Tween::Ease::Linear, 100},
                   Case{Tween::Ease::InOutCubic, 100}, Case{Tween::Ease::CustomCurve, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The records are shared by the cases, while the tween of the round before has already
        // removed itself from the host.
        values.clear();
        completions = 0;
        Add(c.ease, 0, 100, 0);
        engine.Step(1.f / 60);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0], c.expected);
        EXPECT_TRUE(std::isfinite(values[0]));
        EXPECT_EQ(completions, 1);
        engine.Step(1.f / 60);
        EXPECT_EQ(values.size(), 1u);
        EXPECT_EQ(host->GetComponent<Tween>(), nullptr);
    }
}

TEST_F(TweenTest, DelayThenUpdatesFromElapsedZero) {
    Add(Tween::Ease::InOutQuad, 10, 20, 1, 0.5f);
    engine.Step(0.25f);
    EXPECT_TRUE(values.empty());
    engine.Step(0.25f);  // elapsed exactly 0 counts
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(elapsed[0], 0);
    EXPECT_FLOAT_EQ(values[0], 10);
    // u = elapsed / (overTime / 2): the first half eases in, the second eases out.
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    // Half the change is 5: elapsed 0.25 gives u = 0.5 and 10 + 5 * 0.25 = 11.25; 0.5 gives u = 1
    // and 15; 0.75 gives 18.75, as far below 20 as the first is above 10.
    EXPECT_FLOAT_EQ(values[1], 11.25f);
    EXPECT_FLOAT_EQ(values[2], 15);
    EXPECT_FLOAT_EQ(values[3], 18.75f);
    EXPECT_EQ(completions, 0);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(values[4], 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CustomCurveAndTimeScale) {
    Time::SetTimeScale(0);
    auto* scaled = Add(Tween::Ease::Linear, 0, 1, 1);
    auto* real = host->AddComponent<Tween>();
    real->ease = Tween::Ease::CustomCurve;
    // This curve reaches 2 at its end and 1 half way, so at 0.5 s the value is already 3, the end
    // value.
    real->customEaseCurve = AnimationCurve::Linear(0, 0, 1, 2);
    real->startValue = 1;
    real->endValue = 3;
    real->overTime = 1;
    real->ignoreTimeScale = true;
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(scaled->totalTime, 0);
    EXPECT_FLOAT_EQ(real->totalTime, 0.5f);
    EXPECT_FLOAT_EQ(real->value, 1 + 2 * 1.f);  // start + change * curve(0.5)
    // The real-time tween has no onUpdate, so both entries come from the held one.
    EXPECT_EQ(values.size(), 2u) << "the scaled one still steps with elapsed 0";
}

TEST_F(TweenTest, KeptObjectCarriesItsTweenAcrossASceneLoad) {
    engine.RegisterScene(1, "home", [](Engine&) {});
    engine.RegisterScene(2, "level", [](Engine&) {});
    engine.LoadSceneImmediately(1);
    SceneObject* wipe = engine.CreateObject("Wipe");
    SceneObject* local = engine.CreateObject("Local");
    engine.DontDestroyOnLoad(wipe);
    // A Ref turns false once its object is destroyed, so it can be tested after the load.
    Ref<SceneObject> localRef(local), wipeRef(wipe);
    std::vector<float> seen;
    int done = 0, localDone = 0;
    auto* t = wipe->AddComponent<Tween>();
    t->ease = Tween::Ease::Linear;
    t->overTime = 1;
    t->onUpdate = [&](float v, float) { seen.push_back(v); };
    t->onComplete = [&] { ++done; };
    auto* l = local->AddComponent<Tween>();
    // It needs 1 s, but its scene goes in the second step, so it must never complete.
    l->overTime = 1;
    l->onComplete = [&] { ++localDone; };

    engine.Step(0.25f);
    engine.LoadScene(2);
    engine.Step(0.25f);
    EXPECT_FALSE(localRef);
    ASSERT_TRUE(wipeRef);
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(localDone, 0);
    EXPECT_FLOAT_EQ(seen.back(), 1);
    // Updates come at 0.25, 0.5, 0.75 and 1, the load having cost the tween no time; the fifth
    // step finds it gone.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(wipe->GetComponent<Tween>(), nullptr);
}

}  // namespace
