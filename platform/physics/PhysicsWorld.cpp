#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/EngineInternal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"

using namespace engine_detail;

void PhysicsWorld::AfterFixedUpdate() {
    DetectTriggers();
    DetectTriggers2D();
}

void PhysicsWorld::RegisterCollider(Collider* c) { colliders_.Add(c); }

void PhysicsWorld::UnregisterCollider(Collider* c) {
    if (colliders_.Remove(c)) contacts_.Forget(c);
}

void PhysicsWorld::RegisterCollider2D(Collider2D* c) { colliders2D_.Add(c); }

void PhysicsWorld::UnregisterCollider2D(Collider2D* c) {
    if (colliders2D_.Remove(c)) contacts2D_.Forget(c);
}

namespace {
// Sends a contact to the components of the collider's object and of its body's object.
template <class C, class F>
void NotifyContact(C* self, Component* body, F&& call) {
    auto send = [&](SceneObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* comp = o.components()[i].get();
            if (comp->isActiveAndEnabled()) call(comp);
        }
    };
    send(self->gameObject());
    if (body && &body->gameObject() != &self->gameObject()) send(body->gameObject());
}

struct Bounds {
    Vector3 c;
    float r;
};

Bounds BoundingSphere(const Collider& col) {
    const Transform& t = col.transform();
    Vector3 s = t.lossyScale();
    float m = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    float r = 0;
    switch (col.shape()) {
        case Collider::Shape::Sphere: r = static_cast<const SphereCollider&>(col).radius; break;
        case Collider::Shape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(col);
            r = std::max(cc.radius, cc.height * 0.5f);
            break;
        }
        case Collider::Shape::Box: r = static_cast<const BoxCollider&>(col).size.Magnitude() * 0.5f; break;
    }
    return {t.TransformPoint(col.center), r * m};
}
}  // namespace

namespace {
// One physics step of contacts for one kind of collider (3D volumes or UI-space areas).
// `Shape` caches what the overlap test needs of a collider for this step; `Near` is a cheap
// reject, `Overlap` the exact test. A contact keeps the orientation it began with, so its exit
// calls come in the same order as its enter calls.
template <class C, class Shape, class ShapeFn, class NearFn, class OverlapFn, class EnterFn, class ExitFn>
void StepContacts(ColliderList<C>& colliders, ContactBook<C>& contacts, ShapeFn shapeOf, NearFn isNear,
                  OverlapFn overlaps, EnterFn enter, ExitFn exit) {
    colliders.CompactIfSparse();
    if (colliders.empty() && contacts.empty()) return;
    contacts.BeginStep();
    using Body = std::remove_pointer_t<decltype(std::declval<C&>().attachedRigidbody())>;
    struct Live {
        C* c;
        Body* body;
        Shape shape;
    };
    static thread_local std::vector<Live> live;  // reused: no allocation per physics step
    live.clear();
    for (C* c : colliders.all())
        if (c && c->isActiveAndEnabled()) live.push_back({c, c->attachedRigidbody(), shapeOf(*c)});
    std::vector<std::tuple<Ref<C>, Ref<C>, Component*, Component*>> began;
    for (auto& a : live) {
        if (!a.body) continue;
        for (auto& b : live) {
            if (&a == &b || b.body == a.body) continue;
            if (b.body && b.c < a.c) continue;  // body-body pairs once
            if (!a.c->isTrigger && !b.c->isTrigger) continue;
            if (!isNear(a.shape, b.shape) || !overlaps(*a.c, *b.c, a.shape, b.shape)) continue;
            if (contacts.Touch(a.c, b.c)) began.emplace_back(a.c, b.c, a.body, b.body);
        }
    }
    // Every side of a contact is still registered here (the departed went in BeginStep), and
    // nothing has changed since the live list was made.
    std::vector<std::pair<Ref<C>, Ref<C>>> ended;
    contacts.EndStep([](C* c) { return c->isActiveAndEnabled(); }, [&](C* a, C* b) { ended.emplace_back(a, b); });
    // Calls go out after the contact lists are settled; a call may hide or destroy either side.
    for (auto& [a, b, ab, bb] : began) {
        if (a && b) NotifyContact(a.get(), ab, [&](Component* comp) { enter(comp, *b.get()); });
        if (a && b) NotifyContact(b.get(), bb, [&](Component* comp) { enter(comp, *a.get()); });
    }
    for (auto& [a, b] : ended) {
        if (a && b) NotifyContact(a.get(), a->attachedRigidbody(), [&](Component* comp) { exit(comp, *b.get()); });
        if (a && b) NotifyContact(b.get(), b->attachedRigidbody(), [&](Component* comp) { exit(comp, *a.get()); });
    }
}
}  // namespace

void PhysicsWorld::DetectTriggers() {
    StepContacts<Collider, Bounds>(
        colliders_, contacts_, BoundingSphere,
        [](const Bounds& a, const Bounds& b) {
            float rr = a.r + b.r;
            return (a.c - b.c).SqrMagnitude() <= rr * rr;
        },
        [](const Collider& a, const Collider& b, const Bounds&, const Bounds&) { return CollidersOverlap(a, b); },
        [](Component* comp, Collider& other) { Guarded(comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); }); },
        [](Component* comp, Collider& other) { Guarded(comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); }); });
}

void PhysicsWorld::DetectTriggers2D() {
    StepContacts<Collider2D, Rect>(
        colliders2D_, contacts2D_, [](const Collider2D& c) { return c.WorldRect(); },
        [](const Rect& a, const Rect& b) { return a.Overlaps(b); },
        [](const Collider2D&, const Collider2D&, const Rect&, const Rect&) { return true; },
        [](Component* comp, Collider2D& other) { Guarded(comp, "OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); }); },
        [](Component* comp, Collider2D& other) { Guarded(comp, "OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); }); });
}
