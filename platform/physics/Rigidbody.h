#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A physics body: marks its object's colliders as a moving body for trigger contacts. Moves
// come from game code; the constraints freeze axes against those moves.
class Rigidbody : public Component {
  public:
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    unsigned constraints = None;
    bool isKinematic = true;
    bool useGravity = false;

    Vector3 position() const;
    // World position moves honour the frozen position axes.
    void MovePosition(Vector3 world);
    void MoveRotation(Quaternion world);
};
