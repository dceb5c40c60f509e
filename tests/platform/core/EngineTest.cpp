/*
 * Steps an engine through chosen frame times and checks which hooks, scheduled calls and routines
 * run, in what order, and how hiding, destroying, finding and scene loading act between frames.
 * Recorder components append entries such as "a.Update" to one static list; a test changes
 * something, calls Step, then calls Take, which hands over the list and empties it, so a
 * comparison sees just what happened since the last Take. Small components declared inside the
 * tests supply behaviour the Recorder lacks. The list is static and outlives each engine, so the
 * fixture has to empty it before a test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ProcessTest.h"

namespace {

using Recorder = HookRecorder;

class EngineTest : public EngineProcessTest {
  protected:
    // The base set-up runs first and the list is cleared after it, so calls left behind by an
    // earlier test in the same process cannot show up in the first Take.
    void SetUp() override {
        EngineProcessTest::SetUp();
        HookRecorder::Calls().clear();
    }
    std::vector<std::string> Take() { return HookRecorder::Take(); }
    // The loop counts below are worked out from this length: a wait of 0.1 s is 5 frames, 0.5 s is
    // 25. Changing it shifts those counts and the single FixedUpdate expected per Step.
    static constexpr float kFrame = 1.f / 50.f;  // one physics step per frame
};

using Calls = std::vector<std::string>;

TEST_F(EngineTest, FrameOrderIsFixedUpdateUpdateScheduledRoutineLateUpdateDestroy) {
    Engine engine;
    auto* obj = engine.CreateObject("a");
    auto* r = obj->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any Step; Start is held back until the
    // next frame.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    // A delay of zero still waits for the frame's scheduled-call phase: nothing is recorded here,
    // and "invoke" appears after Update in the next Step.
    r->Invoke("Later", 0.f, [] { HookRecorder::Calls().push_back("invoke"); });
    struct Routines : Component {
        // The body runs straight through to its first co_await inside StartCoroutine, so
        // "routine.begin" is recorded before a Step; the rest follows one frame later, between the
        // scheduled calls and LateUpdate.
        Routine Run() {
            HookRecorder::Calls().push_back("routine.begin");
            co_await NextFrame{};
            HookRecorder::Calls().push_back("routine.resumed");
        }
    };
    auto* ro = obj->AddComponent<Routines>();
    ro->StartCoroutine(ro->Run());
    EXPECT_EQ(Take(), (Calls{"routine.begin"}));
    engine.Step(kFrame);
    EXPECT_EQ(Take(),
              (Calls{"a.FixedUpdate", "a.Update", "invoke", "routine.resumed", "a.LateUpdate"}));

    // A destroy is silent at once, whether the object or the component goes: only the goodbye
    // at the end of the frame is heard.
    r->Invoke("Later", 0.f, [] { HookRecorder::Calls().push_back("invoke"); });
    // Queues a second routine beside the second scheduled call, so that both are pending when the
    // object is destroyed. The Take below drops the "routine.begin" this start records.
    ro->StartCoroutine(ro->Run());
    Take();
    // The object is gone once the next Step ends, so obj, r and ro must not be used after it. The
    // second, empty Step shows that neither the pending call nor the routine outlived their owner.
    engine.Destroy(obj);
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
    engine.Step(kFrame);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, SpawnedDuringUpdateStartsNextFrameAndHiddenObjectsWaitForFirstShow) {
    Engine engine;
    struct Spawner : Component {
        SceneObject* spawned = nullptr;
        // The member doubles as a "done" flag: without the early return a new child would be made
        // each frame. A local struct cannot use the test's own engine variable, so the component
        // goes through its engine() accessor.
        void Update() override {
            if (spawned) return;
            spawned = engine().CreateObject("child");
            spawned->AddComponent<Recorder>("s");
        }
    };
    auto* sp = engine.CreateObject("spawner")->AddComponent<Spawner>();
    auto* hidden = engine.CreateObject("hidden");
    // Hiding has to come before AddComponent, since on a shown object Awake and OnEnable would run
    // during the add.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
    EXPECT_TRUE(Take().empty());  // nothing for an object that starts hidden

    engine.Step(kFrame);
    ASSERT_NE(sp->spawned, nullptr);
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable"}));  // no Start/Update in its spawn frame
    engine.Step(kFrame);
    EXPECT_EQ(Take(), (Calls{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));

    // The first show runs the Awake and OnEnable that were held back, inside SetActive itself;
    // Start still waits for the next Step.
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"h.Awake", "h.OnEnable"}));
    engine.Step(kFrame);
    // Calls follow the order the components were added in, shown or not at the time.
    EXPECT_EQ(Take(), (Calls{"h.Start", "h.FixedUpdate", "s.FixedUpdate", "h.Update", "s.Update",
                             "h.LateUpdate", "s.LateUpdate"}));
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"h.OnDisable", "h.OnEnable"}));  // Awake and Start only once
}

TEST_F(EngineTest, ConstructionDefersAwakeUntilTheTreeIsBuilt) {
    Engine engine;
    // Added before the Recorder it looks for. If Awake ran inside AddComponent, as it does on a
    // shown object outside a template, GetComponent would return null and sawSibling would stay
    // false.
    struct FindsSibling : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject().GetComponent<Recorder>() != nullptr; }
    };
    // The builder fills in the root that Instantiate hands it. Hooks run once it has returned, the
    // root's components before the child's, which gives t before p.
    Template t{"Thing", [](SceneObject& root) {
                   root.AddComponent<FindsSibling>();
                   root.AddComponent<Recorder>("t");
                   SceneObject::Create("part", &root.transform())->AddComponent<Recorder>("p");
               }};
    SceneObject* clone = engine.Instantiate(t);
    EXPECT_EQ(clone->name, "Thing(Clone)");
    EXPECT_TRUE(clone->GetComponent<FindsSibling>()->sawSibling);
    EXPECT_EQ(Take(), (Calls{"t.Awake", "t.OnEnable", "p.Awake", "p.OnEnable"}));
}

TEST_F(EngineTest, RoutinesEndOnHideWhileScheduledCallsOutliveIt) {
    Engine engine;
    struct Timers : Component {
        int ticks = 0;
        // Endless by design: each round suspends at the co_await, so the loop gives control back
        // to the frame. It ends when the object is hidden.
        Routine Tick() {
            for (;;) {
                co_await WaitForSeconds(0.1f);
                ++ticks;
            }
        }
    };
    auto* obj = engine.CreateObject("timers");
    auto* t = obj->AddComponent<Timers>();
    Coroutine c = t->StartCoroutine(t->Tick());
    bool fired = false;
    // Due at 0.5 s, or frame 25. The object is hidden after frame 15, so the call comes due in the
    // second batch of 15 frames, while the object is still hidden.
    t->Invoke("Fire", 0.5f, [&] { fired = true; });
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);  // 0.3 s
    // 15 frames of 0.02 s make 0.3 s, room for three waits of 0.1 s.
    EXPECT_EQ(t->ticks, 3);
    obj->SetActive(false);
    // Hiding ends the routine within the SetActive call, with no Step needed, while the scheduled
    // call stays queued.
    EXPECT_TRUE(c.isDone());
    EXPECT_TRUE(t->IsInvoking("Fire"));
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_TRUE(fired);
    EXPECT_EQ(t->ticks, 3);
    obj->SetActive(true);
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_EQ(t->ticks, 3);  // a hidden routine does not come back by itself

    // Starting a routine on a hidden object is refused with a warning.
    obj->SetActive(false);
    // The refused start still returns a handle, one that already reads as done, so a caller can
    // test it like any other.
    EXPECT_TRUE(t->StartCoroutine(t->Tick()).isDone());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "inactive"));
}

TEST_F(EngineTest, RoutineThatHidesItsOwnObjectStopsCleanly) {
    Engine engine;
    struct SelfHider : Component {
        bool after = false;
        Routine Run() {
            co_await WaitForSeconds(0.05f);
            // The routine is ended from inside its own running body. Its frame has to stay valid
            // until the next co_await, because the line below still writes to the component.
            gameObject().SetActive(false);
            after = true;  // the current step finishes; nothing resumes it later
            co_await WaitForSeconds(0.05f);
            after = false;
        }
    };
    auto* h = engine.CreateObject("h")->AddComponent<SelfHider>();
    Coroutine c = h->StartCoroutine(h->Run());
    // 20 frames are 0.4 s, well past the two waits of 0.05 s. Had the routine been resumed after
    // hiding, after would be false again by now.
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    EXPECT_TRUE(h->after);
    EXPECT_TRUE(c.isDone());
}

TEST_F(EngineTest, NestedRoutineResumesParentWhenItEnds) {
    Engine engine;
    struct Nested : Component {
        std::vector<std::string> log;
        Routine Child() {
            log.push_back("child");
            co_await WaitForSeconds(0.1f);
            log.push_back("child done");
        }
        Routine Parent() {
            // Child is awaited directly, not passed to StartCoroutine. It records "child" at once,
            // waits 0.1 s, and Parent goes on only after Child has run to its end.
            co_await Child();
            log.push_back("parent");
        }
    };
    auto* n = engine.CreateObject("n")->AddComponent<Nested>();
    n->StartCoroutine(n->Parent());
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(n->log, (std::vector<std::string>{"child", "child done", "parent"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoEmpty) {
    Engine engine;
    struct Killer : Component {
        SceneObject* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            // The victim stays usable for the rest of this frame, which the IsAlive call relies
            // on. The pointer is then cleared, because the object is gone by the next Update and a
            // raw pointer does not notice.
            engine().Destroy(victim);
            victimAliveAfterDestroy = victim->IsAlive();
            victim = nullptr;
        }
    };
    auto* victim = engine.CreateObject("victim");
    victim->AddComponent<Recorder>("v");
    SceneObject::Create("child", &victim->transform())->AddComponent<Recorder>("c");
    // Unlike the raw victim pointer, a Ref turns false once its object is gone, so it can be
    // tested after the Step that destroys it.
    Ref<SceneObject> ref(victim);
    auto* k = engine.CreateObject("killer")->AddComponent<Killer>();
    engine.Step(kFrame);
    Take();
    k->victim = victim;
    engine.Step(kFrame);
    EXPECT_TRUE(k->victimAliveAfterDestroy);
    EXPECT_FALSE(ref);
    auto calls = Take();
    // Stops the test before end() - 4 could reach in front of the list. Only the last four entries
    // matter, as the victim's ordinary hooks of that frame come before them.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ((Calls(calls.end() - 4, calls.end())),
              (Calls{"v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    // Destroying the parent takes the child along. The teardown goes hook by hook across the tree,
    // both OnDisable calls before either OnDestroy.
    EXPECT_EQ(engine.Find("child"), nullptr);
}

TEST_F(EngineTest, TimeScaleZeroStopsPhysicsAndScaledWaitsButNotRealtime) {
    Engine engine;
    auto* obj = engine.CreateObject("o");
    obj->AddComponent<Recorder>("o");
    struct Waits : Component {
        bool scaled = false, real = false;
        Routine Scaled() {
            co_await WaitForSeconds(0.1f);
            scaled = true;
        }
        Routine Real() {
            co_await WaitForSecondsRealtime(0.1f);
            real = true;
        }
    };
    auto* w = obj->AddComponent<Waits>();
    w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Real());
    // Both routines are already waiting when time stops, so the scale has to act on waits in
    // progress too.
    Time::SetTimeScale(0);
    Take();
    // 10 frames are 0.2 s of real time and 0 s of scaled time: the realtime wait of 0.1 s ends,
    // the scaled one does not move, and Update is still called once per frame.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.Update"), 10);
    EXPECT_FALSE(w->scaled);
    EXPECT_TRUE(w->real);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
    Time::SetTimeScale(1);
    // 6 frames at full scale are 0.12 s, enough for the whole 0.1 s wait, none of which passed
    // while the scale was zero.
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);
    EXPECT_TRUE(w->scaled);
}

TEST_F(EngineTest, LongFramesAreCappedAndRunSeveralPhysicsSteps) {
    Engine engine;
    engine.CreateObject("o")->AddComponent<Recorder>("o");
    engine.Step(kFrame);
    Take();
    engine.Step(2.0f);  // a hitch: scaled time is capped at 1/3 s
    auto calls = Take();
    EXPECT_NEAR(Time::deltaTime(), 1.f / 3.f, 1e-6f);
    // The capped 0.3333 s holds 16 whole physics steps of 0.02 s (0.32 s); a 17th would need 0.34
    // s. Uncapped, 2 s would ask for 100.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.FixedUpdate"), 16);
}

// One zone shape to walk through. The name becomes part of the test's name, and addShape puts the
// collider on the zone object.
struct TriggerCase {
    const char* name;
    std::function<void(SceneObject&)> addShape;
};

class TriggerTest : public EngineTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, EnterAndExitOncePerOverlap) {
    Engine engine;
    auto* body = engine.CreateObject("body");
    body->AddComponent<Rigidbody>();
    body->AddComponent<CapsuleCollider>();
    body->AddComponent<Recorder>("body");
    auto* zone = engine.CreateObject("zone");
    zone->transform().SetLocalPosition({0, 0, 5});
    // The turn makes the shapes sit at an angle to the path, so a test against unrotated bounds is
    // not enough to describe them.
    zone->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    GetParam().addShape(*zone);
    zone->AddComponent<Recorder>("zone");
    // Empties the list as it filters, leaving out Update and the other frame hooks, so an overlap
    // event is counted in the step that sent it.
    auto events = [&] {
        Calls out;
        for (auto& c : Take())
            if (c.find("Enter") != std::string::npos || c.find("Exit") != std::string::npos)
                out.push_back(c);
        return out;
    };
    // Walk through the zone along +z, 0.1 per step.
    Calls all;
    // The body goes from z = 0 to z = 9.9 past a zone centred at z = 5. The steps are small beside
    // the shapes: even the box 1 deep takes ten or more to cross, so the overlap lasts many steps
    // and a repeated Enter would show up in the list.
    for (int i = 0; i < 100; ++i) {
        body->transform().SetLocalPosition({0, 0, 0.1f * static_cast<float>(i)});
        engine.Step(kFrame);
        for (auto& e : events()) all.push_back(e);
    }
    EXPECT_EQ(all,
              (Calls{"body.Enter:zone", "zone.Enter:body", "body.Exit:zone", "zone.Exit:body"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerTest,
    ::testing::Values(
        TriggerCase{"box",
                    [](SceneObject& o) {
                        o.AddComponent<BoxCollider>()->size = {2, 2, 1};
                    }},
        TriggerCase{"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 1; }},
        TriggerCase{"capsule",
                    [](SceneObject& o) {
                        auto* c = o.AddComponent<CapsuleCollider>();
                        c->direction = 0;
                        c->height = 4;
                    }},
        TriggerCase{"scaled box",
                    [](SceneObject& o) {
                        // The collider keeps its default size here, so its extent comes from the
                        // object's scale alone, a different one on z than on x and y.
                        o.transform().SetLocalScale({3, 3, 0.5f});
                        o.AddComponent<BoxCollider>();
                    }}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so "scaled box"
        // becomes "scaled_box".
        std::string n = info.param.name;
        for (auto& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(EngineTest, TriggersNeedABodyAndSkipHiddenColliders) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    a->AddComponent<SphereCollider>();
    a->AddComponent<Recorder>("a");
    auto* b = engine.CreateObject("b");
    b->AddComponent<SphereCollider>();
    b->AddComponent<Recorder>("b");
    engine.Step(kFrame);
    auto has = [](const Calls& c, const std::string& s) {
        return std::find(c.begin(), c.end(), s) != c.end();
    };
    EXPECT_FALSE(has(Take(), "a.Enter:b"));  // no body on either side

    // A body on one side is enough. Neither object moves during this test, so the changes in the
    // events come from adding the body and from hiding and showing b.
    a->AddComponent<Rigidbody>();
    engine.Step(kFrame);
    EXPECT_TRUE(has(Take(), "a.Enter:b"));
    b->SetActive(false);  // leaving by hiding sends no exit
    engine.Step(kFrame);
    EXPECT_FALSE(has(Take(), "a.Exit:b"));
    b->SetActive(true);
    engine.Step(kFrame);
    EXPECT_TRUE(has(Take(), "a.Enter:b"));  // back again: a new overlap
}

TEST_F(EngineTest, SceneLoadKeepsMarkedObjectsAndStartsTheNewSceneNextFrame) {
    Engine engine;
    engine.RegisterScene(0, "Boot", [](Engine& e) {
        e.CreateObject("bootThing")->AddComponent<Recorder>("boot");
        auto* keep = e.CreateObject("keeper");
        keep->AddComponent<Recorder>("keep");
        e.DontDestroyOnLoad(keep);
    });
    engine.RegisterScene(
        1, "Home", [](Engine& e) { e.CreateObject("homeThing")->AddComponent<Recorder>("home"); });
    // Builds the scene within the call, whereas LoadScene and LoadSceneAsync below leave the
    // switch to a later Step.
    engine.LoadSceneImmediately(0);
    engine.Step(kFrame);
    Take();

    engine.LoadScene("Home");
    engine.Step(kFrame);
    auto calls = Take();
    // The switch closes the frame: the old scene is torn down before the new one is built, so
    // these four calls are the last of the Step.
    EXPECT_EQ((Calls(calls.end() - 4, calls.end())),
              (Calls{"boot.OnDisable", "boot.OnDestroy", "home.Awake", "home.OnEnable"}));
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
    EXPECT_EQ(engine.activeScene().name, "Home");
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_EQ(engine.Find("bootThing"), nullptr);
    engine.Step(kFrame);
    // Start of the new component comes ahead of the kept object's FixedUpdate, although the kept
    // object is older.
    EXPECT_EQ(Take()[0], "home.Start");

    auto op = engine.LoadSceneAsync(0);
    engine.Step(kFrame);
    EXPECT_FALSE(op->isDone);  // never in the frame of the request
    engine.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().buildIndex, 0);

    // No scene has index 7. The error is logged in the call itself, with no Step in between.
    engine.LoadScene(7);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "build index 7"));
}

// FindWithTag keeps its answer between frames; every change that could move it must be seen:
// a tag given or taken away, an object shown, hidden, made or destroyed.
TEST_F(EngineTest, FindWithTagFollowsEveryChangeThatMovesTheAnswer) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    auto* b = engine.CreateObject("b");
    b->tag = "Player";
    // This answer may now be kept. The changes below come without a Step, so each must take effect
    // on the very next question.
    EXPECT_EQ(engine.FindWithTag("Player"), b);
    EXPECT_EQ(engine.FindWithTag("Player"), b) << "asked again";
    // Object a was created before b, and the earliest shown object with the tag is the answer, so
    // a kept b would be wrong from here on.
    a->tag = "Player";
    EXPECT_EQ(engine.FindWithTag("Player"), a) << "an earlier object tagged";
    a->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), b) << "the earlier one hidden";
    a->SetActive(true);
    // Tags are set from a literal, from a std::string and, further down, from another object's
    // tag; each kind of assignment has to be noticed.
    a->tag = std::string("Untagged");
    EXPECT_EQ(engine.FindWithTag("Player"), b) << "its tag taken away";
    b->tag = a->tag;
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr) << "a tag copied from another object";
    auto* c = engine.CreateObject("c");
    c->tag = "Player";
    EXPECT_EQ(engine.FindWithTag("Player"), c) << "a new object";
    engine.Destroy(c);
    // No Step has run, so c still exists; a pending destroy alone takes it out of the answer.
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr) << "destroyed";
    // More tags asked than are kept: each answer stays right.
    for (int i = 0; i < 20; ++i) {
        auto* o = engine.CreateObject("o");
        o->tag = "T" + std::to_string(i);
    }
    // The second round asks for T0 again after 19 other tags have been asked for, when its kept
    // answer may have been pushed out.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(engine.FindWithTag("T" + std::to_string(i))->tag, "T" + std::to_string(i));
}

TEST_F(EngineTest, FindByTypeAndTagSeeOnlyShownObjects) {
    Engine engine;
    auto* a = engine.CreateObject("a");
    a->tag = "Player";
    a->AddComponent<Recorder>("a");
    auto* b = engine.CreateObject("b");
    b->tag = "Player";
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);

    // Asked for, the hidden ones come too: one hidden itself, one inside a hidden parent; a
    // pending destroy never does.
    auto* panel = engine.CreateObject("panel");
    auto* inside = engine.CreateObject("inside", &panel->transform());
    inside->tag = "Player";
    panel->SetActive(false);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Player").empty());
    // The second argument lets hidden objects in. The result is in creation order, which puts a
    // and b before inside.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Player", true),
              (std::vector<SceneObject*>{a, b, inside}));
    engine.Destroy(b);
    EXPECT_EQ(engine.FindGameObjectsWithTag("Player", true),
              (std::vector<SceneObject*>{a, inside}));
}

TEST_F(EngineTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Engine engine;
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct ThrowsAnything : Component {
        // An int carries no message, so the log line expected for 'odd' names the hook and the
        // object and nothing more.
        void Update() override { throw 7; }
    };
    // Failures first, between and last in the walk: every other hook still runs, in order.
    engine.CreateObject("bad")->AddComponent<Throws>();
    engine.CreateObject("good")->AddComponent<Recorder>("good");
    engine.CreateObject("odd")->AddComponent<ThrowsAnything>();
    engine.CreateObject("after")->AddComponent<Recorder>("after");
    engine.CreateObject("worse")->AddComponent<Throws>();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Exception in Update of 'bad': boom"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Exception in Update of 'odd'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Exception in Update of 'worse': boom"));
    std::vector<std::string> updates;
    // The dot in ".Update" matters: "good.LateUpdate" and "good.FixedUpdate" end in "Update" as
    // well and would be picked up without it.
    for (auto& call : Take())
        if (call.ends_with(".Update")) updates.push_back(call);
    EXPECT_EQ(updates, (std::vector<std::string>{"good.Update", "after.Update", "good.Update",
                                                 "after.Update"}));
}

TEST_F(EngineTest, CancelInvokeByNameAndRepeatingCalls) {
    Engine engine;
    auto* r = engine.CreateObject("r")->AddComponent<Recorder>("r");
    int a = 0, b = 0;
    r->Invoke("A", 0.1f, [&] { ++a; });
    r->InvokeRepeating("B", 0.f, 0.1f, [&] { ++b; });
    r->CancelInvoke("A");
    EXPECT_FALSE(r->IsInvoking("A"));
    // Runs well past the 0.1 s at which A was due, so a cancelled call that was still queued would
    // have raised a.
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);  // 0.5 s
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 6);  // at 0, 0.1, ... 0.5
    // Without a name it drops whatever is still scheduled on this component, here the repeating B,
    // and IsInvoking without a name asks whether anything is left.
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
}

}  // namespace
