#pragma once

// The render pipeline's settings: the 3D scene is drawn at renderScale × the screen size and
// scaled up (the UI is always drawn at full size). Process-wide: a scale set in one scene stays
// in effect after scene changes until something sets another. Active() gives the settings as an
// object for code that keeps "the pipeline" in a field; its members are the same statics.
class RenderPipeline {
  public:
    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static constexpr float kMinRenderScale = 0.1f;
    static constexpr float kMaxRenderScale = 2.f;

    static RenderPipeline& Active();
    static float renderScale() { return s.renderScale; }
    // Clamped to [0.1, 2]; a NaN is ignored, as it would leave the scene target without a size.
    static void SetRenderScale(float scale);

    struct State {
        float renderScale = 1;
    };
    static State s;
};
