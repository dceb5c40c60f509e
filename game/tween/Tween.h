#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"

namespace Vantrel {

// A one-shot tween that is a component of its own: it lives on the object it is added to, so it
// goes on across a scene load when that object is kept, unlike the scene-bound EventTween.
// Set the members after adding it; it steps every frame and removes itself when done (the object
// stays). Destroying the object earlier ends it without onComplete.
class Tween : public Component {
  public:
    // Same numbers as ::Ease; 1 is the curve kind.
    enum class Ease : std::int32_t {
        None = 0,
        CustomCurve = 1,
        Linear = 2,
        InQuad = 3,
        OutQuad = 4,
        InOutQuad = 5,
        InCubic = 6,
        OutCubic = 7,
        InOutCubic = 8,
        Exponential = 9,
    };
    using updateAction = std::function<void(float v, float t)>;  // value, seconds since the delay
    using completeAction = std::function<void()>;

    updateAction onUpdate;
    completeAction onComplete;
    Ease ease = Ease::None;
    std::optional<AnimationCurve> customEaseCurve;
    bool ignoreTimeScale = false;
    float totalTime = 0;  // the clock, delay included
    float overTime = 0;   // length of the movement after the delay
    float delay = 0;
    float value = 0;
    float startValue = 0;
    float endValue = 1;

    void Update() override;
};

}  // namespace Vantrel
