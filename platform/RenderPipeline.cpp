/*
 * Provides the single pipeline object and its process-wide state, which a process reset returns to
 * defaults, and keeps the render scale within its limits.
 */
#include "platform/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "platform/ProcessState.h"

RenderPipeline::State RenderPipeline::s;

namespace {
const bool registered = ProcessState::Register("RenderPipeline", [] { RenderPipeline::s = RenderPipeline::State{}; });
}  // namespace

RenderPipeline& RenderPipeline::Active() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::SetRenderScale(float scale) {
    // NaN passes through clamp unchanged, so the old scale is kept instead.
    if (std::isnan(scale)) return;
    s.renderScale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}
