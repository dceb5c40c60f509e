#pragma once
#include "platform/core/Component.h"

class IngameController;

// A flying gem icon of the HUD: when shown it flies, in its parent's space, to the local position
// of the HUD's gemAnimEndPosition; on landing it goes back to the HUD's pool and the gem joins
// the balance.
class ReceiveGem : public Component {
  public:
    float tweenTime = 0.4f;  // flight time, seconds

    void Awake() override;
    void OnEnable() override;

    // The icon has arrived. Also callable by name ("SetIconInactive"), for an animation that
    // lands it; a landing counts once however many report it.
    void SetIconInactive();

    // What one landing adds: a gem, not saved, through the game manager, which refreshes the
    // counter.
    static void CountGem();

  private:
    IngameController* Hud() const;
    bool inFlight_ = false;
};
