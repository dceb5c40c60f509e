#pragma once
#include "platform/core/Component.h"

// A trigger volume that takes rival walkers off the runway: any rival hazard that walks into it
// is destroyed (so none walks through the stage or off the end).
class RemoveRivalHazard : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
