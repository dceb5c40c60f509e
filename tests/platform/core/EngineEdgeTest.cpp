// Interleavings that trip engines up: hooks that hide, show, destroy or load from inside
// themselves, routines killed while their frames still hold live locals, and work queued around
// an unload or a teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ProcessTest.h"

namespace {

using Recorder = HookRecorder;

// Runs whatever the test gives it from one hook.
struct Hooks : Component {
    // An empty function is skipped. Each is assigned after AddComponent returns, so awake only
    // takes effect if the object was hidden when the component was added; otherwise Awake has
    // already run.
    std::function<void(Hooks&)> awake, onDisable, onDestroy;
    void Awake() override {
        if (awake) awake(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class EngineEdgeTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        // The call list is static and outlives a test, so it is emptied before each one.
        HookRecorder::Calls().clear();
    }
    // Hands over the calls recorded so far and empties the list, so each Take covers only what ran
    // since the previous one.
    static std::vector<std::string> Take() { return HookRecorder::Take(); }
    static size_t Count(const std::vector<std::string>& calls, const std::string& what) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), what));
    }
    static constexpr float kFrame = 1.f / 50.f;
};

using Calls = std::vector<std::string>;

// A hook that flips its own object back must leave the components after it as they were.
TEST_F(EngineEdgeTest, OnDisableThatShowsItsObjectAgainKeepsTheSiblingsRunning) {
    Engine engine;
    auto* obj = engine.CreateObject("o");
    obj->AddComponent<Hooks>()->onDisable = [](Hooks& h) { h.gameObject().SetActive(true); };
    obj->AddComponent<Recorder>("b");
    engine.Step(kFrame);
    Take();
    // The hook shows the object again while this call is still going through the components,
    // before it gets to b. The inner call wins, and b must see neither an OnDisable nor a doubled
    // Update.
    obj->SetActive(false);
    EXPECT_TRUE(obj->activeInHierarchy());
    engine.Step(kFrame);
    auto calls = Take();
    EXPECT_EQ(Count(calls, "b.OnDisable"), 0u);
    EXPECT_EQ(Count(calls, "b.Update"), 1u);
}

TEST_F(EngineEdgeTest, AwakeThatHidesItsObjectLeavesTheSiblingsAsleep) {
    Engine engine;
    auto* obj = engine.CreateObject("o");
    // Hidden first, so that Awake waits until the awake function is in place.
    obj->SetActive(false);
    int hides = 0;
    obj->AddComponent<Hooks>()->awake = [&hides](Hooks& h) {
        ++hides;
        h.gameObject().SetActive(false);
    };
    obj->AddComponent<Recorder>("b");
    // Hooks wakes first and hides the object again, so the walk must stop before b.
    obj->SetActive(true);
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_TRUE(Take().empty());  // not shown, so not woken
    // Hooks has already had its Awake and does not hide the object a second time, so now b wakes
    // and hides stays 1.
    obj->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"b.Awake", "b.OnEnable"}));
    EXPECT_EQ(hides, 1);
}

TEST_F(EngineEdgeTest, WaitUntilWhoseTestHidesItsOwnObjectEndsTheRoutine) {
    Engine engine;
    struct Waiter : Component {
        int checks = 0;
        Routine Run() {
            co_await NextFrame{};
            // The first check returns false. The second hides the object, which ends the routine
            // while its own test is still running, so the true it then returns must not resume it
            // and checks never becomes 100.
            co_await WaitUntil([this] {
                ++checks;
                if (checks < 2) return false;
                gameObject().SetActive(false);
                return true;
            });
            checks = 100;
        }
    };
    auto* obj = engine.CreateObject("w");
    auto* w = obj->AddComponent<Waiter>();
    Coroutine c = w->StartCoroutine(w->Run());
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(w->checks, 2);  // hidden inside the test: the routine does not go on
}

// A routine's locals are destroyed when it is stopped; their destructors may call back into the
// engine (a scope guard that resets state, stops routines or starts another one).
struct KillCase {
    // Becomes the suffix of the generated test name, so it may hold only characters gtest accepts
    // there.
    const char* name;
    std::function<void(Engine&, SceneObject&, Component&)> kill;
};

class RoutineKillTest : public EngineEdgeTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(RoutineKillTest, LocalsThatCallBackIntoTheEngineAreDestroyedOnce) {
    // A local class cannot use its function's automatic variables, hence a static. It is shared by
    // all the parameter cases, so it is set back to zero at the start of each.
    static int guards = 0;
    guards = 0;
    struct Guarded : Component {
        struct Guard {
            Guarded* owner;
            // Runs while the engine is in the middle of ending this routine. StopAllCoroutines
            // comes back to the same routine list, and StartCoroutine can grow it. In the stopAll
            // and destroyComponent cases the object is still shown, so a new routine really is
            // started here.
            ~Guard() {
                ++guards;
                owner->StopAllCoroutines();
                if (owner->gameObject().activeInHierarchy() &&
                    !owner->gameObject().isDestroyPending())
                    owner->StartCoroutine(owner->Idle());
            }
        };
        // Far longer than the frames stepped here, so these routines never finish by themselves.
        Routine Idle() { co_await WaitForSeconds(100); }
        Routine Run() {
            // Lives in the coroutine frame. The loop below has no end, so only destroying that
            // frame runs the guard's destructor.
            Guard g{this};
            for (;;) co_await NextFrame{};
        }
    };
    // Declared outside the engine's block, because the handle must still answer isDone after the
    // engine is gone.
    Coroutine c;
    {
        Engine engine;
        auto* obj = engine.CreateObject("g");
        auto* comp = obj->AddComponent<Guarded>();
        // Enough others that starting one more moves the routine list.
        for (int i = 0; i < 7; ++i) comp->StartCoroutine(comp->Idle());
        c = comp->StartCoroutine(comp->Run());
        // Leaves Run suspended with its guard live before the kill.
        engine.Step(kFrame);
        GetParam().kill(engine, *obj, *comp);
        // Lets destroys that wait for the end of the frame take place. The teardown case kills
        // nothing above; there the engine's destructor at the end of this block does it.
        engine.Step(kFrame);
    }
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(guards, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineKillTest,
    ::testing::Values(
        KillCase{"hide", [](Engine&, SceneObject& o, Component&) { o.SetActive(false); }},
        KillCase{"stopAll", [](Engine&, SceneObject&, Component& c) { c.StopAllCoroutines(); }},
        KillCase{"destroyObject", [](Engine& e, SceneObject& o, Component&) { e.Destroy(&o); }},
        KillCase{"destroyComponent", [](Engine& e, SceneObject&, Component& c) { e.Destroy(&c); }},
        KillCase{"teardown", [](Engine&, SceneObject&, Component&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineEdgeTest, RoutineThatHidesItsObjectWhileAGuardIsLiveDestroysItOnce) {
    static int guards = 0;
    guards = 0;
    struct SelfHider : Component {
        struct Guard {
            SelfHider* owner;
            ~Guard() {
                ++guards;
                owner->gameObject().SetActive(false);  // already hidden: nothing to do
                owner->StopAllCoroutines();
            }
        };
        Routine Run() {
            Guard g{this};
            co_await NextFrame{};
            // The routine is running at this point, and a coroutine may only be destroyed while
            // suspended. Its frame, and g with it, therefore has to last until the co_await below,
            // and then go exactly once even though the guard calls back into the same stop.
            gameObject().SetActive(false);
            co_await NextFrame{};
        }
    };
    Engine engine;
    auto* h = engine.CreateObject("h")->AddComponent<SelfHider>();
    Coroutine c = h->StartCoroutine(h->Run());
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_TRUE(c.isDone());
    EXPECT_EQ(guards, 1);
}

// Work a dying object takes on from its own OnDisable or OnDestroy must die with it.
struct LateAddCase {
    const char* name;
    bool fromOnDestroy;
};

class LateAddTest : public EngineEdgeTest, public ::testing::WithParamInterface<LateAddCase> {};

// The added Ticker starts a routine from its Awake, so one that outlived its object would show up
// as ticks still growing.
TEST_P(LateAddTest, ComponentsAddedToADyingObjectDoNotOutliveIt) {
    static int ticks = 0;
    ticks = 0;
    struct Ticker : Component {
        Routine Tick() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
        void Awake() override { StartCoroutine(Tick()); }
    };
    Engine engine;
    // Stays alive throughout, which is why one object is left at the end. It gives physics a live
    // body in the frames after the late collider's object has gone.
    auto* body = engine.CreateObject("body");
    body->AddComponent<Rigidbody>();
    body->AddComponent<SphereCollider>();
    auto* obj = engine.CreateObject("dying");
    auto add = [](Hooks& h) {
        h.gameObject().AddComponent<Ticker>();
        h.gameObject().AddComponent<SphereCollider>();
    };
    auto* hooks = obj->AddComponent<Hooks>();
    (GetParam().fromOnDestroy ? hooks->onDestroy : hooks->onDisable) = add;
    engine.Step(kFrame);
    engine.Destroy(obj);
    engine.Step(kFrame);
    // Whether the late Ticker got to tick at all is left open; only growth after the object is
    // gone counts as a failure.
    const int after = ticks;
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(ticks, after);
    EXPECT_EQ(engine.objectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hooks, LateAddTest,
                         ::testing::Values(LateAddCase{"OnDisable", false},
                                           LateAddCase{"OnDestroy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineEdgeTest, ObjectsSpawnedFromOnDestroyDoNotSurviveTheUnload) {
    // Create names no engine, so the debris goes to the current one. In the inner block below that
    // is the newer engine, not the outer one that is still alive.
    auto spawnDebris = [](Hooks&) { SceneObject::Create("debris")->AddComponent<Recorder>("d"); };
    Engine engine;
    engine.RegisterScene(0, "Level", [&](Engine& e) {
        e.CreateObject("gem")->AddComponent<Hooks>()->onDestroy = spawnDebris;
    });
    engine.RegisterScene(1, "Home", [](Engine& e) { e.CreateObject("home"); });
    engine.LoadSceneImmediately(0);
    engine.Step(kFrame);
    // Only queued here. The next Step unloads the level, and the gem's OnDestroy spawns debris in
    // the middle of that.
    engine.LoadScene(1);
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("debris"), nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);
    // The exact list shows that the debris was woken and taken down within the unload, without an
    // Update in between.
    EXPECT_EQ(Take(), (Calls{"d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"}));

    // And at teardown every object gets its goodbye, including ones spawned on the way out.
    {
        Engine inner;
        inner.CreateObject("gem")->AddComponent<Hooks>()->onDestroy = spawnDebris;
    }
    EXPECT_EQ(Take(), (Calls{"d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(EngineEdgeTest, LoadRequestedFromOnDestroyDuringALoadRunsAfterIt) {
    Engine engine;
    int destroyed = 0;
    engine.RegisterScene(0, "A", [&](Engine& e) {
        for (int i = 0; i < 3; ++i)
            e.CreateObject("a")->AddComponent<Hooks>()->onDestroy = [&destroyed](Hooks& h) {
                ++destroyed;
                // Called three times, once per object, while the load of B is still tearing scene
                // A down. Loading on the spot would start a second teardown inside the first, so
                // the request has to wait its turn.
                h.engine().LoadSceneImmediately(2);
            };
    });
    engine.RegisterScene(1, "B",
                         [](Engine& e) { e.CreateObject("b")->AddComponent<Recorder>("b"); });
    engine.RegisterScene(2, "C",
                         [](Engine& e) { e.CreateObject("c")->AddComponent<Recorder>("c"); });
    engine.LoadSceneImmediately(0);
    engine.Step(kFrame);
    engine.LoadScene(1);
    engine.Step(kFrame);
    // One more frame, to catch a leftover request that would load again.
    engine.Step(kFrame);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(engine.activeScene().name, "C");
    EXPECT_EQ(engine.objectCount(), 1u);
    auto calls = Take();
    // Holds however often B gets built: each b that woke must also have been destroyed.
    EXPECT_EQ(Count(calls, "b.OnDestroy"), Count(calls, "b.Awake"));
    // Three requests for C must still build it only once.
    EXPECT_EQ(Count(calls, "c.Awake"), 1u);
}

TEST_F(EngineEdgeTest, ChildMovedOutFromUnderADoomedParentLivesOnAndCanBeDestroyedLater) {
    Engine engine;
    auto* parent = engine.CreateObject("parent");
    auto* child = engine.CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>("c");
    auto* stray = engine.CreateObject("stray");
    engine.Step(kFrame);
    // Marks the parent but removes nothing until the end of the frame. Until then, what goes with
    // it follows the current hierarchy, so child escapes by leaving and stray is doomed by
    // joining.
    engine.Destroy(parent);
    child->transform().SetParent(nullptr);
    stray->transform().SetParent(&parent->transform());  // goes with its new parent
    EXPECT_FALSE(child->isDestroyPending());
    EXPECT_TRUE(stray->isDestroyPending());
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("child"), child);
    EXPECT_EQ(engine.Find("stray"), nullptr);
    // Follows the object's life, so it tests false once child has been destroyed, where a raw
    // pointer would dangle.
    Ref<SceneObject> ref(child);
    engine.Destroy(child);
    engine.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(EngineEdgeTest, ServiceCallbackThatThrowsAnythingDoesNotDropTheOthers) {
    Engine engine;
    bool second = false;
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // through. Both callbacks are due in the same Step, and the second must run even though the
    // first threw.
    MainThread::Post([] { throw 42; });
    MainThread::Post([&second] { second = true; });
    EXPECT_NO_THROW(engine.Step(kFrame));
    EXPECT_TRUE(second);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "service callback"));
}

}  // namespace
