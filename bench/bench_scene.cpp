// Building and tearing down level-sized scenes. A level is a few roots with many children: the
// runway's tiles, a row of pick-ups (a trigger each), the audience (each member a small tree),
// and props; about a quarter of all objects carry a trigger collider, and the player's body
// stands in a few pick-ups so contacts exist when the scene goes. Goal: build plus teardown
// within 1 us per object at every size, i.e. linear in the scene. Likewise for a crowd of
// siblings destroyed in one frame while their parent stays (a runway's spent tiles, say).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
struct Ticker : Component {
    float v = 0;
    void Update() override { v += 1; }
};
struct Idle : Component {};
struct Pickup : Component {
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++hits; }
};

void Place(SceneObject* o, float x, float y, float z) {
    o->transform().SetLocalPosition({x, y, z});
}

// About `objects` objects in all.
void BuildLevel(Engine& e, int objects) {
    const int quarter = objects / 4;
    auto* runway = e.CreateObject("Runway");
    for (int i = 0; i < quarter - 1; ++i) {
        auto* tile = e.CreateObject("tile", &runway->transform());
        Place(tile, 0, 0, static_cast<float>(i));
        tile->AddComponent<Idle>();
    }
    auto* pickups = e.CreateObject("Pickups");
    for (int i = 0; i < quarter - 1; ++i) {
        auto* p = e.CreateObject("gem", &pickups->transform());
        Place(p, static_cast<float>(i % 3) - 1.f, 0.5f, 1.5f * static_cast<float>(i / 3));
        p->AddComponent<SphereCollider>()->radius = 0.4f;
        p->AddComponent<Pickup>();
    }
    // Members of three objects: the member, its head and its sign.
    auto* audience = e.CreateObject("Audience");
    for (int i = 0; i < quarter / 3; ++i) {
        auto* m = e.CreateObject("member", &audience->transform());
        Place(m, i % 2 ? 6.f : -6.f, 0, static_cast<float>(i / 2));
        m->AddComponent<Ticker>();
        e.CreateObject("head", &m->transform())->AddComponent<Idle>();
        e.CreateObject("sign", &m->transform());
    }
    auto* props = e.CreateObject("Props");
    for (int i = 0; i < objects - 3 * quarter - 1; ++i) {
        auto* p = e.CreateObject("prop", &props->transform());
        Place(p, 4, 0, static_cast<float>(i));
        if (i % 2) p->AddComponent<Ticker>();
    }
    auto* player = e.CreateObject("Player");
    player->AddComponent<Rigidbody>();
    auto* reach = player->AddComponent<CapsuleCollider>();
    reach->radius = 1.2f;
    reach->height = 4;
    reach->direction = 2;
    player->AddComponent<Pickup>();
}

void RegisterLevels(Engine& engine, int objects) {
    engine.RegisterScene(0, "Empty", [](Engine&) {});
    engine.RegisterScene(1, "Level", [objects](Engine& e) { BuildLevel(e, objects); });
}

// Build, the first frame (starts and one physics step, so contacts are made), teardown.
void BM_SceneBuildTeardown(benchmark::State& state) {
    Log::SetEcho(false);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    RegisterLevels(engine, n);
    size_t built = 0;
    for (auto _ : state) {
        engine.LoadSceneImmediately(1);
        built = engine.objectCount();
        engine.Step(0.02f);
        engine.LoadSceneImmediately(0);
    }
    state.counters["objects"] = static_cast<double>(built);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(built),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneBuildTeardown)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The teardown alone, of a scene that has run a frame.
void BM_SceneTeardown(benchmark::State& state) {
    Log::SetEcho(false);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    RegisterLevels(engine, n);
    size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.LoadSceneImmediately(1);
        built = engine.objectCount();
        engine.Step(0.02f);
        state.ResumeTiming();
        engine.LoadSceneImmediately(0);
    }
    state.counters["objects"] = static_cast<double>(built);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(built),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
// Every child of one surviving parent destroyed in one frame, bar the first and the last: the
// destroy calls and the frame that says goodbye to them and frees them.
void BM_DestroySiblings(benchmark::State& state) {
    Log::SetEcho(false);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    auto* parent = engine.CreateObject("Runway");
    engine.CreateObject("first", &parent->transform());
    std::vector<SceneObject*> doomed;
    for (auto _ : state) {
        state.PauseTiming();
        doomed.clear();
        for (int i = 0; i < n; ++i) {
            auto* tile = engine.CreateObject("tile", &parent->transform());
            tile->AddComponent<Idle>();
            doomed.push_back(tile);
        }
        auto* last = engine.CreateObject("last", &parent->transform());
        engine.Step(0.02f);
        state.ResumeTiming();
        for (SceneObject* o : doomed) engine.Destroy(o);
        engine.Step(0.02f);
        state.PauseTiming();
        engine.Destroy(last);
        engine.Step(0.02f);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(n);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroySiblings)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
