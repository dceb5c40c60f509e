#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class RectTransform;
class SceneObject;

// The dance event: a needle sweeps over a half-dial and the player taps once. The winning
// window has a fixed width around a centre drawn anew each time the meter is shown; the two red
// fills paint the losing zones on either side of it.
class EventDance : public Component {
  public:
    Ref<RectTransform> needlePointerTransform;
    // Its click hook calls TapLauncher.
    Ref<Button> eventButton;
    // The dial's picture; the meter leaves it as authored.
    Ref<Image> launcherImage;
    // Losing zones: from the 0 end up to the window, and from the window to the 1 end.
    Ref<Image> redFillLeft;
    Ref<Image> redFillRight;
    // Needle position on the dial, 0 to 1.
    float eventCount = 0;
    int eventCountSign = 1;
    // Running and waiting for the tap.
    bool tapTimedEvent = true;
    // The verdict for where the needle stood at the last frame.
    bool currentInput = false;
    // Recorded when shown; the window does not depend on it.
    int currentPieceCount = 0;
    float correctSize = 0.25f;
    float correctHalf = 0.125f;
    float correctSpot = 0;
    Ref<SceneObject> celebrationPopUp;
    Ref<SceneObject> failedPopUp;

    // 0.013 of the dial per frame at 60 frames a second.
    static constexpr float kSpeed = 60 * 0.013f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    // The player's one tap: reports the verdict of the last frame and stops the needle.
    void TapLauncher();

  private:
    // Inside the window, both edges included.
    bool GetEventResult(float value) const;
    void PrepareLauncher();
};
