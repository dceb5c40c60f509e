/*
 * Sends an animator an integer choice followed by an in or out trigger. Both operations set
 * themselves up on first use, so they work even when called before Start.
 */
#include "game/flow/TransitionController.h"

#include "platform/core/Random.h"

void TransitionController::InitTransitionControl() {
    if (initialized) return;
    initialized = true;
    numberOfTransitions = 1;
    transitionInHash = Animator::StringToHash("TransitionIn");
    transitionOutHash = Animator::StringToHash("TransitionOut");
    transitionHash = Animator::StringToHash("Transition");
}

void TransitionController::ChooseRandomTransitionIn() {
    InitTransitionControl();
    const int choice = Random::Range(0, numberOfTransitions);
    if (!animComp) return;
    animComp->SetInteger(transitionHash, choice);
    animComp->SetTrigger(transitionInHash);
}

// With one transition, r is 0, the second range is empty and choice is 0. Both draws happen even
// without an animator.
void TransitionController::ChooseRandomTransitionOut() {
    InitTransitionControl();
    const int r = Random::Range(0, numberOfTransitions);
    const int choice = Random::Range(0, r);  // an empty range gives 0
    if (!animComp) return;
    animComp->SetInteger(transitionHash, choice);
    animComp->SetTrigger(transitionOutHash);
}
