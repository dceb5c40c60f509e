#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// A hanging light rig over the bonus runway with a left and a right beam; the level generator
// alternates which beam shines from one rig to the next.
class BarLight : public Component {
  public:
    Ref<SceneObject> hangingSpotLeft;
    Ref<SceneObject> hangingSpotRight;

    // Shows the left beam and hides the right one when leftLight is set, the reverse otherwise.
    void SetLight(bool leftLight);
    // Hides both beams.
    void TurnOffLightBeams();
};
