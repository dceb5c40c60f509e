// The UI renderer on the real level scene's canvases (HUD, start menu, banner) at 720 x 1280 on
// the offscreen context (Mesa's software renderer): set-up (shaders, fonts, the atlas) with the
// first frame, and a frame of the UI over a cleared screen, GPU work included. Goals: set-up and
// first frame at most 50 ms, a frame at most 1 ms, so the UI leaves the 3D scene most of a
// 60-per-second frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "content/GameScenes.h"
#include "game/boot/GameProcess.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/UiRenderer.h"
#include "render/gl/EglContext.h"

namespace {
constexpr int kWidth = 720, kHeight = 1280;

std::unique_ptr<Engine> LevelEngine() {
    GameProcess::Reset();
    Log::SetEcho(false);
    Screen::SetSize(kWidth, kHeight);
    GameData::level = 3;
    auto engine = std::make_unique<Engine>();
    GameScenes::Register(*engine);
    engine->LoadSceneImmediately(2);
    for (int i = 0; i < 60; ++i) engine->Step(1.f / 60);
    return engine;
}

void Frame(UiRenderer& ui, Engine& engine) {
    glClearColor(0.98f, 0.75f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Draw(engine, kWidth, kHeight);
    glFinish();
}

void BM_UiSetUpAndFirstFrame(benchmark::State& state) {
    EglContext context;
    if (!context.Create(kWidth, kHeight)) return state.SkipWithError(context.error().c_str());
    auto engine = LevelEngine();
    for (auto _ : state) {
        UiRenderer ui;
        ui.Init(STRUT_FONT_DIR);
        Frame(ui, *engine);
    }
}

void BM_UiFrame(benchmark::State& state) {
    EglContext context;
    if (!context.Create(kWidth, kHeight)) return state.SkipWithError(context.error().c_str());
    auto engine = LevelEngine();
    UiRenderer ui;
    ui.Init(STRUT_FONT_DIR);
    Frame(ui, *engine);
    for (auto _ : state) Frame(ui, *engine);
}

BENCHMARK(BM_UiSetUpAndFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
