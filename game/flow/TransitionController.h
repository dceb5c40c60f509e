#pragma once
#include <cstdint>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Drives an authored transition animation: picks one of its transitions and fires it in or out.
// The two choose operations are bound to controls in the scene data.
class TransitionController : public Component {
  public:
    Ref<Animator> animComp;
    bool initialized = false;
    int32_t numberOfTransitions = 0;
    int32_t transitionInHash = 0;
    int32_t transitionOutHash = 0;
    int32_t transitionHash = 0;

    void Start() override { InitTransitionControl(); }
    void OnDisable() override { CancelInvoke(); }

    void InitTransitionControl();
    void ChooseRandomTransitionIn();
    void ChooseRandomTransitionOut();
};
