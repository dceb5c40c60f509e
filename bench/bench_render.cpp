// One frame of the real level scene as the player sees it, drawn offscreen at 720x1280 by the
// frame renderer (scene into its target at the render scale, scaled up, the UI on top), with
// the scene renderer's draw calls and objects drawn as counters. Goal: at least 60 frames per
// second with Mesa's software renderer on 2 cores (taskset -c 0,1), so a frame well under 16 ms.
//
// `bench_render --png FILE [--seconds S]` instead writes the frame after S seconds of play (2 by
// default) as a PNG, to look at the runway's art without a window.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content/GameScenes.h"
#include "game/boot/GameProcess.h"
#include "game/state/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/FrameRenderer.h"
#include "render/gl/EglContext.h"

namespace {
constexpr int kWidth = 720, kHeight = 1280;
constexpr float kFrame = 1.f / 60;

struct Level {
    EglContext context;
    std::unique_ptr<Engine> engine;
    FrameRenderer frame;

    bool Open(float seconds, int level) {
        if (!context.Create(kWidth, kHeight)) {
            std::fprintf(stderr, "bench_render: %s\n", context.error().c_str());
            return false;
        }
        GameProcess::Reset();
        Log::SetEcho(false);
        GameData::level = level;
        Screen::SetSize(kWidth, kHeight);
        engine = std::make_unique<Engine>();
        GameScenes::Register(*engine);
        engine->LoadSceneImmediately(2);
        frame.Init("");
        // At least the first frame: the generator lays out the runway in it.
        const int frames = std::max(1, static_cast<int>(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            // A finger on the screen from the second second on, swaying the model.
            if (i == 60) Input::FeedPress({kWidth / 2.f, kHeight / 2.f});
            if (i > 60)
                Input::FeedPointer(
                    {true,
                     {kWidth / 2.f + 120.f * static_cast<float>((i / 40) % 2), kHeight / 2.f}});
            engine->Step(kFrame);
        }
        return true;
    }
};

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    if (!level.Open(2, 7)) {
        state.SkipWithError("no offscreen context");
        return;
    }
    for (auto _ : state) {
        level.frame.Draw(*level.engine, kWidth, kHeight);
        glFinish();
    }
    state.counters["drawCalls"] = level.frame.sceneDrawCalls();
}

int WritePng(const char* path, float seconds, int levelNumber) {
    const auto start = std::chrono::steady_clock::now();
    Level level;
    if (!level.Open(seconds, levelNumber)) return 1;
    level.frame.Draw(*level.engine, kWidth, kHeight);
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path, kWidth, kHeight, 4, pixels.data(), kWidth * 4)) {
        std::fprintf(stderr, "bench_render: cannot write %s\n", path);
        return 1;
    }
    // With --seconds 0 the time is the start-up's: context, shaders, meshes, the scene's build
    // and its first frame drawn.
    std::printf("%s: %d draw calls, %.1f ms from start to the frame drawn\n", path,
                level.frame.sceneDrawCalls(), ms);
    return 0;
}
}  // namespace

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* png = nullptr;
    float seconds = 2;
    int levelNumber = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0) png = argv[i + 1];
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtof(argv[i + 1], nullptr);
        if (std::strcmp(argv[i], "--level") == 0) levelNumber = std::atoi(argv[i + 1]);
    }
    if (png) return WritePng(png, seconds, levelNumber);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
