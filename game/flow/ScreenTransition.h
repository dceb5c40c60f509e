#pragma once
#include <cstdint>

#include "game/tween/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// The full-screen wipe of a scene change: closes over the old scene, loads `destination` while the
// screen is covered, opens over the new one and removes itself. Both halves run on real time, so
// a paused game (time scale 0) still changes scene. It keeps its object across loads from the
// moment it is made.
class ScreenTransition : public Component {
  public:
    static constexpr float kCoveredSize = 2000;  // the wipe's size that covers the screen
    static constexpr float kCloseDelay = 0.125f;
    static constexpr float kOpenDelay = 0.25f;

    // Its width and height are animated together.
    Ref<Image> mainImage;
    int32_t destination = 0;
    float overTime = 0.75f;
    Ref<Vantrel::Tween> transitionTween;

    void Awake() override;
    void Start() override;

  private:
    Vantrel::Tween* AddHalf(Vantrel::Tween::Ease ease, float delay, float from, float to);
    void Covered();
    void SetSize(float v);
};
