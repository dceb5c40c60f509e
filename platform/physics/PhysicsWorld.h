#pragma once
#include <vector>

#include "platform/core/Engine.h"

class Collider;
class Collider2D;

// The trigger volumes of one engine and their contacts. After the FixedUpdate calls of each
// physics step it finds the overlaps that began and ended and sends the enter and exit calls,
// first for 3D volumes, then for UI-space areas.
class PhysicsWorld : public EngineModule {
public:
    static PhysicsWorld& Of(Engine& engine) { return engine.Module<PhysicsWorld>(); }

    void RegisterCollider(Collider* c);
    void UnregisterCollider(Collider* c);
    void RegisterCollider2D(Collider2D* c);
    void UnregisterCollider2D(Collider2D* c);

    void AfterFixedUpdate() override;

    struct Contact {
        void* a;
        void* b;
        bool seen;
    };

private:
    void DetectTriggers();
    void DetectTriggers2D();

    std::vector<Collider*> colliders_;
    std::vector<Collider2D*> colliders2D_;
    std::vector<Contact> contacts_, contacts2D_;
};
