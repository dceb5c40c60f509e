#pragma once
#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class EventTween;

// A periodic twist about the z axis: from its rest angle plus rotation back to the rest along
// the curve in a second, a rest of delay seconds, and again, for as long as the object exists.
class Twist : public Component {
  public:
    // The twist's easing; without keys the object never twists.
    AnimationCurve curve;
    float rotation = 30;
    float speed = 0.8f;
    float delay = 1.2f;
    // The z angle of the world rotation at the start, degrees.
    float defaultRotation = 0;
    std::shared_ptr<EventTween> currentTween;

    void Start() override;
    void OnDestroy() override;
    void doTwist();

    // The world rotation as Euler angles in degrees, each in [0, 360), in the order the engine
    // composes them (z, then x, then y).
    static Vector3 EulerAngles(Quaternion q);
};
