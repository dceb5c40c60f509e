#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Where the camera stands in one phase of a level, relative to the player's walk: an eye and a
// point to look at, both offsets from the player (who walks up +Z), and the lens.
struct CameraPose {
    Vector3 eye{0, 5.5f, -7.5f};
    Vector3 lookAt{0, 1, 5};
    float fieldOfView = 60;
};

// Moves the camera rig's camera to the pose of its animator's state, blending from where the
// camera was to the new pose over the state's transition time, so every phase change the
// CameraManager fires is one smooth move. Sits on the rig beside its Animator and Camera; the
// rig follows the object tagged "Player" (the origin when there is none).
class CameraRigPoses : public Component {
  public:
    // Poses by animator state name; a state without a pose keeps the camera where it is.
    std::map<std::string, CameraPose> poses;
    // How much of the player's sideways steering the camera follows (0: stays on the axis).
    float followSideways = 0.5f;

    void Start() override;
    void LateUpdate() override;

    // The camera's current offsets from the player (what the next blend starts from). A shake
    // never enters them: it is laid over the pose where the camera is placed.
    const CameraPose& current() const { return current_; }

    // Shakes the camera for `seconds`, from `strength` units at once down to nothing, a jolt that
    // dies away. A shake asked for during one takes over when it is the stronger now.
    void Shake(float strength, float seconds);
    bool isShaking() const { return shakeAge_ < shakeLength_; }
    // The shake's offset of the eye at this moment (zero when it is over).
    Vector3 shakeOffset() const;

  private:
    float shakeOffsetAmplitude() const;
    Vector3 Focus() const;
    void Apply(Vector3 focus);

    std::string state_;
    CameraPose from_, current_;
    bool placed_ = false;
    float shakeStrength_ = 0, shakeLength_ = 0, shakeAge_ = 0;
};
