// A whole level scene as the game builds it: the real content (managers, HUD, player with his
// outfits, the runway with its pick-ups, hazards and event rival), built and its first frame
// run, which is when the generator spawns everything; then frames of the run at 60 per second,
// the player walking and steering. Goals: build and first frame at most 1 ms, a frame of play
// at most 20 us. The screens read from scene files are parsed once per process and instanced
// per load: the lose screen's and the win screen's instances, and the lose screen's parse (the
// once-only cost), are measured alone too; the whole build must cost no more than when the
// screens were built by code.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/GameScenes.h"
#include "content/SceneFiles.h"
#include "content/UiKit.h"
#include "content/events/EventPanels.h"
#include "game/boot/GameProcess.h"
#include "game/events/EventSing.h"
#include "game/flow/GameManager.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneFile.h"

namespace {
constexpr float kFrame = 1.f / 60;

std::unique_ptr<Engine> LevelEngine(int level) {
    GameProcess::Reset();
    Log::SetEcho(false);
    GameData::level = level;
    auto engine = std::make_unique<Engine>();
    GameScenes::Register(*engine);
    return engine;
}

void BM_LevelSceneBuildAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = LevelEngine(7);
        state.ResumeTiming();
        engine->LoadSceneImmediately(2);
        engine->Step(kFrame);
        benchmark::DoNotOptimize(engine->objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(engine->objectCount());
        engine.reset();
        state.ResumeTiming();
    }
}

// The home scene: its screen, shop bar and dressing room are files, its entries instanced from a
// template per catalogue piece; must cost no more than when code built them.
void BM_HomeSceneBuildAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = LevelEngine(7);
        state.ResumeTiming();
        engine->LoadSceneImmediately(1);
        engine->Step(kFrame);
        benchmark::DoNotOptimize(engine->objectCount());
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(engine->objectCount());
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_LevelSceneFrameOfPlay(benchmark::State& state) {
    auto engine = LevelEngine(7);
    engine->LoadSceneImmediately(2);
    // Past the settling and the intro, with a finger on the screen swaying the player.
    for (int i = 0; i < 120; ++i) engine->Step(kFrame);
    Input::FeedPress({562, 1218});
    long frame = 0;
    for (auto _ : state) {
        Input::FeedPointer({true, {562.f + 200.f * static_cast<float>((frame / 30) % 2), 1218}});
        engine->Step(kFrame);
        if (++frame % 600 == 0) {
            // Ten seconds reach the event spot, where the run stands still: start it again.
            state.PauseTiming();
            engine = LevelEngine(7);
            engine->LoadSceneImmediately(2);
            for (int i = 0; i < 120; ++i) engine->Step(kFrame);
            Input::FeedPress({562, 1218});
            state.ResumeTiming();
        }
    }
    GameManager* game = GameManager::Existing();
    state.counters["playing"] = game && game->playing ? 1 : 0;
}
}  // namespace

// One lose screen built from its parsed file under a canvas, every field and reference set.
void BM_LoseScreenFromFile(benchmark::State& state) {
    auto engine = LevelEngine(7);
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneFiles::Library().Load("ui/LoseScreen.json");
    for (auto _ : state) {
        SceneObject* screen = SceneFiles::Instance("ui/LoseScreen.json", &canvas->transform());
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        engine->Destroy(screen);
        engine->Step(kFrame);
        state.ResumeTiming();
    }
}

// Reading the lose screen's file and its template, as the first load of a process does.
void BM_LoseScreenParse(benchmark::State& state) {
    std::string text;
    SceneFiles::Library().ReadText("ui/LoseScreen.json", text);
    for (auto _ : state) {
        SceneFiles::Library().Forget();
        std::vector<SceneProblem> problems;
        benchmark::DoNotOptimize(SceneFiles::Library().Parse("ui/LoseScreen.json", text, problems));
    }
}

// The four events' panels built under a canvas, as each level scene builds them (their files
// parsed before).
void BM_EventPanels(benchmark::State& state) {
    auto engine = LevelEngine(7);
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    for (auto _ : state) {
        SceneObject* panels[] = {EventPanels::Dance(*canvas), EventPanels::Sing(*canvas),
                                 EventPanels::Pose(*canvas), EventPanels::Twerk(*canvas)};
        benchmark::DoNotOptimize(panels);
        state.PauseTiming();
        for (Transform* child : canvas->transform().children())
            engine->Destroy(&child->gameObject());
        if (SceneObject* shot = engine->Find("photoShot")) engine->Destroy(shot);
        engine->Step(kFrame);
        state.ResumeTiming();
    }
}

// The win screen built from its parsed file under a canvas, the HUD's level dots beside it.
void BM_WinScreenFromFile(benchmark::State& state) {
    auto engine = LevelEngine(7);
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    SceneFiles::Instance("ui/Hud.json", &canvas->transform());
    SceneFiles::Library().Load("ui/WinScreen.json");
    for (auto _ : state) {
        SceneObject* screen = SceneFiles::Instance("ui/WinScreen.json", &canvas->transform());
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        engine->Destroy(screen);
        engine->Step(kFrame);
        state.ResumeTiming();
    }
}

// One of the song's notes spawned from its template, as the song spawns its row.
void BM_SingNoteSpawn(benchmark::State& state) {
    auto engine = LevelEngine(7);
    SceneObject* canvas = UiKit::ScreenCanvas("Canvas");
    auto* song = EventPanels::Sing(*canvas)->GetComponent<EventSing>();
    Transform* row = &song->noteParent->transform();
    for (auto _ : state) {
        SceneObject* note = engine->Instantiate(song->noteObjectTemplate, row);
        benchmark::DoNotOptimize(note);
        state.PauseTiming();
        engine->Destroy(note);
        engine->Step(kFrame);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EventPanels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingNoteSpawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WinScreenFromFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoseScreenFromFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoseScreenParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelSceneBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeSceneBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelSceneFrameOfPlay)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
