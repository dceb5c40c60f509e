/*
 * Drives EventTween through an Engine in fixed steps and checks what its callbacks report: ease
 * values, delay, time scale, stopping, failing callbacks and scene changes. Creating a tween
 * enters it in the list of TweenManager::instance, and an engine step walks that list, so a test
 * sets the tween up, attaches its recorders and then steps. The walk runs from the newest tween to
 * the oldest, which the tests on stopping rely on. A finished, stopped or failed tween leaves the
 * list and its manager() becomes null, while the test's own shared_ptr keeps it readable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/tween/EventTween.h"
#include "game/tween/TweenManager.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/support/ProcessTest.h"

namespace {

class EventTweenTest : public GameProcessTest {
  protected:
    Engine engine;
};

// What one tween reported, step by step.
struct Trace {
    std::vector<std::string> calls;
    std::vector<float> values;
    std::vector<float> times;
    // The callbacks hold the address of this Trace, so it must stay in place for as long as the
    // tween may be stepped. Setting an update callback afterwards replaces the recording one.
    void Attach(EventTween& t) {
        t.SetOnStart([this] { calls.push_back("start"); })
            .SetOnUpdate([this](float v, float e) {
                calls.push_back("update");
                values.push_back(v);
                times.push_back(e);
            })
            .SetOnComplete([this] { calls.push_back("complete"); });
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
};

struct EaseCase {
    Ease kind;
    float t;
    float expected;  // start 2, end 6
};

TEST_F(EventTweenTest, EaseFormulasGiveTheGameOwnShapes) {
    // With a change of 4, the moving kinds give 2 + 4 * the eased share: InOutQuad at 0.25 has the
    // share 2 * 0.0625 = 0.125, so 2.5, and at 0.75 the share 1 - 0.125, so 5.5. None, Custom
    // without a curve and a kind outside the enum give plain 0, not the start value.
    const std::vector<EaseCase> cases = {
        {Ease::None, 0.5f, 0},
        {Ease::None, 1, 0},
        {Ease::Linear, 0.25f, 3},
        {Ease::InQuad, 0.5f, 3},
        {Ease::OutQuad, 0.5f, 3.5f},  // 2 + 0.375 * 4, not the usual 2 + 0.75 * 4
        {Ease::OutQuad, 1, 6},
        {Ease::InOutQuad, 0.25f, 2.5f},
        {Ease::InOutQuad, 0.75f, 5.5f},
        {Ease::InOutQuad, 1, 6},
        {Ease::InCubic, 0.5f, 2.5f},
        {Ease::OutCubic, 0.5f, 2.75f},  // 2 + 0.1875 * 4
        {Ease::OutCubic, 1, 6},
        {Ease::InOutCubic, 0.25f, 2.25f},
        {Ease::InOutCubic, 0.75f, 5.75f},
        {Ease::InOutCubic, 1, 6},
        {Ease::Exponential, 0, 2},
        {Ease::Exponential, 0.5f, 5.5231882f},
        {Ease::Exponential, 1, 6},
        {Ease::Custom, 0.5f, 0},  // no curve set
        {static_cast<Ease>(42), 0.5f, 0},
    };
    auto tween = EventTween::Create();
    tween->SetStart(2).SetEnd(6);
    for (const auto& c : cases) {
        tween->SetEase(c.kind);
        EXPECT_NEAR(tween->GetValue(c.t), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.kind) << " at t " << c.t;
    }
    // Custom reads the curve at the normalised time and scales it by the change.
    tween->SetEase(Ease::Custom).SetCustomEase(AnimationCurve::Linear(0, 0, 1, 0.5f));
    // The curve ends at 0.5, so the result is 2 + 0.5 * 4: a custom ease need not land on the end
    // value.
    EXPECT_FLOAT_EQ(tween->GetValue(1), 4);
}

TEST_F(EventTweenTest, ExponentialLandsOnEndInSinglePrecision) {
    auto tween = EventTween::Create();
    tween->SetEase(Ease::Exponential);
    for (float end : {1.f, 10.f, -250.f, 1234.5f}) {
        // From a start of 0 the value is the end times the eased share, so an error in the share
        // at t = 1 is not hidden by an offset.
        tween->SetStart(0).SetEnd(end);
        EXPECT_FLOAT_EQ(tween->GetValue(1), end);
    }
}

// Linear 0 -> 10 over 1 s after a 0.5 s delay, stepped at two frame times.
TEST_F(EventTweenTest, LinearWithDelayFollowsTheClock) {
    // An eighth is exact in binary, so that clock meets 0.5, 1.0 and 1.5 exactly and finishes on
    // step 12. With 0.2 it steps over the end and finishes on step 8, at about 1.6.
    for (float dt : {0.125f, 0.2f}) {
        SCOPED_TRACE(dt);
        Trace trace;
        auto tween = EventTween::Create();
        tween->SetStart(0).SetEnd(10).SetTime(1).SetDelay(0.5f).SetEase(Ease::Linear);
        trace.Attach(*tween);
        float clock = 0;
        while (trace.Count("complete") == 0 && clock < 3) {
            engine.Step(dt);
            clock += dt;
            // The moment when the delay has just run out still belongs to it: at exactly 0.5 no
            // update is due yet.
            if (clock < 0.5f + 1e-6f) {
                EXPECT_EQ(trace.Count("update"), 0) << "update during the delay";
            }
            if (dt == 0.125f && clock == 1.0f) {
                EXPECT_FLOAT_EQ(trace.values.back(), 5);
            }
        }
        EXPECT_GE(tween->currentTime, 1.5f);
        EXPECT_LT(tween->currentTime - dt, 1.5f)
            << "completion must come at the first step at or after 1.5 s";
        ASSERT_GE(trace.calls.size(), 3u);
        EXPECT_EQ(trace.calls.front(), "start");
        EXPECT_EQ(trace.Count("start"), 1);
        EXPECT_EQ(trace.calls[trace.calls.size() - 2], "update");
        EXPECT_EQ(trace.calls.back(), "complete");
        // With steps of 0.2 the elapsed time ends at about 1.1, which unclamped would give 11.
        EXPECT_FLOAT_EQ(trace.values.back(), 10);
        EXPECT_EQ(tween->manager(), nullptr);
        EXPECT_TRUE(TweenManager::instance->tweens.empty());
    }
}

TEST_F(EventTweenTest, NoneReportsZeroOnEveryStep) {
    Trace trace;
    auto tween = EventTween::Create();
    tween->SetStart(5).SetEnd(9).SetTime(0.5f);
    trace.Attach(*tween);
    // Half a second takes about 30 of the 40 steps; the rest would expose a second completion.
    for (int i = 0; i < 40; ++i) engine.Step(1.f / 60);
    ASSERT_EQ(trace.Count("complete"), 1);
    ASSERT_GT(trace.values.size(), 20u);
    for (float v : trace.values) EXPECT_EQ(v, 0);
}

TEST_F(EventTweenTest, ZeroTimeRunsStartUpdateCompleteInTheFirstStep) {
    Trace trace;
    auto tween = EventTween::Create();
    tween->SetStart(1).SetEnd(3).SetTime(0).SetEase(Ease::OutCubic);
    trace.Attach(*tween);
    engine.Step(1.f / 60);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"start", "update", "complete"}));
    // With no length there is no share of time to divide out, so the tween goes straight to its
    // end value.
    EXPECT_FLOAT_EQ(trace.values[0], 3);
}

TEST_F(EventTweenTest, TimeScaleZeroHoldsTheClockUnlessRealTimeIsAsked) {
    Time::SetTimeScale(0);
    Trace held, real;
    auto a = EventTween::Create();
    a->SetTime(0.5f).SetEase(Ease::Linear);
    held.Attach(*a);
    auto b = EventTween::Create();
    b->SetTime(0.5f).SetEase(Ease::Linear).SetIgnoreGameSpeed(true);
    real.Attach(*b);
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60);
    // Start is reported on each step that finds the clock still at 0, so a held tween reports it
    // 60 times.
    EXPECT_EQ(held.Count("start"), 60);
    EXPECT_EQ(held.Count("update"), 0);
    EXPECT_EQ(held.Count("complete"), 0);
    EXPECT_EQ(a->currentTime, 0);
    EXPECT_EQ(real.Count("start"), 1);
    EXPECT_EQ(real.Count("complete"), 1);
    EXPECT_FLOAT_EQ(real.values.back(), 1);
}

// Counts steps per tween through its update callback.
struct Counted {
    std::shared_ptr<EventTween> tween;
    int steps = 0;
};

TEST_F(EventTweenTest, CompletionStoppingEarlierTweensKeepsTheWalkWhole) {
    // Sized once and never grown, because the callbacks keep references to the elements.
    std::vector<Counted> t(5);
    for (auto& c : t) {
        c.tween = EventTween::Create();
        c.tween->SetTime(100).SetOnUpdate([&c](float, float) { ++c.steps; });
    }
    // The fourth finishes in its first step and stops the first two on its way out.
    t[3].tween->SetTime(0).SetOnComplete([&] {
        t[0].tween->Stop();
        t[1].tween->Stop();
    });
    engine.Step(1.f / 60);
    // The walk goes from the last tween to the first, so t[4] had its turn before the stop, and
    // t[0] and t[1] were gone before theirs.
    EXPECT_EQ(t[4].steps, 1);
    EXPECT_EQ(t[3].steps, 1);
    EXPECT_EQ(t[2].steps, 1);
    EXPECT_EQ(t[1].steps, 0);
    EXPECT_EQ(t[0].steps, 0);
    ASSERT_EQ(TweenManager::instance->tweens.size(), 2u);
    engine.Step(1.f / 60);
    EXPECT_EQ(t[4].steps, 2);
    EXPECT_EQ(t[2].steps, 2);
    EXPECT_EQ(t[0].steps + t[1].steps + t[3].steps, 1);
}

TEST_F(EventTweenTest, StoppingEarlierTweensMidWalkStepsEveryOtherTweenOnce) {
    std::vector<Counted> t(6);
    for (auto& c : t) {
        c.tween = EventTween::Create();
        c.tween->SetTime(100).SetOnUpdate([&c](float, float) { ++c.steps; });
    }
    // A tween that keeps running stops two earlier ones: the list shifts under the walk, yet no
    // tween may be stepped twice in the frame.
    t[3].tween->SetOnUpdate([&](float, float) {
        // This callback has replaced the counting one, so it counts for itself. Stopping t[0] and
        // t[2] leaves t[1], t[3], t[4], t[5]; a walk that simply went on from index 3 to index 2
        // would meet t[4] a second time.
        ++t[3].steps;
        t[0].tween->Stop();
        t[2].tween->Stop();
    });
    engine.Step(1.f / 60);
    EXPECT_EQ(t[5].steps, 1);
    EXPECT_EQ(t[4].steps, 1);
    EXPECT_EQ(t[3].steps, 1);
    EXPECT_EQ(t[2].steps, 0);
    EXPECT_EQ(t[1].steps, 1);
    EXPECT_EQ(t[0].steps, 0);
    EXPECT_FLOAT_EQ(t[3].tween->currentTime, 1.f / 60);
}

TEST_F(EventTweenTest, TweensMadeDuringTheWalkStartNextFrame) {
    Trace late;
    std::shared_ptr<EventTween> made;
    auto first = EventTween::Create();
    first->SetTime(0).SetOnComplete([&] {
        made = EventTween::Create();
        made->SetTime(1);
        late.Attach(*made);
    });
    engine.Step(1.f / 60);
    ASSERT_TRUE(made);
    // The new tween is in the list at once, but the walk under way must pass it by.
    EXPECT_TRUE(late.calls.empty());
    EXPECT_EQ(made->manager(), TweenManager::instance.get());
    engine.Step(1.f / 60);
    EXPECT_EQ(late.calls, (std::vector<std::string>{"start", "update"}));
}

TEST_F(EventTweenTest, StopDuringTheDelaySilencesTheTween) {
    Trace trace, other;
    auto tween = EventTween::Create();
    tween->SetTime(0.2f).SetDelay(0.5f);
    trace.Attach(*tween);
    auto bystander = EventTween::Create();
    bystander->SetTime(5);
    other.Attach(*bystander);
    // Start comes with the first step, before the delay has run out, so one "start" is all the
    // trace holds.
    engine.Step(0.1f);
    tween->Stop();
    tween->Stop();  // not in the list any more: nothing happens, the bystander stays
    for (int i = 0; i < 20; ++i) engine.Step(0.1f);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(tween->manager(), nullptr);
    EXPECT_EQ(TweenManager::instance->tweens.size(), 1u);
    EXPECT_EQ(other.Count("update"), 21);
}

TEST_F(EventTweenTest, StopInsideOwnUpdateSkipsTheCompletion) {
    Trace trace;
    auto tween = EventTween::Create();
    // Zero time puts update and completion in the same step, so the tween has to notice between
    // the two that it was stopped.
    tween->SetTime(0);
    trace.Attach(*tween);
    tween->SetOnUpdate([&](float, float) { tween->Stop(); });
    engine.Step(1.f / 60);
    EXPECT_EQ(trace.Count("complete"), 0);
}

// The failing tween sits between two good ones, so the walk must carry on past it. The exception
// takes the tween out of the list either way; the debug flag decides whether a line is logged.
TEST_F(EventTweenTest, ErrorInACallbackStopsOnlyThatTween) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        Log::Clear();
        Trace before, after;
        auto a = EventTween::Create();
        a->SetTime(0.5f);
        before.Attach(*a);
        auto bad = EventTween::Create();
        bad->SetTime(0.5f).SetOnUpdate([](float, float) { throw std::runtime_error("boom"); });
        auto c = EventTween::Create();
        c->SetTime(0.5f);
        after.Attach(*c);
        // Set after the tweens are made, since creating a tween is what brings the manager into
        // being.
        TweenManager::instance->debug = debug;
        for (int i = 0; i < 40; ++i) engine.Step(1.f / 60);
        EXPECT_EQ(bad->manager(), nullptr);
        EXPECT_EQ(before.Count("complete"), 1);
        EXPECT_EQ(after.Count("complete"), 1);
        int lines = 0;
        for (const auto& l : Log::Lines())
            if (l.level == LogLevel::Info &&
                l.text == "Caught An Exception in a tween, so it's being stopped.")
                ++lines;
        EXPECT_EQ(lines, debug ? 1 : 0);
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "Update"))
            << "the error must not reach the engine";
    }
}

TEST_F(EventTweenTest, SceneLoadDiscardsTheManagerAndItsTweens) {
    int builtTweens = 0;
    engine.RegisterScene(1, "first", [](Engine&) {});
    // A scene whose builder makes tweens: they must share one manager although Awake waits for
    // the build to end.
    engine.RegisterScene(2, "second", [&](Engine&) {
        EventTween::Create()->SetTime(10);
        EventTween::Create()->SetTime(10);
        builtTweens = 2;
    });
    engine.LoadSceneImmediately(1);
    Trace trace;
    auto kept = EventTween::Create();
    kept->SetTime(0.5f);
    trace.Attach(*kept);
    TweenManager* first = TweenManager::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "TweenManager");
    // The manager's object belongs to the scene in which the first tween was made, so it goes when
    // that scene goes.
    EXPECT_EQ(first->gameObject().sceneHandle(), 1);
    engine.Step(0.1f);
    engine.LoadScene(2);
    engine.Step(0.1f);
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);

    EXPECT_EQ(trace.Count("complete"), 0) << "no completion for tweens of an unloaded scene";
    // The test still owns this tween, so a manager on its way out has to clear the link, or the
    // Stop below would reach into a destroyed object.
    EXPECT_EQ(kept->manager(), nullptr);
    kept->Stop();  // harmless
    ASSERT_EQ(builtTweens, 2);
    auto managers = engine.FindObjectsOfType<TweenManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], TweenManager::instance.get());
    EXPECT_EQ(managers[0]->gameObject().sceneHandle(), 2);
    EXPECT_EQ(managers[0]->tweens.size(), 2u);

    // Once that manager's object goes too, the next tween makes a fresh one and runs.
    engine.Destroy(&managers[0]->gameObject());
    engine.Step(0.1f);
    EXPECT_FALSE(TweenManager::instance);
    Trace fresh;
    auto next = EventTween::Create();
    next->SetTime(0.2f);
    fresh.Attach(*next);
    ASSERT_TRUE(TweenManager::instance);
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_EQ(fresh.Count("complete"), 1);
}

}  // namespace
