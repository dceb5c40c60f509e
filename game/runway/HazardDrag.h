#pragma once
#include "game/runway/RivalOutfit.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Animator;

// A rival walker: a rival queen standing further down the runway in a random partial outfit.
// When the player comes within minimalWalkDistance she walks towards him; her trigger volume
// (tagged "RivalHazard") makes him fall. She goes once she is 15 units behind him.
//
// Speeds are per frame, as the designers tuned them, scaled only by the physics step length:
// at 60 frames per second the top speed is 4.2 units per second.
class HazardDrag : public RivalOutfit {
  public:
    Ref<Animator> anim;
    // The event spot's object when it lies before the walker on the runway: she then waits
    // until the player is past the event.
    Ref<SceneObject> stageSection;
    float speedZ = 0;
    float accelerationZ = 0.007f;
    float maxSpeedZ = 0.07f;
    bool active = false;         // walking
    bool activeSection = false;  // the walk animation has been started
    float minimalWalkDistance = 40;

    // The walk animation starts this much before the walk itself.
    static constexpr float kAnimationLead = 0.25f;
    // How far the player must be past the event spot before a walker behind it may start.
    static constexpr float kPastSection = 5;
    // How far behind the player a walker goes away.
    static constexpr float kBehindPlayer = 15;

    void Start() override;
    void Update() override;

    void SetStageSection();

  private:
    void StartWalkAnimation();
};
