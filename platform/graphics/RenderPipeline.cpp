/*
 * Holds the process-wide render settings in one static State, which a reset replaces whole with
 * its defaults.
 */
#include "platform/graphics/RenderPipeline.h"

#include <algorithm>
#include <cmath>

RenderPipeline::State RenderPipeline::s;

namespace {}  // namespace

RenderPipeline& RenderPipeline::Active() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::SetRenderScale(float scale) {
    // std::clamp would let a NaN through, as its comparisons with both limits are false.
    if (std::isnan(scale)) return;
    s.renderScale = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

void RenderPipeline::ResetProcessState() {
    RenderPipeline::s = RenderPipeline::State{};
}
