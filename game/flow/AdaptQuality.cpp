/*
 * Averages frame rates over short windows and moves the warm-up counter and render scale only when
 * a window closes.
 */
#include "game/flow/AdaptQuality.h"

#include <algorithm>

#include "platform/core/Time.h"

void AdaptQuality::Start() {
    urp = &RenderPipeline::Active();
}

void AdaptQuality::Update() {
    Observe(1.f / Time::unscaledDeltaTime());
}

void AdaptQuality::Observe(float fps) {
    if (!urp) urp = &RenderPipeline::Active();  // fed before its first frame
    // Running mean: 50 after one frame, then a frame at 60, gives 55.
    averageFPS = (averageFPS * static_cast<float>(qualityCheck) + fps) /
                 static_cast<float>(qualityCheck + 1);
    ++qualityCheck;
    if (qualityCheck < maxQualityCheck) return;

    const int32_t w = warmup;
    const float s = urp->renderScale();
    if (w > 0) {
        warmup = averageFPS <= kSlowFps ? w - 1 : std::min(w + 1, kWarmupLimit);
        urp->SetRenderScale(1);
    } else {
        warmup = (averageFPS >= kSlowFps && s > 0.95f) ? w + 1 : std::max(w - 1, -kWarmupLimit);
        // Multiplies the present scale, so slow windows compound: 48 fps takes 1 to 0.8, then
        // 0.64.
        urp->SetRenderScale(std::clamp(s * averageFPS / kTargetFps, 0.5f, 1.f));
    }
    averageFPS = 0;
    qualityCheck = 0;
}
