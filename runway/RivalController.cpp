/*
 * Sets the singing trigger that matches a result and appends each requested performance to
 * performAsked.
 */
#include "runway/RivalController.h"

#include <string>

#include "platform/animation/Animator.h"

void RivalController::Start() {
    DressOnFirstFrame();
}

void RivalController::DoSingingAnimation(bool good) {
    Animator* anim = rivalAnimator.get();
    if (!anim) return;
    const std::string name = good ? "EventSingGood" : "EventSingBad";
    // Calling again while that state is current sets no second trigger.
    if (anim->GetCurrentStateName() != name) anim->SetTrigger(name);
}

void RivalController::Perform(bool correct) {
    performAsked.push_back(correct);
}
