// The tween manager under a busy user interface: 10,000 live tweens, each writing its value to a
// float every frame. Goals: one frame within 200 us, and no heap allocation in a tween's step
// (the allocs_per_frame counter must read 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "game/boot/GameProcess.h"
#include "game/tween/EventTween.h"
#include "game/tween/TweenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Every allocation in the process passes through here, so the measured frames can be checked.
namespace {
long g_allocations = 0;

void* Allocate(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kTweens = 10000;

// kinds = 1: every tween eases OutQuad, as most of the interface does; kinds = 8: the eight
// moving kinds interleaved, the worst case for the branch predictor.
struct Scene {
    Engine engine;
    std::vector<float> targets = std::vector<float>(kTweens);
    explicit Scene(int kinds) {
        for (int i = 0; i < kTweens; ++i) {
            float* target = &targets[static_cast<size_t>(i)];
            EventTween::Create()
                ->SetStart(0)
                .SetEnd(1)
                .SetTime(3600)  // an hour: stays live for the whole run
                .SetEase(kinds == 1 ? Ease::OutQuad : static_cast<Ease>(2 + i % kinds))
                .SetOnUpdate([target](float v, float) { *target = v; });
        }
        for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);  // manager started, first steps done
    }
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = static_cast<double>(TweenManager::instance->tweens.size());
}

// One whole engine frame of a scene whose only work is the tweens.
void BM_TweenFrame(benchmark::State& state) {
    Log::SetEcho(false);
    GameProcess::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    const long before = g_allocations;
    for (auto _ : state) {
        scene.engine.Step(1.f / 60);
        benchmark::DoNotOptimize(scene.targets.data());
    }
    Report(state, g_allocations - before);
}
BENCHMARK(BM_TweenFrame)->ArgName("kinds")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
