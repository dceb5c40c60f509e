// The engine's rules that every component leans on: which engine is current, what a pending
// destroy means, how scene loads queue, object order, where a re-parented object belongs, and
// the quit call and the application pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ProcessState.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ProcessTest.h"

namespace {

using Calls = std::vector<std::string>;
constexpr float kFrame = 1.f / 50.f;  // one physics step per frame

class EngineRulesTest : public EngineProcessTest {
  protected:
    void SetUp() override {
        EngineProcessTest::SetUp();
        HookRecorder::Calls().clear();
    }
};

TEST_F(EngineRulesTest, EnginesMayGoInAnyOrder) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    // The engine made last is the current one. Removing the older one must leave that as it is,
    // and removing the newer one, as with d below, must hand the place back to the one still
    // there.
    EXPECT_EQ(Engine::CurrentOrNull(), b.get());
    a.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), b.get());
    b.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr) << "nothing left pointing at a freed engine";

    auto c = std::make_unique<Engine>();
    auto d = std::make_unique<Engine>();
    d.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), c.get());
    // Replacing an engine held in a unique_ptr builds the new one before the old one goes.
    c = std::make_unique<Engine>();
    ASSERT_NE(Engine::CurrentOrNull(), nullptr);
    EXPECT_EQ(Engine::CurrentOrNull(), c.get());
    // Uses the pointer instead of just comparing it, which shows that the current engine is a live
    // one that accepts objects.
    EXPECT_EQ(Engine::Current().CreateObject("x")->name, "x");
}

// A type of its own with no behaviour, so that a search by type can match nothing else in the
// engine.
struct Marker : Component {};
struct Ticker : Component {
    void Update() override { HookRecorder::Calls().push_back("Update"); }
};

// One rule for every lookup: from the destroy call on, nothing finds what is going.
TEST_F(EngineRulesTest, APendingDestroyIsGoneForEveryLookup) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "Destroy(object)" : "Destroy(component)");
        Engine engine;
        auto* parent = engine.CreateObject("parent");
        // Placed under a parent so that searches by path and through children are covered as well
        // as those by name, tag and type.
        auto* obj = engine.CreateObject("doomed", &parent->transform());
        obj->tag = "Doomed";
        auto* marker = obj->AddComponent<Marker>();
        if (wholeObject)
            engine.Destroy(obj);
        else
            engine.Destroy(marker);
        // No Step comes between the destroy and these lookups, so the component still exists in
        // memory and obj and marker may be used. Being pending is what hides it.
        EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
        EXPECT_TRUE(engine.FindObjectsOfType<Marker>().empty());
        EXPECT_EQ(obj->GetComponent<Marker>(), nullptr);
        EXPECT_TRUE(obj->GetComponents<Marker>().empty());
        EXPECT_EQ(parent->GetComponentInChildren<Marker>(), nullptr);
        EXPECT_TRUE(marker->isDestroyPending());
        EXPECT_FALSE(marker->isActiveAndEnabled());
        // The object itself is only gone when it is the one destroyed.
        EXPECT_EQ(engine.Find("doomed") == nullptr, wholeObject);
        EXPECT_EQ(engine.Find("parent/doomed") == nullptr, wholeObject);
        EXPECT_EQ(engine.FindWithTag("Doomed") == nullptr, wholeObject);
        EXPECT_EQ(engine.FindGameObjectsWithTag("Doomed").empty(), wholeObject);
    }
}

// Inherits the recorder's constructors, so it takes the same id and logs its hooks under it, and
// adds a routine that logs under that id too.
struct Busy : HookRecorder {
    using HookRecorder::HookRecorder;
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            HookRecorder::Calls().push_back(id + ".routine");
        }
    }
};

// One rule for both kinds of destroy: silent at once, goodbye at the end of the frame.
TEST_F(EngineRulesTest, ADestroyIsSilentAtOnceForObjectAndComponentAlike) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "Destroy(object)" : "Destroy(component)");
        HookRecorder::Calls().clear();
        Engine engine;
        // Shares its position with the doomed object. Both have spheres and this one has a body,
        // so a collider that stayed active could still send trigger calls after the destroy.
        auto* body = engine.CreateObject("body");
        body->AddComponent<Rigidbody>();
        body->AddComponent<SphereCollider>();
        auto* obj = engine.CreateObject("doomed");
        obj->AddComponent<SphereCollider>();
        auto* busy = obj->AddComponent<Busy>("d");
        // Gets Start and the first overlap over with, so that they cannot be mistaken for calls
        // made after the destroy.
        engine.Step(kFrame);
        busy->Invoke("Later", 0.5f, [] { HookRecorder::Calls().push_back("d.invoke"); });
        busy->StartCoroutine(busy->Loop());
        if (wholeObject)
            engine.Destroy(obj);
        else
            engine.Destroy(busy);
        // Drops what was logged up to the destroy. From here on the two goodbye calls are the
        // whole of what may be heard.
        HookRecorder::Calls().clear();
        engine.Step(0.6f);  // past the invoke's time, several physics steps, a routine resume
        EXPECT_EQ(HookRecorder::Take(), (Calls{"d.OnDisable", "d.OnDestroy"}));
        engine.Step(kFrame);
        EXPECT_TRUE(HookRecorder::Take().empty());
    }
}

TEST_F(EngineRulesTest, ADestroyInTheMiddleOfAFrameSilencesTheRestOfIt) {
    Engine engine;
    struct Killer : Component {
        // A reference that goes empty with its object, so the Update of a later frame does not
        // destroy it a second time or touch freed memory.
        Ref<SceneObject> victim;
        void Update() override {
            if (victim) engine().Destroy(victim.get());
        }
    };
    // Created before the victim, because updates follow the order in which components were added.
    // The destroy then lands before the victim's own Update in the same frame.
    auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
    auto* victim = engine.CreateObject("victim");
    victim->AddComponent<HookRecorder>("v");
    engine.Step(kFrame);
    HookRecorder::Calls().clear();
    killer->victim = victim;
    engine.Step(kFrame);
    // FixedUpdate is still heard because physics steps come before Update, and so before the
    // destroy.
    EXPECT_EQ(HookRecorder::Take(), (Calls{"v.FixedUpdate", "v.OnDisable", "v.OnDestroy"}))
        << "no Update or LateUpdate after the destroy in the same frame";
}

struct SceneLoads : EngineProcessTest {
    void SetUp() override {
        EngineProcessTest::SetUp();
        HookRecorder::Calls().clear();
        for (int i = 0; i < 3; ++i) {
            std::string name(1, static_cast<char>('A' + i));
            engine.RegisterScene(i, name, [name](Engine& e) {
                e.CreateObject(name)->AddComponent<HookRecorder>(name);
            });
        }
        engine.LoadSceneImmediately(0);
        engine.Step(kFrame);
        HookRecorder::Calls().clear();
    }
    size_t Built(const std::string& scene) {
        auto calls = HookRecorder::Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), scene + ".Awake"));
    }
    Engine engine;
};

TEST_F(SceneLoads, AnAsyncLoadAndALaterEndOfFrameLoadRunInTurnAndTheLastStays) {
    auto op = engine.LoadSceneAsync(1);  // between frames: it belongs to the next frame
    engine.Step(kFrame);
    EXPECT_FALSE(op->isDone);
    // The async load is still waiting at this point, so this request goes in behind it. Scene B is
    // built first and then replaced by C.
    engine.LoadScene(2);  // asked a frame later, between frames too
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name, "C");
    EXPECT_EQ(Built("B"), 1u);
    EXPECT_EQ(Built("C"), 1u);
    EXPECT_NE(engine.Find("C"), nullptr);
    EXPECT_EQ(engine.Find("B"), nullptr);
}

TEST_F(SceneLoads, TwoLoadsAskedInOneFrameBuildEachInTheOrderAsked) {
    engine.LoadScene(2);
    engine.LoadScene(1);
    engine.Step(kFrame);
    EXPECT_EQ(engine.activeScene().name, "B");
    EXPECT_EQ(Built("C"), 1u) << "the first destination is built too";
    EXPECT_EQ(Built("B"), 1u);
    // Each build adds one object, so a count of 1 shows that the first destination was unloaded
    // again before the second was built.
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(SceneLoads, AnImmediateLoadRunsAfterTheLoadsAskedBeforeIt) {
    auto op = engine.LoadSceneAsync(2);
    // Empties the queue before its own turn: the async load of C finishes inside this call, which
    // is why op is done without a Step.
    engine.LoadSceneImmediately(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name, "B");
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(engine.activeScene().name, "B") << "nothing older comes back over it";
}

// A scene that destroys some of its objects while it is built (old waypoints replaced by new
// ones), left before any frame by the next load: that load tears the objects down, and their
// pending destroy must not come back to them afterwards.
TEST_F(EngineRulesTest, ObjectsDestroyedWhileTheirSceneIsBuiltGoOnceWhenTheNextLoadFollows) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "two immediate loads" : "two loads asked in one frame");
        HookRecorder::Calls().clear();
        Engine engine;
        engine.RegisterScene(1, "Level", [](Engine& e) {
            auto* root = e.CreateObject("waypoints");
            for (int i = 0; i < 3; ++i)
                e.CreateObject("old" + std::to_string(i), &root->transform())
                    ->AddComponent<HookRecorder>("old" + std::to_string(i));
            for (Transform* old : root->transform().children()) e.Destroy(&old->gameObject());
            e.CreateObject("fresh", &root->transform());
        });
        engine.RegisterScene(2, "Next", [](Engine& e) { e.CreateObject("next"); });
        if (immediate) {
            engine.LoadSceneImmediately(1);
            engine.LoadSceneImmediately(2);
        } else {
            engine.LoadScene(1);
            engine.LoadScene(2);
            engine.Step(kFrame);
        }
        engine.Step(kFrame);
        const Calls calls = HookRecorder::Take();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                std::count(calls.begin(), calls.end(), "old" + std::to_string(i) + ".OnDestroy"),
                1);
        EXPECT_EQ(engine.activeScene().name, "Next");
        EXPECT_EQ(engine.objectCount(), 1u);
        EXPECT_NE(engine.Find("next"), nullptr);
    }
}

// Many siblings destroyed in one frame say goodbye in the order they were destroyed, each
// OnDisable before its own OnDestroy, subtrees included; the survivors keep their order, and a
// sibling destroyed from a goodbye goes in the same frame.
TEST_F(EngineRulesTest, SiblingsDestroyedTogetherGoInTheOrderAskedAndTheRestKeepTheirs) {
    struct TakesAnother : HookRecorder {
        using HookRecorder::HookRecorder;
        Ref<SceneObject> next;
        void OnDestroy() override {
            HookRecorder::OnDestroy();
            if (next) engine().Destroy(next.get());
        }
    };
    Engine engine;
    auto* parent = engine.CreateObject("parent");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 10; ++i) {
        auto* kid = engine.CreateObject("c" + std::to_string(i), &parent->transform());
        kid->AddComponent<TakesAnother>("c" + std::to_string(i));
        kids.push_back(kid);
    }
    engine.CreateObject("g", &kids[6]->transform())->AddComponent<HookRecorder>("g");
    auto* h = engine.CreateObject("h", &kids[8]->transform());
    h->AddComponent<HookRecorder>("h");
    kids[3]->GetComponent<TakesAnother>()->next = kids[9];
    engine.Step(kFrame);
    HookRecorder::Calls().clear();
    engine.Destroy(kids[6]);
    engine.Destroy(&kids[6]->transform().GetChild(0)->gameObject());  // already going with c6
    engine.Destroy(kids[1]);
    engine.Destroy(h);  // before its parent
    engine.Destroy(kids[3]);
    engine.Destroy(kids[8]);
    engine.Step(kFrame);
    Calls goodbyes;
    for (const std::string& call : HookRecorder::Take())
        if (call.ends_with(".OnDisable") || call.ends_with(".OnDestroy")) goodbyes.push_back(call);
    EXPECT_EQ(goodbyes,
              (Calls{"c6.OnDisable", "g.OnDisable", "c6.OnDestroy", "g.OnDestroy", "c1.OnDisable",
                     "c1.OnDestroy", "h.OnDisable", "h.OnDestroy", "c3.OnDisable", "c3.OnDestroy",
                     "c8.OnDisable", "c8.OnDestroy", "c9.OnDisable", "c9.OnDestroy"}));
    std::vector<std::string> left;
    for (Transform* t : parent->transform().children()) left.push_back(t->gameObject().name);
    EXPECT_EQ(left, (std::vector<std::string>{"c0", "c2", "c4", "c5", "c7"}));
    EXPECT_EQ(engine.objectCount(), 6u);
}

TEST_F(EngineRulesTest, ObjectsKeepTheirCreationOrder) {
    Engine engine;
    auto* first = engine.CreateObject("a");
    engine.CreateObject("twin");
    auto* older = engine.CreateObject("twin");
    (void)older;
    auto* newer = engine.CreateObject("twin");
    engine.Destroy(first);
    engine.Destroy(engine.Find("twin"));  // the oldest twin
    engine.Step(kFrame);
    EXPECT_EQ(engine.Find("twin"), older) << "the oldest namesake left, not the newest";
    auto roots = engine.RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], older);
    EXPECT_EQ(roots[1], newer);
    // Enough destroys to compact the list: the order holds through it.
    std::vector<SceneObject*> made;
    // Leaves 302 roots, the two twins and these 300. The loop below destroys the 150 with even
    // numbers.
    for (int i = 0; i < 300; ++i) made.push_back(engine.CreateObject("n" + std::to_string(i)));
    for (int i = 0; i < 300; i += 2) engine.Destroy(made[i]);
    engine.Step(kFrame);
    roots = engine.RootObjects();
    ASSERT_EQ(roots.size(), 152u);
    EXPECT_EQ(roots[0], older);
    // The twins hold places 0 and 1 and the odd numbers follow: place 2 is n1, place 3 is n3 and
    // place 151 is n299.
    for (size_t i = 2; i < roots.size(); ++i)
        EXPECT_EQ(roots[i]->name, "n" + std::to_string(2 * (i - 2) + 1));
}

TEST_F(EngineRulesTest, AnObjectMovedUnderAKeptRootIsKeptToo) {
    Engine engine;
    engine.RegisterScene(1, "Level", [](Engine& e) { e.CreateObject("scenery"); });
    engine.LoadSceneImmediately(1);
    auto* kept = engine.CreateObject("kept");
    engine.DontDestroyOnLoad(kept);
    auto* moved = engine.Find("scenery");
    auto* child = engine.CreateObject("leaf", &moved->transform());
    // A scene object's handle is the build index it was loaded under, here 1. An object kept
    // across loads has -1 instead.
    ASSERT_EQ(moved->sceneHandle(), 1);
    moved->transform().SetParent(&kept->transform());
    // Renamed so that after the reload a search for scenery finds the newly built object and not
    // this one.
    moved->name = "moved";
    EXPECT_EQ(moved->sceneHandle(), -1);
    // The leaf was not moved itself. It takes its scene from the root it now hangs under, through
    // its parent.
    EXPECT_EQ(child->sceneHandle(), -1);
    engine.LoadSceneImmediately(1);
    EXPECT_NE(engine.Find("kept/moved/leaf"), nullptr) << "it went along with the kept root";
    // And back out under a scene object: it belongs to that scene again.
    auto* fresh = engine.Find("scenery");
    ASSERT_NE(fresh, nullptr);
    moved->transform().SetParent(&fresh->transform());
    EXPECT_EQ(moved->sceneHandle(), 1);
    engine.LoadSceneImmediately(1);
    EXPECT_EQ(engine.Find("moved"), nullptr);
    // The moved object is older than the kept one, so if it had survived the load it would be the
    // first match for the default tag.
    EXPECT_EQ(engine.FindWithTag("Untagged")->name, "kept");
}

struct QuitListener : Component {
    // Has to be set before the engine quits or is torn down, since the hook writes through it
    // without a check. The counter belongs to the test and outlives the engine.
    int* heard = nullptr;
    void OnApplicationQuit() override { ++*heard; }
};
struct Manager : Singleton<Manager> {};

TEST_F(EngineRulesTest, QuittingIsHeardOnceByEveryComponentAndSingletonsShutDown) {
    int heard = 0;
    {
        Engine engine;
        engine.CreateObject("a")->AddComponent<QuitListener>()->heard = &heard;
        engine.CreateObject("b")->AddComponent<QuitListener>()->heard = &heard;
        // No Manager is created in this test, so asking for the instance is what makes it.
        ASSERT_NE(Manager::Instance(), nullptr);
        Application::Quit();
        // Checked with no Step in between: the quit call tells the components before it returns.
        EXPECT_EQ(heard, 2);
        EXPECT_EQ(Manager::Instance(), nullptr);
        EXPECT_TRUE(
            Log::Contains(LogLevel::Warning, "Manager' already destroyed. Returning null."));
    }
    EXPECT_EQ(heard, 2) << "the engine's teardown does not say it again";
    // Undoes the quitting state, without which the instance would stay null for the engine in the
    // next block.
    ProcessState::Reset();
    heard = 0;
    {
        Engine engine;
        engine.CreateObject("a")->AddComponent<QuitListener>()->heard = &heard;
        ASSERT_NE(Manager::Instance(), nullptr) << "a reset brings singletons back";
    }
    EXPECT_EQ(heard, 1) << "an engine going away is the game quitting";
    // That quit was the old engine's: the next one in the same process is a new game.
    Engine next;
    EXPECT_NE(Manager::Instance(), nullptr);
}

struct PauseListener : Component {
    std::vector<bool>* heard = nullptr;
    int updates = 0;
    void OnApplicationPause(bool paused) override { heard->push_back(paused); }
    void Update() override { ++updates; }
};

// The tab hidden and shown again: heard once per change by every live component (a repeat of
// the same state is not a change), and no frame runs between: no Update, no time for the game.
TEST_F(EngineRulesTest, ThePauseIsHeardOncePerChangeAndNoFrameRunsWhilePaused) {
    Engine engine;
    std::vector<bool> heard;
    auto* a = engine.CreateObject("a")->AddComponent<PauseListener>();
    a->heard = &heard;
    engine.CreateObject("b")->AddComponent<PauseListener>()->heard = &heard;
    auto* gone = engine.CreateObject("gone")->AddComponent<PauseListener>();
    gone->heard = &heard;
    engine.Step(kFrame);
    engine.Destroy(&gone->gameObject());
    engine.Step(kFrame);
    const int updates = a->updates;
    const float time = Time::time();
    const long frames = Time::frameCount();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(true);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true, true})) << "the two live ones, once";
    for (int i = 0; i < 5; ++i) engine.Step(0.5f);
    EXPECT_EQ(a->updates, updates);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::frameCount(), frames);
    engine.SendApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
    engine.Step(kFrame);
    EXPECT_EQ(a->updates, updates + 1) << "and it plays on";
    EXPECT_NEAR(Time::time(), time + kFrame, 1e-6);
}

}  // namespace

namespace {
struct Found : Component {};
struct SubFound : Found {};
}  // namespace

// Finds by type (the first and the list) keep their answers between changes; every change a
// find could see must reach them: a component added or destroyed, its object hidden or shown,
// moved under a hidden parent.
TEST_F(EngineRulesTest, AKeptFindByTypeSeesEveryChangeItCouldSee) {
    Engine engine;
    using Founds = std::vector<Found*>;
    auto all = [&] { return engine.FindObjectsOfType<Found>(); };
    EXPECT_EQ(engine.FindObjectOfType<Found>(), nullptr);
    EXPECT_EQ(all(), Founds{});
    auto* a = engine.CreateObject("a");
    auto* first = a->AddComponent<SubFound>();  // a Found too
    EXPECT_EQ(engine.FindObjectOfType<Found>(), first) << "added after a miss was kept";
    EXPECT_EQ(engine.FindObjectOfType<SubFound>(), first);
    auto* b = engine.CreateObject("b");
    auto* second = b->AddComponent<Found>();
    EXPECT_EQ(engine.FindObjectOfType<SubFound>(), first);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), first) << "creation order";
    EXPECT_EQ(all(), (Founds{first, second}));

    a->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), second) << "hidden";
    EXPECT_EQ(engine.FindObjectOfType<SubFound>(), nullptr);
    EXPECT_EQ(all(), Founds{second});
    a->SetActive(true);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), first) << "shown again";

    auto* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    a->transform().SetParent(&hidden->transform());
    EXPECT_EQ(engine.FindObjectOfType<Found>(), second) << "under a hidden parent";
    EXPECT_EQ(all(), Founds{second});
    a->transform().SetParent(nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), first);
    EXPECT_EQ(all(), (Founds{first, second}));

    engine.Destroy(first);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), second) << "a pending destroy";
    engine.Step(kFrame);
    EXPECT_EQ(engine.FindObjectOfType<SubFound>(), nullptr);
    engine.Destroy(b);
    EXPECT_EQ(engine.FindObjectOfType<Found>(), nullptr) << "its object's pending destroy";
    EXPECT_EQ(all(), Founds{});
    engine.Step(kFrame);
    auto* third = engine.CreateObject("c")->AddComponent<Found>();
    EXPECT_EQ(engine.FindObjectOfType<Found>(), third);
    EXPECT_EQ(all(), Founds{third});
}

// GetComponent answers "is it a T" from the class; asking by base and by derived classes in turn
// over the same components must keep each answer apart.
TEST_F(EngineRulesTest, GetComponentByBaseAndByDerivedClassesInTurn) {
    Engine engine;
    auto* o = engine.CreateObject("o");
    auto* sphere = o->AddComponent<SphereCollider>();
    auto* box = o->AddComponent<BoxCollider>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o->GetComponent<Collider>(), sphere);
        EXPECT_EQ(o->GetComponent<BoxCollider>(), box);
        EXPECT_EQ(o->GetComponent<CapsuleCollider>(), nullptr);
        EXPECT_EQ(o->GetComponent<SphereCollider>(), sphere);
        EXPECT_EQ(o->GetComponents<Collider>().size(), 2u);
        EXPECT_EQ(o->GetComponent<Rigidbody>(), nullptr);
    }
}
