// One frame of a busy scene: 2,000 shown components (half with per-frame updates) and 200
// trigger volumes around one moving physics body. And the runner's frame: the player's body
// running down a runway of N pick-ups (goals: at most 5 us at 30, at most 40 us at 3,000).
#include <benchmark/benchmark.h>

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
struct Counter : Component {
    int contacts = 0;
    long steps = 0;  // physics steps seen, for the steps-per-frame figure
    void FixedUpdate() override { ++steps; }
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { --contacts; }
};
struct Pickup : Component {
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++hits; }
};

void BM_Frame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < 2000; ++i) {
        auto* o = engine.CreateObject(std::string("c").append(std::to_string(i)));
        if (i % 2)
            o->AddComponent<Ticker>();
        else
            o->AddComponent<Idle>();
    }
    for (int i = 0; i < 200; ++i) {
        auto* t = engine.CreateObject(std::string("trigger").append(std::to_string(i)));
        t->transform().SetLocalPosition(
            {static_cast<float>(i % 3) - 1.f, 0, static_cast<float>(i)});
        t->AddComponent<BoxCollider>();
    }
    auto* body = engine.CreateObject("player");
    body->AddComponent<Rigidbody>();
    body->AddComponent<CapsuleCollider>();
    auto* counter = body->AddComponent<Counter>();
    engine.Step(1.f / 60);
    const long stepsBefore = counter->steps;
    float z = 0;
    for (auto _ : state) {
        z += 0.1f;
        if (z > 200) z = 0;
        body->transform().SetLocalPosition({0, 0, z});
        engine.Step(1.f / 60);
    }
    state.counters["physicsStepsPerFrame"] = benchmark::Counter(
        static_cast<double>(counter->steps - stepsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The runner: N pick-ups in three lanes under one root, 1.5 m apart along the runway, and the
// player (a kinematic body with a capsule, the model a child of it) running at 10 m/s and
// steering across the lanes, at 60 frames a second. Each pick-up is a sphere trigger with a
// component that hears the contact; the player wraps round to the start at the runway's end.
void BM_RunnerFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    auto* pickups = engine.CreateObject("Pickups");
    for (int i = 0; i < n; ++i) {
        auto* p = engine.CreateObject("gem", &pickups->transform());
        p->transform().SetLocalPosition(
            {static_cast<float>(i % 3) - 1.f, 0.5f, 1.5f * static_cast<float>(i / 3)});
        p->AddComponent<SphereCollider>()->radius = 0.4f;
        p->AddComponent<Pickup>();
    }
    const float length = 1.5f * static_cast<float>((n + 2) / 3);
    auto* player = engine.CreateObject("Player");
    auto* body = player->AddComponent<Rigidbody>();
    player->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    auto* counter = player->AddComponent<Counter>();
    engine.CreateObject("model", &player->transform())->AddComponent<Idle>();
    engine.Step(1.f / 60);
    const long stepsBefore = counter->steps;
    float z = 0;
    long frame = 0;
    for (auto _ : state) {
        z += 10.f / 60;
        if (z > length) z = 0;
        const float x = static_cast<float>((++frame / 40) % 3) - 1.f;
        body->MovePosition({x, 0, z});
        engine.Step(1.f / 60);
    }
    state.counters["pickups"] = n;
    state.counters["physicsStepsPerFrame"] = benchmark::Counter(
        static_cast<double>(counter->steps - stepsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunnerFrame)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Reloading a level-sized scene: 5,000 objects under 50 roots, each with a component, all torn
// down and built again.
void BM_SceneReload(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.RegisterScene(0, "Big", [](Engine& e) {
        for (int r = 0; r < 50; ++r) {
            auto* root = e.CreateObject("part");
            for (int i = 0; i < 99; ++i)
                e.CreateObject("piece", &root->transform())->AddComponent<Ticker>();
        }
    });
    engine.LoadSceneImmediately(0);
    for (auto _ : state) {
        engine.LoadScene(0);
        engine.Step(1.f / 60);
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
