/*
 * Drives the engine from code, one frame at a time: runs, taps and drags all come down to Step,
 * which advances the engine and counts the frame. The pointer calls only feed Input's pending
 * state, so a Step has to follow before the game can see them. pointer_ keeps the last position
 * fed, because a release is given none of its own.
 */
#include "platform/core/HeadlessRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"

HeadlessRunner::HeadlessRunner(std::uint32_t seed, int screenWidth, int screenHeight) {
    Screen::SetSize(screenWidth, screenHeight);
    // Seed and screen size are process-wide, so a second runner replaces them for the first too.
    Random::InitState(static_cast<int>(seed));
    engine_ = std::make_unique<Engine>();
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::Step(float dt) {
    engine_->Step(dt);
    ++frames_;
    if (clockFollowsFrames_ && DeviceClock::isFixed()) DeviceClock::Advance(dt);
}

namespace {
float FrameTime(int fps) {
    return 1.f / static_cast<float>(fps);
}
}  // namespace

// Each run clamps its frame rate to at least 1: below that, frames would be infinitely long.
void HeadlessRunner::Run(float seconds, int fps) {
    fps = std::max(1, fps);
    // 2.5 s at 30 fps is 75 steps; 0.01 s rounds 0.3 down to 0, so no frame runs.
    long n = std::lround(seconds * static_cast<float>(fps));
    for (long i = 0; i < n; ++i) Step(FrameTime(fps));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& pred, float maxSeconds, int fps) {
    fps = std::max(1, fps);
    long n = std::lround(maxSeconds * static_cast<float>(fps));
    for (long i = 0; i < n; ++i) {
        if (pred()) return true;
        Step(FrameTime(fps));
    }
    // The loop tests before each step, so what the last step changed is tested here.
    return pred();
}

void HeadlessRunner::PointerDown(Vector2 at) {
    pointer_ = at;
    Input::FeedPress(at);
}

void HeadlessRunner::PointerMove(Vector2 to) {
    pointer_ = to;
    Input::FeedPointer({Input::pendingPointer().held, to});
}

void HeadlessRunner::PointerUp() {
    Input::FeedRelease(pointer_);
}

void HeadlessRunner::Tap(Vector2 at, float dt) {
    PointerDown(at);
    Step(dt);
    PointerUp();
    Step(dt);
}

void HeadlessRunner::Drag(Vector2 from, Vector2 to, float seconds, int fps) {
    fps = std::max(1, fps);
    PointerDown(from);
    Step(FrameTime(fps));
    // At least one move, so a drag of zero seconds still reaches its end point before the release.
    long n = std::max(1L, std::lround(seconds * static_cast<float>(fps)));
    for (long i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        PointerMove(from + (to - from) * t);
        Step(FrameTime(fps));
    }
    PointerUp();
    Step(FrameTime(fps));
}
