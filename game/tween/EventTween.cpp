#include "game/tween/EventTween.h"

#include <algorithm>
#include <limits>

#include "game/tween/TweenManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

std::shared_ptr<EventTween> EventTween::Create() {
    auto tween = std::make_shared<EventTween>(Key{});
    if (TweenManager* m = TweenManager::Obtain()) {
        m->Add(tween);
    }
    return tween;
}

float EventTween::GetValue(float nTime) const {
    return EaseFormula(ease, start, end - start, nTime, 2 * nTime,
                       customEase ? &*customEase : nullptr);
}

void EventTween::Stop() {
    // Removing may release the last owner of this tween: nothing may touch it afterwards.
    if (TweenManager* m = manager_.get()) m->Remove(this);
}

void EventTween::Update() {
    try {
        Step();
    } catch (...) {
        TweenManager* m = manager_.get();
        if (m && m->debug) Log::Info("Caught An Exception in a tween, so it's being stopped.");
        Stop();
    }
}

void EventTween::Step() {
    // A callback may stop this tween; a stopped tween calls nothing more, even within this step.
    if (currentTime == 0 && OnStart) {
        OnStart();
        if (!listed_) return;
    }
    currentTime += ignoreGameSpeed ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float elapsed = currentTime - delay;
    if (elapsed > 0 && OnUpdate) {
        OnUpdate(GetValue(std::clamp(elapsed / maxTime, 0.f, 1.f)), elapsed);
        if (!listed_) return;
    }
    // Less the smallest positive float: a zero-length tween finishes in its first step even when
    // no time passes.
    if (currentTime >= maxTime + delay - std::numeric_limits<float>::denorm_min()) {
        if (OnComplete) OnComplete();
        Stop();
    }
}
