#include "game/tween/Tween.h"

#include "game/tween/Ease.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vantrel {

void Tween::Update() {
    totalTime += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float elapsed = totalTime - delay;
    if (elapsed < 0) return;
    const auto kind = static_cast<::Ease>(ease);
    const bool moves = ease >= Ease::CustomCurve && ease <= Ease::Exponential &&
                       (ease != Ease::CustomCurve || customEaseCurve.has_value());
    if (moves) {
        // Not clamped: the last step may carry value past endValue. A zero-length movement is
        // simply over, so it lands on endValue instead of dividing by zero.
        float t = 1, u = 2;
        if (overTime > 0) {
            t = elapsed / overTime;
            u = elapsed / (overTime * 0.5f);
        }
        value = EaseFormula(kind, startValue, endValue - startValue, t, u,
                            customEaseCurve ? &*customEaseCurve : nullptr);
    }
    if (onUpdate) onUpdate(value, elapsed);
    if (elapsed >= overTime) {
        // Removal is deferred to the end of the frame, so asking for it first changes nothing the
        // callback can see, and a failing callback cannot make the tween complete again every
        // frame.
        engine().Destroy(this);
        if (onComplete) onComplete();
    }
}

}  // namespace Vantrel
