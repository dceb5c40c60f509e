#include "game/runway/PlayerAnimEvents.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

void PlayerAnimEvents::Awake() {
    // Registered at once: an event key may fire before this component's first frame.
    RegisterMethod("BalanceAfterFall", [this] { BalanceAfterFall(); });
}

void PlayerAnimEvents::Start() {
    anim = gameObject().GetComponent<Animator>();
}

void PlayerAnimEvents::BalanceAfterFall() {
    if (!anim) anim = gameObject().GetComponent<Animator>();
    if (anim) anim->SetBool("Falling", false);
}
