/*
 * Turns event results into animation triggers for a rival who was dressed once in Start. Perform
 * records the verdict, picks the animation by the event spot's type and hands over to the
 * PerformEnding coroutine, which waits before it plays the winning or losing end.
 * DoSingingAnimation works apart from that path and fires the singing triggers directly.
 */
#include "game/runway/RivalController.h"

#include <string>

#include "game/runway/EventNode.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/graphics/ParticleSystem.h"

void RivalController::Start() {
    DressOnFirstFrame();
}

void RivalController::DoSingingAnimation(bool good) {
    Animator* anim = rivalAnimator.get();
    if (!anim) return;
    const std::string name = good ? "EventSingGood" : "EventSingBad";
    if (anim->GetCurrentStateName() != name) anim->SetTrigger(name);
}

void RivalController::Perform(bool correct) {
    // Recorded before anything can be found absent, so a verdict counts even without an event spot
    // or animator.
    performAsked.push_back(correct);
    SpecialEvent type = SpecialEvent::Dancing;
    if (EventNode* node = eventNode.get())
        type = node->specialEventType;
    else
        Log::Warning("RivalController '" + gameObject().name +
                     "': no event spot to perform for; dancing");
    const char* name = nullptr;
    switch (type) {
        case SpecialEvent::Singing:
            name = correct ? "EventSingGood" : "EventSingBad";
            break;
        case SpecialEvent::Photoshoot:
            name = correct ? "EventPoseGood" : "EventPoseBad";
            break;
        // Dancing and any type without a case of its own share these names.
        default:
            name = correct ? "EventDanceGood" : "EventDanceBad";
            break;
    }
    if (Animator* anim = rivalAnimator.get()) anim->SetTrigger(name);
    StartCoroutine(PerformEnding(correct));
}

Routine RivalController::PerformEnding(bool correct) {
    co_await WaitForSeconds(2.5f);
    if (correct) {
        if (Animator* anim = rivalAnimator.get()) anim->SetTrigger("EventEndGood");
        if (ParticleSystem* confetti = eventWinnerConfetti.get()) confetti->Play();
        co_await WaitForSeconds(5);
        // The Ref is resolved again after the wait, since the particle system may have gone in
        // those five seconds.
        if (ParticleSystem* confetti = eventWinnerConfetti.get()) confetti->Stop();
    } else {
        if (Animator* anim = rivalAnimator.get()) anim->SetTrigger("EventEndBad");
        co_await WaitForSeconds(0.5f);
        if (SceneObject* mic = microphone.get()) mic->SetActive(false);
    }
}
