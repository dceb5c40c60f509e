// A frame of each special event as the game plays it: the real level scene walked to its event
// spot, then frames at 60 per second with the event running (the needle sweeping, the hardest
// song's fourteen notes scrolling, the photoshoot with a handle dragged, the twerk with the
// finger going up and down). Goal: a frame of an event at most 20 us, as a frame of the run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/GameScenes.h"
#include "game/boot/GameProcess.h"
#include "game/runway/LevelManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
constexpr float kFrame = 1.f / 60;
// Frames timed per run: fewer than any event lasts, so each timed frame has its event running.
constexpr int kFrames = 240;

struct EventCase {
    int level;  // the level index whose stage holds the event
    Ref<SceneObject> LevelManager::*panel;
};

bool PanelShown(const EventCase& c) {
    LevelManager* lm = LevelManager::Existing();
    SceneObject* panel = lm ? (lm->*c.panel).get() : nullptr;
    return panel && panel->activeInHierarchy();
}

// The level scene of that level, walked on until the event's panel is open.
std::unique_ptr<Engine> AtTheEvent(const EventCase& c) {
    GameProcess::Reset();
    Log::SetEcho(false);
    GameData::level = c.level;
    auto engine = std::make_unique<Engine>();
    GameScenes::Register(*engine);
    engine->LoadSceneImmediately(2);
    for (int i = 0; i < 60 * 40; ++i) {
        engine->Step(kFrame);
        if (PanelShown(c)) break;
    }
    return engine;
}

void RunEvent(benchmark::State& state, const EventCase& c, bool finger) {
    bool ranThrough = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = AtTheEvent(c);
        ranThrough = ranThrough && PanelShown(c);
        if (finger) Input::FeedPress({560, 1200});
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            // Up and down by 300 pixels about once a second, as a drag would.
            if (finger)
                Input::FeedPointer(
                    {true, {560, 1200 + 150 * std::sin(0.1f * static_cast<float>(f))}});
            engine->Step(kFrame);
        }
        state.PauseTiming();
        ranThrough = ranThrough && PanelShown(c);
        if (finger) Input::FeedRelease({560, 1200});
        engine.reset();
        state.ResumeTiming();
    }
    // 1 when the event was open from the first timed frame to the last in every run.
    state.counters["event_open"] = ranThrough ? 1 : 0;
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}

void BM_DanceMeterFrame(benchmark::State& s) {
    RunEvent(s, {2, &LevelManager::eventDance}, false);
}
void BM_SongFrameHardest(benchmark::State& s) {
    RunEvent(s, {11, &LevelManager::eventSing}, false);
}
void BM_PhotoshootFrameDragging(benchmark::State& s) {
    RunEvent(s, {5, &LevelManager::eventPose}, true);
}
void BM_TwerkFrameDragging(benchmark::State& s) {
    RunEvent(s, {7, &LevelManager::eventTwerk}, true);
}
BENCHMARK(BM_DanceMeterFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SongFrameHardest)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhotoshootFrameDragging)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TwerkFrameDragging)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
