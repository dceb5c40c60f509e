#pragma once
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TriggerGrid.h"

class Rigidbody;
class PhysicsWorld;
template <class C>
class ColliderList;
template <class C>
class ContactBook;

// Trigger volumes. Only overlap begin and end exist: no forces and no collision response.
// A contact needs a physics body (Rigidbody on the collider's object or an ancestor) on at
// least one side; colliders of the same body never touch each other. A side that is hidden,
// disabled or destroyed leaves its contacts without an exit call, and a fresh overlap after it
// comes back counts as a new enter.
class Collider : public Component {
  public:
    enum class Shape { Box, Sphere, Capsule };
    bool isTrigger = true;
    Vector3 center{};

    // Fixed by the kind of collider; a plain field, not a virtual call, as the physics step
    // asks it of every collider.
    Shape shape() const { return shape_; }
    Rigidbody* attachedRigidbody() const;

    void Awake() override;
    void OnDestroy() override;

  protected:
    explicit Collider(Shape shape) : shape_(shape) {}

  private:
    friend class PhysicsWorld;
    friend class ColliderList<Collider>;
    friend class ContactBook<Collider>;
    friend class TriggerGrid;
    // The body lookup walks the parents; it only changes when the hierarchy or its components do.
    mutable Rigidbody* cachedBody_ = nullptr;
    mutable unsigned long cachedVersion_ = ~0UL;
    // attachedRigidbody() for a caller that has the engine's structure version at hand.
    Rigidbody* BodyAt(unsigned long structureVersion) const {
        return cachedVersion_ == structureVersion ? cachedBody_ : attachedRigidbody();
    }
    Shape shape_;
    size_t slot_ = static_cast<size_t>(-1);  // in the physics world's list
    int contactCount_ = 0;
    TriggerGrid::Filing filing_;
};

class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z
};

// World-space overlap tests between two colliders (scale and rotation of their transforms
// included).
bool CollidersOverlap(const Collider& a, const Collider& b);
