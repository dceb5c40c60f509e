#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

// Receives the animation events of the player's model: the fall clip's last key lets the
// player get up and run again.
class PlayerAnimEvents : public Component {
  public:
    Ref<Animator> anim;

    void Awake() override;
    void Start() override;
    void BalanceAfterFall();
};
