#include "game/tween/Ease.h"

#include <cmath>

#include "platform/animation/AnimationCurve.h"

namespace {
// 1 - e^-4 rounded to float, so Exponential lands on its end value at t = 1.
constexpr float kExponentialSpan = 0.9816844f;
}  // namespace

float EaseFormula(Ease kind, float start, float c, float t, float u, const AnimationCurve* curve) {
    // The polynomial kinds are all computed and one is picked: a frame mixes kinds freely, and
    // picking by table costs less than a mispredicted jump per tween.
    const unsigned k = static_cast<unsigned>(kind);
    if (k == static_cast<unsigned>(Ease::Exponential))
        return start + c * (1 - std::exp(-4 * t)) / kExponentialSpan;
    if (k == static_cast<unsigned>(Ease::Custom))
        return curve ? start + c * curve->Evaluate(t) : 0.f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float w = u - 2;
    const bool firstHalf = u < 1;
    const float v[9] = {
        0,  // None
        0,  // Custom, above
        start + c * t,
        start + c * t2,
        start + c * t2 * (2 - t),
        firstHalf ? start + c / 2 * u * u : start - c / 2 * ((u - 1) * (u - 3) - 1),
        start + c * t3,
        start + c * t3 * (2 - t),
        firstHalf ? start + c / 2 * u * u * u : start + c / 2 * (w * w * w + 2),
    };
    return k < 9 ? v[k] : 0.f;
}
