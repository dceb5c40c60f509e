#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ParticleSystem;

// A camera flash in the audience, going off every one to seven seconds at random.
class AudienceFlash : public Component {
  public:
    // The flash effect on the same scene object.
    Ref<ParticleSystem> flash;

    void Start() override;
    // Fires the flash and schedules the next one.
    void DoAudienceFlash();

  private:
    void ScheduleNext();
};
