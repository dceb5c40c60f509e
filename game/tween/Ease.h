#pragma once
#include <cstdint>

class AnimationCurve;

// Easing kinds of EventTween. The numbers are stored in authored data; keep them.
enum class Ease : std::int32_t {
    None = 0,
    Custom = 1,
    Linear = 2,
    InQuad = 3,
    OutQuad = 4,
    InOutQuad = 5,
    InCubic = 6,
    OutCubic = 7,
    InOutCubic = 8,
    Exponential = 9,
};

// The eased value for kind, from start with change c at normalised time t; the in-out kinds read
// u (twice t, computed by the caller so each tween keeps its own rounding). None, an unknown kind
// and Custom without a curve give 0. Single precision throughout: the authored animations were
// tuned against these exact numbers, including the game's own OutQuad and OutCubic shapes.
float EaseFormula(Ease kind, float start, float c, float t, float u, const AnimationCurve* curve);
