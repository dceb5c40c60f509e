/*
 * Registers UI-space colliders with the physics world from Awake until OnDestroy, and finds the
 * nearest body by walking up the parents anew on each call.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::Awake() {
    PhysicsWorld::Of(engine()).RegisterCollider2D(this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld::Of(engine()).UnregisterCollider2D(this);
}
