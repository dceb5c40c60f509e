/*
 * Moves go straight to the object's transform: a frozen position axis keeps its current
 * coordinate, and a rotation is dropped whole only when all three axes are frozen.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::MovePosition(Vector3 world) {
    Vector3 cur = transform().position();
    if (constraints & FreezePositionX) world.x = cur.x;
    if (constraints & FreezePositionY) world.y = cur.y;
    if (constraints & FreezePositionZ) world.z = cur.z;
    transform().SetPosition(world);
}

void Rigidbody::MoveRotation(Quaternion world) {
    if ((constraints & FreezeRotation) == FreezeRotation) return;
    transform().SetRotation(world);
}
