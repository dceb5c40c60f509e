#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class Light;

// The photographer who comes in after a photoshoot: shoots, strobes his flash for a second,
// waits a second in the dark and shoots again, for as long as he is shown. His first flash
// after he is shown is the picture the player sees (the scene's PhotoShot, if it has one),
// taken from where he stands.
class Photographer : public Component {
  public:
    Ref<Animator> animCom;
    Ref<Light> spot;
    int state = 0;
    float timer = 0;
    // His eye over his feet, and how far ahead of it (past his own camera) the picture is taken.
    float eyeHeight = 1.7f;
    float lensAhead = 0.55f;
    // Where on the model the picture aims, over his feet.
    float subjectHeight = 1.1f;

    // Aim and shutter before the flash starts.
    static constexpr float kShootSeconds = 0.7f;
    // How long the flash strobes, and the dark pause after it.
    static constexpr float kStrobeSeconds = 1;
    static constexpr float kDarkSeconds = 1;
    // Strobe steps per second; the flash is lit for one step in every four.
    static constexpr float kStrobeRate = 19.8f;

    void OnEnable() override;
    void Update() override;

  private:
    void ShowSpot(bool shown);
    void TakePicture();
    bool pictureTaken_ = false;
};
