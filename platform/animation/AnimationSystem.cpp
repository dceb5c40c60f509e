#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <utility>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
// An engine's system is owned by the hook it registered; when that engine goes, the hook and the
// system go with it and the weak entry expires (a later engine at the same address registers anew).
std::vector<std::pair<Engine*, std::weak_ptr<AnimationSystem>>>& Systems() {
    static std::vector<std::pair<Engine*, std::weak_ptr<AnimationSystem>>> systems;
    return systems;
}
}  // namespace

AnimationSystem& AnimationSystem::For(Engine& engine) {
    auto& all = Systems();
    all.erase(std::remove_if(all.begin(), all.end(), [](auto& e) { return e.second.expired(); }),
              all.end());
    for (auto& [e, weak] : all)
        if (e == &engine)
            if (auto sys = weak.lock()) return *sys;
    auto sys = std::make_shared<AnimationSystem>();
    all.emplace_back(&engine, sys);
    engine.AddAnimationHook([sys](float dt) { sys->Step(dt); });
    return *sys;
}

void AnimationSystem::Add(Animator* animator) {
    for (auto& r : animators_)
        if (r == animator) return;
    animators_.emplace_back(animator);
}

void AnimationSystem::Step(float scaledDeltaTime) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
    // Animators spawned by an event join next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->StepAnimation(a->updateMode == AnimatorUpdateMode::UnscaledTime
                             ? Time::unscaledDeltaTime()
                             : scaledDeltaTime);
    }
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->ResetPassState();
        a->SampleMotion();
        if (a->ikPass && a->runtimeAnimatorController() && animators_[i]) a->RunIKPass();
    }
}
