#pragma once
#include <vector>

#include "game/runway/RivalOutfit.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

class Animator;
class EventNode;
class ParticleSystem;

// The event rival: the opponent who stands at a special-event spot in a random partial outfit,
// performs against the player and reacts to the result. She dresses once, on her first frame,
// and keeps that outfit for the level; after that she only plays animations.
class RivalController : public RivalOutfit {
  public:
    Ref<Animator> rivalAnimator;
    // The event spot she belongs to.
    Ref<EventNode> eventNode;
    // Shown by the singing event, hidden after a lost performance.
    Ref<SceneObject> microphone;
    // Played when she wins.
    Ref<ParticleSystem> eventWinnerConfetti;

    void Start() override;

    // Follows the player's singing: "EventSingGood" or "EventSingBad", unless that animation is
    // already playing (a hit streak must not restart it every note).
    void DoSingingAnimation(bool good);

    // Her performance after the event's verdict (correct: she won): the event's own animation,
    // then PerformEnding. Every verdict is also counted, for tests and tools.
    virtual void Perform(bool correct);
    std::vector<bool> performAsked;
    // 2.5 s after the verdict: her winning end with confetti for 5 s, or her losing end with the
    // microphone put away 0.5 s later.
    Routine PerformEnding(bool correct);
};
