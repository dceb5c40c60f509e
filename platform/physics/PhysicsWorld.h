#pragma once
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderList.h"
#include "platform/physics/ContactBook.h"
#include "platform/physics/TriggerGrid.h"

// The trigger volumes of one engine and their contacts. After the FixedUpdate calls of each
// physics step it finds the overlaps that began and ended and sends the enter and exit calls,
// first for 3D volumes, then for UI-space areas. Only pairs with a body on at least one side can
// touch, so each 3D volume with a body is tried against the other bodies and against the
// volumes the grid files near it, never every volume against every other.
class PhysicsWorld : public EngineModule {
  public:
    static PhysicsWorld& Of(Engine& engine) { return engine.Module<PhysicsWorld>(); }

    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void RegisterCollider2D(Collider2D* c);
    void UnregisterCollider2D(Collider2D* c);

    void AfterFixedUpdate() override;

  private:
    void DetectTriggers();
    void DetectTriggers2D();
    static void PrefetchCollider(const Collider& c);
    static void PrefetchTransform(const Collider& c);

    // A collider in this step, with its body (null for none) and world bounds.
    struct Moving {
        Collider* c;
        Rigidbody* body;
        TriggerGrid::Sphere bounds;
    };

    ColliderList<Collider> colliders_;
    ColliderList<Collider2D> colliders2D_;
    ContactBook<Collider> contacts_;
    ContactBook<Collider2D> contacts2D_;
    TriggerGrid grid_;
    // Reused from step to step, so a step allocates nothing once warmed up.
    std::vector<Moving> bodies_, near_;
    std::vector<Collider*> nearby_;
};
