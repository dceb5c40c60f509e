// Building one level's runway: the level generator's first frame (parts, item groups, gem
// groups, finish) on the real runway templates, with stand-in pick-ups and hazards. The scene
// is made and torn down outside the timing. Goal: at most 1 ms for a normal level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/runway/Runway.h"
#include "game/boot/GameProcess.h"
#include "game/runway/LevelManager.h"
#include "game/state/ABTestManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace {
// The lambda copies the tag, because the template keeps it and may run it long after this call's
// arguments are gone.
Template StandIn(const std::string& name, const std::string& tag) {
    return {name, [tag](SceneObject& root) {
                root.transform().SetLocalPosition({0, 0.5f, 0});
                root.tag = tag;
                root.AddComponent<BoxCollider>()->size = {1, 1.2f, 1};
            }};
}

RunwayInputs Inputs() {
    RunwayInputs in;
    // Gives Wearable0 to Wearable4, five names that share one tag.
    for (int i = 0; i < 5; ++i)
        in.wearableTemplates.push_back(StandIn("Wearable" + std::to_string(i), "Wearable"));
    // The rival has a tag of its own, while the other three differ only by name.
    in.hazardTemplates = {StandIn("RivalHazard", "RivalHazard"), StandIn("HazardCake", "Hazard"),
                          StandIn("HazardPuddle", "Hazard"), StandIn("HazardBanana", "Hazard")};
    return in;
}

void LevelFirstFrame(benchmark::State& state, int level, bool hard) {
    Log::SetEcho(false);
    const RunwayInputs inputs = Inputs();
    for (auto _ : state) {
        state.PauseTiming();
        // Level and hard flag are static state that outlives an engine, so each iteration sets
        // them again after the reset and before the new engine exists.
        GameProcess::Reset();
        GameData::level = level;
        ABTestManager::hardLevel = hard;
        auto engine = std::make_unique<Engine>();
        engine->BeginConstruction();
        engine->CreateObject("LevelManager")->AddComponent<LevelManager>();
        BuildRunway(*engine, inputs);
        engine->EndConstruction();
        state.ResumeTiming();

        // The only timed work: a single 1/60 s step on a freshly built scene.
        engine->Step(1.f / 60);
        benchmark::DoNotOptimize(engine->objectCount());

        state.PauseTiming();
        // Destroyed by hand while the clock is paused; left to the end of the scope, the teardown
        // would run after ResumeTiming and be counted.
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_NormalLevel(benchmark::State& state) {
    LevelFirstFrame(state, 7, false);
}
// Same level as the normal case, so the two results differ by the flag alone.
void BM_HardLevel(benchmark::State& state) {
    LevelFirstFrame(state, 7, true);
}
void BM_BonusLevel(benchmark::State& state) {
    LevelFirstFrame(state, 9, false);
}
}  // namespace

// In this unit the 1 ms goal reads as 1000.
BENCHMARK(BM_NormalLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonusLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
