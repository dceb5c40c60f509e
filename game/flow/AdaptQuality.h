#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/graphics/RenderPipeline.h"

// Watches the frame rate in windows of a few frames and sets the render scale of the 3D scene.
// The scale is held at full while the warm-up counter is above 0; the counter falls through slow
// windows, and from 0 down every window scales the resolution by the measured rate over 60,
// asking for no less than half. What is asked is the game's rule; what is drawn is the
// renderer's, which holds the scene to 0.6 of the screen at least (FrameRenderer::kLowestScale),
// so an ask of 0.5 to 0.6 is drawn at 0.6 and the page reports both.
class AdaptQuality : public Component {
  public:
    static constexpr float kSlowFps = 58;
    static constexpr float kTargetFps = 60;
    static constexpr int32_t kWarmupLimit = 5;

    float averageFPS = 0;
    int32_t qualityCheck = 0;
    int32_t maxQualityCheck = 5;
    int32_t warmup = 5;
    RenderPipeline* urp = nullptr;

    void Start() override;
    // Observe(1 / the real frame time).
    void Update() override;
    // One frame's rate into the current window; at the window's end the render scale moves.
    // A runner whose frames are stepped at a fixed time (a benchmark) feeds the rate the screen
    // really shows through this.
    void Observe(float fps);
};
