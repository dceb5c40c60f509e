#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class ParticleSystem;

// The picture-in-picture copy of the player: each garment or body part on the real character
// (playerModel) has its match on the copy (mirror), shown exactly when the original is.
class PlayerCamMirror : public Component {
  public:
    std::vector<Ref<SceneObject>> playerModel;
    std::vector<Ref<SceneObject>> mirror;
    Ref<ParticleSystem> pickUpParticles;

    // Called by the player after every garment put on or lost.
    virtual void UpdateMirror();
    void PlayPickUpParticles();

    // How often UpdateMirror was asked for.
    int mirrorUpdates = 0;

  private:
    bool sizeMismatchLogged = false;
};
