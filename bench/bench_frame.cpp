// One frame of a busy scene: 2,000 shown components (half with per-frame updates) and 200
// trigger volumes around one moving physics body.
#include <benchmark/benchmark.h>

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {
struct Ticker : Component {
    float v = 0;
    void Update() override { v += 1; }
};
struct Idle : Component {};
struct Counter : Component {
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerExit(Collider&) override { --contacts; }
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
        t->transform().localPosition = {static_cast<float>(i % 3) - 1.f, 0, static_cast<float>(i)};
        t->AddComponent<BoxCollider>();
    }
    auto* body = engine.CreateObject("player");
    body->AddComponent<Rigidbody>();
    body->AddComponent<CapsuleCollider>();
    body->AddComponent<Counter>();
    engine.Step(1.f / 60);
    float z = 0;
    for (auto _ : state) {
        z += 0.1f;
        if (z > 200) z = 0;
        body->transform().localPosition = {0, 0, z};
        engine.Step(1.f / 60);
    }
    state.counters["physicsStepsPerFrame"] = 60.0 / 50.0;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// Reloading a level-sized scene: 5,000 objects under 50 roots, each with a component, all torn
// down and built again.
void BM_SceneReload(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.RegisterScene(0, "Big", [](Engine& e) {
        for (int r = 0; r < 50; ++r) {
            auto* root = e.CreateObject("part");
            for (int i = 0; i < 99; ++i) e.CreateObject("piece", &root->transform())->AddComponent<Ticker>();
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
