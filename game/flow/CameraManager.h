#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

// Fires the camera rig's phase triggers; the rig's controller holds the states and blends.
class CameraManager : public Singleton<CameraManager> {
  public:
    Ref<Animator> anim;

    void SetIntroTransition() { Fire("Intro"); }
    void SetCatwalkTransition() { Fire("Catwalk"); }
    void SetJudgesTransition() { Fire("Judges"); }
    void SetEventIntroTransition() { Fire("EventIntro"); }
    void SetPoseEventIntroTransition() { Fire("PoseEventIntro"); }
    void SetEventPerformanceTransition() { Fire("EventPerformance"); }
    void SetToShop() { Fire("OpenShop"); }
    void SetExitShop() { Fire("CloseShop"); }

  private:
    // A scene without a camera rig (the home screen's stand-alone manager) has nothing to move.
    void Fire(const std::string& trigger) {
        if (anim) anim->SetTrigger(trigger);
    }
};
