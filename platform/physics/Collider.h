#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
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
    friend class PhysicsWorld;
    friend class ColliderList<Collider>;
    friend class ContactBook<Collider>;
    friend class TriggerGrid;
    // What only contacts, re-filings and queries near it read comes first; what the physics step
    // reads of every collider, every step, comes last, beside the shape's sizes that follow it
    // in each kind (a step over thousands of colliders waits on the cache lines it reads).
    size_t slot_ = static_cast<size_t>(-1);  // in the physics world's list
    int contactCount_ = 0;
    TriggerGrid::Placement placement_;

  public:
    enum class Shape : uint8_t { Box, Sphere, Capsule };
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
    Shape shape_;
    // The body lookup walks the parents; it only changes when the hierarchy or its components do.
    mutable Rigidbody* cachedBody_ = nullptr;
    mutable unsigned long cachedVersion_ = ~0UL;
    // attachedRigidbody() for a caller that has the engine's structure version at hand.
    Rigidbody* BodyAt(unsigned long structureVersion) const {
        return cachedVersion_ == structureVersion ? cachedBody_ : attachedRigidbody();
    }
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

inline float TriggerGrid::ShapeKey(const Collider& c) {
    // Two shapes with the same key have the same bounds (a box's radius is the root of its key).
    switch (c.shape()) {
        case Collider::Shape::Sphere:
            return static_cast<const SphereCollider&>(c).radius;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(c);
            return std::max(cc.radius, cc.height * 0.5f);
        }
        case Collider::Shape::Box:
            return static_cast<const BoxCollider&>(c).size.SqrMagnitude();
    }
    return 0;
}

[[gnu::always_inline]] inline bool TriggerGrid::Unmoved(const Collider& c) {
    const Filing& f = c.filing_;
    // A collider's kind is fixed; its sizes and centre are fields anyone may write. (A NaN in
    // them never compares equal, so such a collider is looked at again every step.)
    if (!f.filed || !(f.center == c.center) || !(f.shapeKey == ShapeKey(c))) return false;
    const Transform& t = *f.transform;  // kept from the first filing on
    // Not moved at all.
    if (t.UnchangedSince(f.worldVersion)) return true;
    // Centred on the object: the bounds follow the parent's pose and the local place and scale,
    // never the object's own turn, so these are compared without bringing the pose up to date.
    if (!(c.center == Vector3{}) || f.parent != t.parent() || f.placeVersion != t.placeVersion())
        return false;
    return f.parentVersion == (f.parent ? f.parent->worldVersion() : 0);
}

// World-space overlap tests between two colliders (scale and rotation of their transforms
// included).
bool CollidersOverlap(const Collider& a, const Collider& b);
