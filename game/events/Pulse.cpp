/*
 * Rescales an object around a rest scale taken at start. Update applies the offset from Amount
 * before it advances time, so the first frame shows the phase at time 0.
 */
#include "game/events/Pulse.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

void Pulse::Start() {
    trans2d = gameObject().GetComponent<RectTransform>();
    ResetScale();
}

void Pulse::ResetScale() {
    // A UI element's scale lives on its object's transform, so both kinds read the same place.
    scaleCache = transform().localScale();
}

float Pulse::Amount() const {
    // Only the fraction of time counts, so the curve repeats: time 2.25 samples it at 0.25.
    if (useCurve) return customCurve.Evaluate(time - std::floor(time)) * pulseStrength;
    const float c = std::cos(time * pulseModifier);
    switch (type) {
        case PulseType::In:
            // With strength 0.2 this runs from -0.2 at time 0 up to 0.
            return -(pulseStrength * 0.5f + c * pulseStrength * 0.5f);
        case PulseType::Out:
            return pulseStrength * 0.5f - c * pulseStrength * 0.5f;
        case PulseType::Center:
            return std::sin(time * pulseModifier) * pulseStrength * 0.5f;
    }
    return 0;
}

void Pulse::Update() {
    transform().SetLocalScale(scaleCache + pulseDirection * Amount());
    time += Time::deltaTime() * pulseSpeed;
}
