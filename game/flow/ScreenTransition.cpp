#include "game/flow/ScreenTransition.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

using Vantrel::Tween;

// Kept from the moment it is made: a change asked for in the frame another wipe's scene loads
// would otherwise go with the old scene before its first frame, and that change would be lost.
void ScreenTransition::Awake() {
    engine().DontDestroyOnLoad(&gameObject());
}

void ScreenTransition::Start() {
    Tween* closing = AddHalf(Tween::Ease::OutQuad, kCloseDelay, kCoveredSize, 0);
    closing->onComplete = [this] { Covered(); };
}

void ScreenTransition::Covered() {
    SetSize(0);
    engine().LoadScene(destination);
    Tween* opening = AddHalf(Tween::Ease::InQuad, kOpenDelay, 0, kCoveredSize);
    opening->onComplete = [this] { engine().Destroy(&gameObject()); };
}

Tween* ScreenTransition::AddHalf(Tween::Ease ease, float delay, float from, float to) {
    Tween* t = gameObject().AddComponent<Tween>();
    t->ease = ease;
    t->overTime = overTime;
    t->delay = delay;
    t->ignoreTimeScale = true;
    t->startValue = from;
    t->endValue = to;
    t->onUpdate = [this](float v, float) { SetSize(v); };
    transitionTween = t;
    return t;
}

void ScreenTransition::SetSize(float v) {
    if (!mainImage) return;
    if (auto* rect = mainImage->gameObject().GetComponent<RectTransform>())
        rect->SetSizeDelta({v, v});
}
