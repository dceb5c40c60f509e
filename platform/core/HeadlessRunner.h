#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

// Runs the game without a window: a fresh engine, registered scenes, frames of a chosen length
// and a scripted primary pointer. The same seed and frame times give the same run.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(std::uint32_t seed = 1, int screenWidth = 1125,
                            int screenHeight = 2436);
    ~HeadlessRunner();

    Engine& engine() { return *engine_; }

    void Step(float dt = 1.f / 60.f);
    // Whole frames at the given rate covering `seconds` (rounded to the nearest frame).
    void Run(float seconds, int fps = 60);
    // Steps until pred() holds or maxSeconds pass; true when pred() held.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds, int fps = 60);

    // Pointer script, in pixels (origin bottom-left). Each takes effect at the next frame.
    void PointerDown(Vector2 at);
    void PointerMove(Vector2 to);
    void PointerUp();
    // Press, one frame, release, one frame.
    void Tap(Vector2 at, float dt = 1.f / 60.f);
    // Press at `from`, move to `to` over `seconds` in frames, release.
    void Drag(Vector2 from, Vector2 to, float seconds, int fps = 60);

    long frames() const { return frames_; }

    // A fixed device clock moves on with each frame's time, as the real one would: scripted runs
    // then see cooldowns and timers run out, and still repeat exactly.
    void SetDeviceClockFollowsFrames(bool follow) { clockFollowsFrames_ = follow; }

  private:
    std::unique_ptr<Engine> engine_;
    Vector2 pointer_{};
    long frames_ = 0;
    bool clockFollowsFrames_ = false;
};
