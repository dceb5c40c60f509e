#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

class Animator;
class Engine;

// The animation phase of one engine: hooked into the engine's frame on first use, it steps every
// shown, enabled animator (state machine and events), then gives each its fresh body pose, its
// clips and its IK pass. It lives as long as its engine's hook list.
class AnimationSystem {
  public:
    static AnimationSystem& For(Engine& engine);

    void Add(Animator* animator);
    void Step(float scaledDeltaTime);
    size_t animatorCount() const { return animators_.size(); }

  private:
    std::vector<Ref<Animator>> animators_;
};
