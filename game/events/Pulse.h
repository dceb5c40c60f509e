#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class RectTransform;

// A breathing scale: the object grows (Out), shrinks (In) or both (Center) around its rest scale,
// or follows a custom curve.
class Pulse : public Component {
  public:
    enum class PulseType { In = 0, Center = 1, Out = 2 };

    PulseType type = PulseType::Out;
    float pulseStrength = 0.2f;
    float pulseSpeed = 0.2f;
    float pulseModifier = 6.2831855f;
    Vector3 pulseDirection{1, 1, 1};
    AnimationCurve customCurve;
    bool useCurve = false;
    // The rest scale the pulse breathes around.
    Vector3 scaleCache{};
    float time = 0;
    Ref<RectTransform> trans2d;

    void Start() override;
    void Update() override;
    // Takes the current local scale as the rest scale.
    void ResetScale();

    // How far the scale is off its rest at the current time, per unit of pulseDirection.
    float Amount() const;
};
