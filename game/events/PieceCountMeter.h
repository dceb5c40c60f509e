#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class RectTransform;
class SceneObject;

// A timing meter whose winning window is centred on the dial and grows with the apparel pieces
// the player wears: the more he has put on, the easier the tap. The launcher and the shaker are
// this meter under two names.
class PieceCountMeter : public Component {
  public:
    Ref<RectTransform> needlePointerTransform;
    // Its click hook calls TapLauncher.
    Ref<Button> eventButton;
    // Shows the dial picture for the current piece count.
    Ref<Image> launcherImage;
    // One picture per piece count, 0 to 5.
    std::vector<std::string> launcherSprites;
    // Needle position on the dial, 0 to 1.
    float eventCount = 0;
    int eventCountSign = 1;
    // Running and waiting for the tap.
    bool tapTimedEvent = true;
    // The verdict for where the needle stood at the last frame.
    bool currentInput = false;
    int currentPieceCount = 0;
    Ref<SceneObject> celebrationPopUp;
    Ref<SceneObject> failedPopUp;

    static constexpr float kSpeed = 0.8f;
    struct Window {
        float lower, upper;
    };
    // By pieces worn, 0 to 5: a position is inside when lower < position <= upper.
    static constexpr std::array<Window, 6> kWindows{{{0.375f, 0.625f},
                                                     {0.35f, 0.65f},
                                                     {0.325f, 0.675f},
                                                     {0.3f, 0.7f},
                                                     {0.275f, 0.725f},
                                                     {0.25f, 0.75f}}};

    void OnEnable() override;
    void Update() override;
    // The player's one tap: reports the verdict of the last frame and stops the needle.
    void TapLauncher();

  private:
    // The verdict for a needle position with the current piece count.
    bool GetEventResult(float value) const;
    void PrepareLauncher();
    bool warnedSprite_ = false;
};
